/*
 * Runs the panel that records touch sequences, lists them and plays them back. The buttons hooked
 * up in Awake drive the state here, while an InputRecorderController does the recording, loading
 * and deleting. m_allSequences and m_activeSequenceID hold the list and the selection, and code
 * that changes either one calls RefreshActiveSequence to load the selected sequence and redraw its
 * texts. Recording and playback exclude each other through two flags. Playback progress and its
 * end come back through the playback controller's static events, and the panel's own touch
 * notifications watch for the corner presses that reopen it.
 */
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderCanvas.h"

#include <algorithm>
#include <cmath>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/TimeExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"

namespace Corvane {

namespace {

constexpr engine::Color kRecordingFill{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kIdleFill{1.0f, 1.0f, 1.0f, 1.0f};

// Negative seconds are shown as zero.
std::string Countdown(int seconds) { return TimeExtensions::ToCountdownString(std::max(0, seconds), false); }

void Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

template <class F> void Hook(const engine::Handle<engine::Button>& button, InputRecorderCanvas* owner, F&& action) {
    if (engine::Button* b = button.Get()) b->onClick().AddListener(std::forward<F>(action), owner);
}

}  // namespace

void InputRecorderCanvas::ShowCanvas() {
    if (s_Instance) {
        s_Instance->gameObject()->SetActive(true);
        s_Instance->ShowRecordingPanel();
        return;
    }
    const engine::GameObject* original = engine::Resources::Load<engine::GameObject>(RESOURCE_NAME);
    if (!original) {
        Debug::LogWarning("[Input Recorder] No panel resource \"" + std::string(RESOURCE_NAME) + "\"");
        return;
    }
    engine::Instantiate(original);
    // Awake of the new object sets s_Instance. The second test covers a resource whose copy did
    // not run this component's Awake.
    if (s_Instance) s_Instance->ShowRecordingPanel();
}

// The filter does not belong to a panel, so it can be set before one exists; RefreshList in Awake
// then picks it up.
void InputRecorderCanvas::SetSequenceFilter(std::string filter) {
    s_SequenceFilter = std::move(filter);
    if (s_Instance) s_Instance->RefreshList();
}

void InputRecorderCanvas::Awake() {
    s_Instance = this;
    m_Canvas = GetComponent<engine::Canvas>();
    ControlManager::Instance().AddControllable(*this);
    m_playbackUpdateSubscription = RecordedInputPlaybackController::OnPlaybackUpdate.Subscribe(
        [this](float elapsed) { OnPlaybackUpdate(elapsed); }, this);
    m_playbackEndSubscription =
        RecordedInputPlaybackController::OnPlaybackEnd.Subscribe([this] { OnPlaybackEnd(); }, this);
    // The recorder has to exist before RefreshList at the end of this method, which asks it for
    // the sequences.
    m_controllableRecorder = std::make_unique<InputRecorderController>(engine::Application::dataFolder());
    m_controllableRecorder->SetPanel(gameObject());

    Hook(m_StartRecordingButton, this, [this] { OnStartRecordingClicked(); });
    Hook(m_RecordGOButton, this, [this] { OnRecordGOClicked(); });
    Hook(m_RecordCancelButton, this, [this] { OnRecordCancelClicked(); });
    Hook(m_StartPlaybackButton, this, [this] { StartPlayback(); });
    Hook(m_StopButton, this, [this] { OnStopClicked(); });
    Hook(m_DeleteControlSequenceButton, this, [this] { DeleteActiveSequence(); });
    Hook(m_NextSequenceButton, this, [this] { NextSequence(); });
    Hook(m_PreviousSequenceButton, this, [this] { PreviousSequence(); });
    Hook(m_CloseButton, this, [this] { HideRecordingPanel(); });
    if (engine::GameObject* picker = m_RecordNamePicker.Get()) picker->SetActive(false);
    SetButtonsInProgress(false);
    RefreshList();
}

void InputRecorderCanvas::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
    // Closes a recording still running when the panel is destroyed, as no Stop click can come any
    // more.
    if (m_recordInProgress) m_controllableRecorder->StopRecording();
    // The receiver leaves the control manager by itself as it is destroyed.
    m_playbackUpdateSubscription = {};
    m_playbackEndSubscription = {};
}

void InputRecorderCanvas::Update() {
    if (!m_recordInProgress) return;
    // The cast drops the fraction, so 3.9 s of recording shows as 3 seconds.
    const std::string elapsed = Countdown(static_cast<int>(engine::Time::time() - m_startRecordingTimestamp));
    SetText(m_CurrentTimeText, elapsed);
    SetText(m_ActiveSequenceDurationText, elapsed);
}

void InputRecorderCanvas::ShowRecordingPanel() {
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
}

// Only the canvas is switched off. The object stays active and on the control manager's list, so
// Update goes on and the corner presses can bring the panel back.
void InputRecorderCanvas::HideRecordingPanel() {
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
}

bool InputRecorderCanvas::IsShown() const {
    const engine::Canvas* canvas = m_Canvas.Get();
    return canvas && canvas->enabled() && gameObject()->activeInHierarchy();
}

// Opens the panel once all four screen corners have been pressed, in any order. On a screen 1000
// pixels wide, a corner press has x below 200 or above 800, and the height is split the same way.
// A pause longer than KONAMI_CODE_DELAY since the last corner press starts the set over. Presses
// elsewhere neither clear the set nor renew its time.
void InputRecorderCanvas::NotifyInputPressed(int, engine::Vector2 position, float timeStamp) {
    if (timeStamp - m_lastKonamiCodeTimestamp > KONAMI_CODE_DELAY)
        std::fill(std::begin(m_KonamiCode), std::end(m_KonamiCode), false);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const bool left = position.x<w * 0.2f, right = position.x> w * 0.8f;
    const bool bottom = position.y<h * 0.2f, top = position.y> h * 0.8f;
    KonamiCode corner;
    if (left && bottom)
        corner = KonamiCode::BL;
    else if (right && bottom)
        corner = KonamiCode::BR;
    else if (left && top)
        corner = KonamiCode::TL;
    else if (right && top)
        corner = KonamiCode::TR;
    else
        return;
    m_KonamiCode[static_cast<int>(corner)] = true;
    m_lastKonamiCodeTimestamp = timeStamp;
    if (std::all_of(std::begin(m_KonamiCode), std::end(m_KonamiCode), [](bool b) { return b; })) {
        // Cleared so that the next opening needs all four corners again.
        std::fill(std::begin(m_KonamiCode), std::end(m_KonamiCode), false);
        ShowRecordingPanel();
    }
}

void InputRecorderCanvas::RefreshList() {
    SetText(m_ActiveFilterText,
            s_SequenceFilter.empty() ? std::string("No active filter") : "Filter: " + s_SequenceFilter);
    m_allSequences = m_controllableRecorder->ListAllSequences(s_SequenceFilter);
    // Selects the last sequence listed. An empty list gives -1, which RefreshActiveSequence shows
    // as no selection.
    m_activeSequenceID = static_cast<int>(m_allSequences.size()) - 1;
    RefreshActiveSequence();
}

void InputRecorderCanvas::RefreshActiveSequence() {
    SetClockFill(0.0f);
    // Any index outside the list is brought back to -1 here, the one value the other methods test
    // for as "nothing selected".
    if (m_activeSequenceID < 0 || m_activeSequenceID >= static_cast<int>(m_allSequences.size())) {
        m_activeSequenceID = -1;
        m_currentSequenceDuration = 0.0f;
        SetText(m_CurrentTimeText, "00:00");
        SetText(m_ActiveSequenceDurationText, "00:00");
        SetText(m_ActiveSequenceText, "No active sequence");
        return;
    }
    const std::string& id = m_allSequences[static_cast<std::size_t>(m_activeSequenceID)];
    SetText(m_ActiveSequenceText, id);
    m_currentSequenceDuration = m_controllableRecorder->LoadSequence(id);
    // The duration is rounded up while the running time is cut down: a 3.2 s sequence shows 4
    // seconds, and its counter ends at 3.
    SetText(m_ActiveSequenceDurationText, Countdown(static_cast<int>(std::ceil(m_currentSequenceDuration))));
    SetText(m_CurrentTimeText, "00:00");
}

void InputRecorderCanvas::NextSequence() {
    const int n = static_cast<int>(m_allSequences.size());
    // Wraps from the last entry to the first: with 3 sequences, index 2 goes to 3 % 3 = 0. The
    // zero test avoids a remainder by zero.
    m_activeSequenceID = n == 0 ? -1 : (m_activeSequenceID + 1) % n;
    RefreshActiveSequence();
}

void InputRecorderCanvas::PreviousSequence() {
    const int n = static_cast<int>(m_allSequences.size());
    // Adding n first keeps the left side from going negative, since -1 % 3 is -1 in C++. With 3
    // sequences, index 0 goes to (3 + 0 - 1) % 3 = 2.
    m_activeSequenceID = n == 0 ? -1 : (n + m_activeSequenceID - 1) % n;
    RefreshActiveSequence();
}

void InputRecorderCanvas::OnStartRecordingClicked() {
    if (engine::GameObject* picker = m_RecordNamePicker.Get()) picker->SetActive(true);
    if (engine::InputField* field = m_InputFieldIdValue.Get()) field->ActivateInputField();
}

void InputRecorderCanvas::OnRecordGOClicked() {
    if (engine::GameObject* picker = m_RecordNamePicker.Get()) picker->SetActive(false);
    const engine::InputField* field = m_InputFieldIdValue.Get();
    // Without an input field the name is empty, and the checks in StartRecording decide whether
    // that will do.
    StartRecording(field ? field->text() : std::string());
}

void InputRecorderCanvas::OnRecordCancelClicked() {
    if (engine::GameObject* picker = m_RecordNamePicker.Get()) picker->SetActive(false);
}

// Spaces are removed from the typed name before it is checked, so "my run" becomes "myrun". The
// filter and the name are checked in turn, and the first reason for refusal appears in the
// sequence text.
void InputRecorderCanvas::StartRecording(std::string_view typedName) {
    if (m_recordInProgress || m_playbackInProgress) return;
    std::string name(typedName);
    std::erase(name, ' ');
    for (const auto& [part, isFilter] : {std::pair<std::string_view, bool>{s_SequenceFilter, true}, {name, false}}) {
        const std::string why = InputRecorderController::CheckPart(part, isFilter);
        if (!why.empty()) {
            SetText(m_ActiveSequenceText, why);
            return;
        }
    }
    const std::string id = m_controllableRecorder->SequenceID(s_SequenceFilter, name);
    // Nothing in the panel has changed yet, so a refusal here leaves it idle with its buttons as
    // they were.
    if (id.empty() || !m_controllableRecorder->StartRecording(id)) return;
    m_recordInProgress = true;
    SetText(m_ActiveSequenceText, id);
    SetButtonsInProgress(true);
    m_startRecordingTimestamp = engine::Time::time();
    SetClockFill(1.0f);
    if (engine::RectTransform* fill = m_ClockFill.Get())
        if (auto* graphic = fill->gameObject()->GetComponent<engine::Graphic>()) graphic->SetColor(kRecordingFill);
    // Hiding comes last, when the texts, buttons and clock already show the running recording.
    if (AutoHide()) HideRecordingPanel();
}

// Ends the recording and selects the sequence just made. The recorder is stopped before the folder
// is listed, so the listing is taken after the recording has ended.
void InputRecorderCanvas::StopRecording() {
    if (!m_recordInProgress) return;
    m_controllableRecorder->StopRecording();
    m_recordInProgress = false;
    if (engine::RectTransform* fill = m_ClockFill.Get())
        if (auto* graphic = fill->gameObject()->GetComponent<engine::Graphic>()) graphic->SetColor(kIdleFill);
    // The list is read again so that it shows exactly what the folder holds.
    const std::string id = m_controllableRecorder->ActiveSequenceID();
    m_allSequences = m_controllableRecorder->ListAllSequences(s_SequenceFilter);
    const auto at = std::find(m_allSequences.begin(), m_allSequences.end(), id);
    // If the listing lacks the new id it is added at the end, so the search below finds it and the
    // index is always valid.
    if (at == m_allSequences.end()) m_allSequences.push_back(id);
    m_activeSequenceID =
        static_cast<int>(std::find(m_allSequences.begin(), m_allSequences.end(), id) - m_allSequences.begin());
    RefreshActiveSequence();
    SetButtonsInProgress(false);
}

void InputRecorderCanvas::StartPlayback() {
    if (m_recordInProgress || m_playbackInProgress || m_activeSequenceID < 0) return;
    // The flag takes the recorder's answer, so a refused start leaves the panel idle.
    m_playbackInProgress = m_controllableRecorder->StartPlayback();
    if (!m_playbackInProgress) return;
    SetButtonsInProgress(true);
    if (AutoHide()) HideRecordingPanel();
}

void InputRecorderCanvas::StopPlayback() {
    m_controllableRecorder->StopPlayback();
    m_playbackInProgress = false;
    // Puts the clock and the time back to zero and loads the selected sequence again.
    RefreshActiveSequence();
    SetButtonsInProgress(false);
}

// One Stop button serves both modes. It is shown only while one of them runs, and the recording
// flag tells which.
void InputRecorderCanvas::OnStopClicked() {
    if (m_recordInProgress)
        StopRecording();
    else
        StopPlayback();
}

void InputRecorderCanvas::DeleteActiveSequence() {
    if (m_allSequences.empty() || m_activeSequenceID < 0 || m_recordInProgress || m_playbackInProgress) return;
    if (!m_controllableRecorder->DeleteActiveSequence()) return;
    m_allSequences.erase(m_allSequences.begin() + m_activeSequenceID);
    // The entry after the deleted one moves into its place and becomes selected. Deleting index 2
    // of 3 leaves two entries, so the index drops to 1; deleting the only entry gives -1.
    m_activeSequenceID = std::min(m_activeSequenceID, static_cast<int>(m_allSequences.size()) - 1);
    RefreshActiveSequence();
}

void InputRecorderCanvas::OnPlaybackUpdate(float elapsed) {
    // The event is shared by the whole program, so progress of a playback this panel did not start
    // is ignored.
    if (!m_playbackInProgress) return;
    SetText(m_CurrentTimeText, Countdown(static_cast<int>(elapsed)));
    // At 2.5 s of a 10 s sequence the clock is a quarter full. A zero duration gives an empty
    // clock instead of a division by zero.
    SetClockFill(m_currentSequenceDuration > 0.0f ? std::clamp(elapsed / m_currentSequenceDuration, 0.0f, 1.0f) : 0.0f);
}

void InputRecorderCanvas::OnPlaybackEnd() {
    // After a Stop click the flag is already false, so an end reported later does not reopen the
    // panel.
    if (!m_playbackInProgress) return;
    StopPlayback();
    ShowRecordingPanel();
}

// Stop and the other five buttons are never shown together, so a user cannot change the selection
// while a sequence is being recorded or played.
void InputRecorderCanvas::SetButtonsInProgress(bool inProgress) {
    Show(m_StopButton, inProgress);
    for (const auto* button : {&m_StartPlaybackButton, &m_PreviousSequenceButton, &m_NextSequenceButton,
                               &m_DeleteControlSequenceButton, &m_StartRecordingButton})
        Show(*button, !inProgress);
}

// The fill's width is a share of its parent's current width: 0.25 of a parent 200 wide gives 50.
// If the parent is not a RectTransform the width is 0.
void InputRecorderCanvas::SetClockFill(float fraction) {
    engine::RectTransform* fill = m_ClockFill.Get();
    if (!fill) return;
    const auto* parent = dynamic_cast<const engine::RectTransform*>(fill->parent());
    const float full = parent ? parent->rect().width : 0.0f;
    fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, full * fraction);
}

// A panel without the toggle stays open.
bool InputRecorderCanvas::AutoHide() const {
    const engine::Toggle* toggle = m_AutoHideToggle.Get();
    return toggle && toggle->isOn();
}

void InputRecorderCanvas::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace Corvane
