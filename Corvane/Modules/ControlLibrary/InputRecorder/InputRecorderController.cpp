/*
 * Turns live touches into a timed list of records, saves that list as a text file and reads such
 * files back into the same list for playback. A recording runs from SequenceID to StartRecording,
 * then through the Notify methods, which pass each kept touch to Append, until StopRecording
 * writes the file. Recording and loading share m_recordedSession, so playback uses whichever
 * filled it last, and starting a recording discards what was loaded. The active id names the file
 * that saving and deleting act on.
 */
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderController.h"

#include <algorithm>
#include <ctime>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

std::string LocalStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%y%m%d-%H%M%S", &local);
    return buffer;
}

void Warn(const std::string& text) { Debug::LogWarning("[Input Recorder] " + text); }

}  // namespace

InputRecorderController::InputRecorderController(engine::DataFolder folder) : m_folder(std::move(folder)) {}

// Leaves the control manager so that it keeps no reference to a dead object. A recording still
// running is not written here; only StopRecording does that.
InputRecorderController::~InputRecorderController() {
    if (m_recordInProgress) ControlManager::Instance().RemoveControllable(*this);
}

// Record times come from here, not from the time stamp passed with each notification.
float InputRecorderController::Now() const { return clock ? clock() : engine::Time::time(); }

std::string InputRecorderController::CheckPart(std::string_view part, bool isFilter) {
    const std::string what = isFilter ? "filter" : "name";
    for (const char c : part) {
        if (c == '/' || c == '\\') return "a sequence " + what + " may not hold a path separator";
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be
        // negative there and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "a sequence " + what + " may not hold a control character";
        // The listing compares a filter with the text before the first "_", so "a_b" would be
        // compared with "a". Names may hold "_".
        if (isFilter && c == '_') return "a sequence filter may not hold \"_\"";
    }
    if (part.find("..") != std::string_view::npos) return "a sequence " + what + " may not hold \"..\"";
    if (!part.empty() && part.front() == '~') return "a sequence " + what + " may not look like an absolute path";
    return {};
}

std::string InputRecorderController::FileNameFromID(std::string_view id) {
    return std::string(NAME_PREFIX) + "_" + std::string(id) + std::string(FILE_EXTENSION);
}

std::string InputRecorderController::SequenceID(std::string_view filter, std::string_view name) const {
    std::string trimmed(name);
    // Spaces go before the check, so a name typed as ". ." becomes ".." and is refused.
    trimmed.erase(std::remove(trimmed.begin(), trimmed.end(), ' '), trimmed.end());
    for (const auto& [part, isFilter] : {std::pair<std::string_view, bool>{filter, true}, {trimmed, false}}) {
        const std::string why = CheckPart(part, isFilter);
        if (!why.empty()) {
            Warn("Refused sequence: " + why);
            return {};
        }
    }
    const std::string base = std::string(filter.empty() ? SEQUENCE_FILTER_NONE : filter) + "_" +
                             (trimmed.empty() ? std::string(SEQUENCE_NAME_NONE) : trimmed) + "_" +
                             (localStamp ? localStamp() : LocalStampNow());
    std::string id = base;
    // With base.csv and base-2.csv style names both taken, n reaches 3 and the id ends in "-3".
    // The check sees only files already written.
    for (int n = 2; m_folder.Exists(FileNameFromID(id)); ++n) id = base + "-" + std::to_string(n);
    return id;
}

bool InputRecorderController::StartRecording(const std::string& id) {
    if (m_recordInProgress) return false;
    // SequenceID answers a refused part with an empty id, so its result can be passed straight in.
    if (id.empty() || !engine::DataFolder::CheckName(FileNameFromID(id)).empty()) {
        Warn("Refused sequence id \"" + id + "\"");
        return false;
    }
    m_recordedSession.clear();
    m_activeUIInputs.clear();
    m_activeSequenceID = id;
    m_recordInProgress = true;
    // The start time is set before registering, so every touch delivered afterwards is measured
    // from this recording's start.
    m_startTimestamp = Now();
    ControlManager::Instance().AddControllable(*this);
    return true;
}

void InputRecorderController::StopRecording() {
    if (!m_recordInProgress) return;
    m_recordInProgress = false;
    // Unregistering comes before writing, so no further touches join the session being saved.
    ControlManager::Instance().RemoveControllable(*this);
    SerializeSequence();
}

// Writes one line per record; an empty session gives an empty file. The records stay in memory
// even when writing fails, so they can still be played.
bool InputRecorderController::SerializeSequence() const {
    std::string text;
    for (const InputData& d : m_recordedSession) text += SerializeInputData(d) + "\n";
    const engine::IoStatus status = m_folder.WriteText(FileNameFromID(m_activeSequenceID), text);
    if (!status.Ok()) Warn("Could not write sequence \"" + m_activeSequenceID + "\": " + status.Error());
    return status.Ok();
}

float InputRecorderController::LoadSequence(const std::string& id) {
    // The id becomes active even when loading fails, so DeleteActiveSequence can still target a
    // file that does not read.
    m_activeSequenceID = id;
    return DeserializeSequence(id);
}

// Clears the session first, so a failed load leaves it empty rather than holding the previous
// sequence. The result is the last record's time: records at 0.5, 1.2 and 3.0 give 3.0.
float InputRecorderController::DeserializeSequence(const std::string& id) {
    m_recordedSession.clear();
    const std::string file = FileNameFromID(id);
    if (!engine::DataFolder::CheckName(file).empty() || !m_folder.Exists(file)) return 0.0f;
    const auto text = m_folder.ReadText(file);
    if (!text.Ok()) {
        Warn("Could not read " + file + ": " + text.Error());
        return 0.0f;
    }
    m_recordedSession = ReadSequenceText(text.Value(), file);
    return m_recordedSession.empty() ? 0.0f : m_recordedSession.back().Timestamp;
}

std::deque<InputData> InputRecorderController::ReadSequenceText(std::string_view rest, std::string_view source) {
    std::deque<InputData> records;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (auto data = ParseInputData(line))
            records.push_back(*data);
        else
            Warn("Skipped line " + std::to_string(lineNumber) + " of " + std::string(source) + ": it does not read");
    }
    return records;
}

bool InputRecorderController::StartPlayback() {
    return RecordedInputPlaybackController::StartSession(m_recordedSession);
}

void InputRecorderController::StopPlayback() { RecordedInputPlaybackController::StopSession(); }

bool InputRecorderController::DeleteActiveSequence() {
    if (m_activeSequenceID.empty()) return false;
    const auto status = m_folder.Delete(FileNameFromID(m_activeSequenceID));
    if (!status.Ok()) Warn("Could not delete sequence \"" + m_activeSequenceID + "\": " + status.Error());
    return status.Ok();
}

// Recovers ids from file names, in the order the folder lists them. A folder that cannot be listed
// gives an empty result.
std::vector<std::string> InputRecorderController::ListAllSequences(std::string_view filter) const {
    std::vector<std::string> ids;
    const auto files = m_folder.ListFiles();
    if (!files.Ok()) return ids;
    for (const std::string& file : files.Value()) {
        // Cuts at the last dot, since a name may itself hold single dots.
        const std::size_t dot = file.rfind('.');
        const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
        if (!stem.starts_with(NAME_PREFIX)) continue;
        std::vector<std::string> parts;
        for (std::size_t start = 0;;) {
            const std::size_t cut = stem.find('_', start);
            parts.push_back(stem.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        // Drops the prefix, leaving the filter as first part.
        parts.erase(parts.begin());
        if (parts.empty()) continue;
        if (!filter.empty() && parts.front() != filter) continue;
        std::string id;
        // Rejoining restores underscores inside the name: "ControlSequence_level_my_run_X.csv"
        // splits into level, my, run, X and gives "level_my_run_X", which FileNameFromID maps back
        // to the same file.
        for (std::size_t i = 0; i < parts.size(); ++i) id += (i ? "_" : "") + parts[i];
        ids.push_back(id);
    }
    return ids;
}

void InputRecorderController::Append(InputEvent event, int id, engine::Vector2 position, engine::Vector2 delta,
                                     bool onUI) {
    m_recordedSession.push_back(InputData{
        Now() - m_startTimestamp, id, {position.x, position.y}, static_cast<int>(event), {delta.x, delta.y}, onUI});
}

// The selection is looked up at each call, so one finger's events can be kept or dropped
// individually. Without a panel or a selected element nothing is dropped.
bool InputRecorderController::Discarded(int inputId) const {
    if (!m_activeUIInputs.contains(inputId)) return false;
    const engine::GameObject* panel = m_panel.Get();
    const engine::GameObject* selected = ControlManager::Instance().UIEventSystem().SelectedObject();
    return panel && selected && selected->transform()->IsChildOf(panel->transform());
}

void InputRecorderController::NotifyInputPressed(int inputId, engine::Vector2 position, float) {
    const bool onUI = ControlManager::IsPointerOverUIObject(position);
    // Must precede Discarded, which tests this set; otherwise a press on the panel would be
    // recorded.
    if (onUI) m_activeUIInputs.insert(inputId);
    if (Discarded(inputId)) return;
    Append(InputEvent::Pressed, inputId, position, engine::Vector2::zero, onUI);
}

void InputRecorderController::NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float) {
    if (Discarded(inputId)) return;
    Append(InputEvent::Moved, inputId, position, delta, false);
}

void InputRecorderController::NotifyInputHeld(int inputId, engine::Vector2 position, float) {
    if (Discarded(inputId)) return;
    Append(InputEvent::Held, inputId, position, engine::Vector2::zero, false);
}

void InputRecorderController::NotifyInputReleased(int inputId, engine::Vector2 position, float) {
    if (!Discarded(inputId)) Append(InputEvent::Released, inputId, position, engine::Vector2::zero, false);
    // Erased after the test, so the release is judged like the finger's other events, and whether
    // or not it was recorded, so a reused id starts afresh.
    m_activeUIInputs.erase(inputId);
}

}  // namespace Corvane
