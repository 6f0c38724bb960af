/*
 * Keeps typed preferences in memory and writes the whole set to one file. The constructor loads
 * the file, changes only mark the store dirty, and PersistNow writes when it is dirty, while Save
 * asks for a write regardless. Both go through Write, which postpones the work during a hold and
 * refuses it when the file could not be read at start or a hold ended without writing.
 */
#include "engine/platform/PreferencesStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "engine/compat/TextFileEncoding.h"
#include "engine/compat/Utf.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

namespace engine {
namespace {

// Values of different types never match, so int 1 and float 1 count as a change. Floats are
// compared by their bits, which also makes a NaN equal to an identical NaN; with == it would mark
// the store dirty on each set.
bool SameValue(const detail::PreferenceValue& a, const detail::PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps -0 apart from 0
    }
    return a == b;
}

}  // namespace

// The path is built from m_folder because the parameter has already been moved from; this relies
// on m_folder being declared before m_path.
PreferencesStore::PreferencesStore(std::string folder)
    : m_folder(std::move(folder)), m_path(Path::Combine(m_folder, kFileName)) {
    Load();
}

PreferencesStore::~PreferencesStore() {
    // A hold still in force would make Write postpone the work, and after this there is no later.
    m_held = false;
    PersistNow();
}

void PreferencesStore::Load() {
    RemoveLeftovers();
    // Only a missing file counts as a first run. Other access failures go on to the read, so that
    // its error is reported instead of being taken for an empty store.
    if (::access(m_path.c_str(), F_OK) != 0 && errno == ENOENT) return;  // a first run
    IoResult<std::string> text = FileIO::ReadAllBytes(m_path);
    if (!text) {
        // Not damage: the file may be fine and readable again later. It is neither renamed
        // nor written over; this session's preferences live in memory only.
        m_unreadable = text.Error();
        Log::Error("[PlayerPrefs] The preferences file \"" + m_path + "\" could not be read (" + text.Error() +
                   "); it is left as it is, nothing will be written over it, and the preferences start empty");
        return;
    }
    detail::DecodedPreferences decoded = detail::DecodePreferences(text.Value());
    // No values at all means the file as a whole is unusable; single bad entries arrive in the
    // damaged list instead.
    if (!decoded.values) {
        SetAside(decoded.problem);
        return;
    }
    // The good values must be in place first, because KeepDamagedEntry looks for free names among
    // them.
    m_values = std::move(*decoded.values);
    for (detail::DamagedEntry& entry : decoded.damaged) KeepDamagedEntry(entry);
}

// Stores the raw text under a name no other key uses: for "hp" it tries "hp_damaged", then
// "hp_damaged-2" and so on. The store becomes dirty so that the kept string reaches the file with
// the next write.
void PreferencesStore::KeepDamagedEntry(const detail::DamagedEntry& entry) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = entry.key + "_damaged" + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (m_values.find(aside) == m_values.end()) break;
    }
    m_values.emplace(aside, entry.text);
    m_dirty = true;
    Log::Warning("[PlayerPrefs] The preferences file \"" + m_path + "\": the value of \"" + entry.key + "\" is " +
                 entry.problem + "; it was kept as the string \"" + aside + "\" and the other values load");
}

void PreferencesStore::SetAside(const std::string& problem) {
    std::string aside;
    // Looks for the first unused number, since rename would silently replace an earlier damaged
    // copy.
    for (int n = 1;; ++n) {
        aside = m_path + ".damaged-" + std::to_string(n);
        if (::access(aside.c_str(), F_OK) != 0) break;
    }
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        Log::Warning("[PlayerPrefs] The preferences file \"" + m_path + "\" is damaged (" + problem +
                     "); it was kept as \"" + aside + "\" and the preferences start empty");
    } else {
        Log::Warning("[PlayerPrefs] The preferences file \"" + m_path + "\" is damaged (" + problem +
                     ") and could not be kept aside (" + std::strerror(errno) + "); the preferences start empty");
    }
}

// Deletes temporary files whose names start with the prefix used for atomic writes of this file.
// Failing to list or delete them does not stop the load.
void PreferencesStore::RemoveLeftovers() const {
    if (!FileIO::FolderExists(m_folder)) return;
    IoResult<std::vector<std::string>> files = FileIO::ListFiles(m_folder);
    if (!files) return;
    const std::string prefix = Path::GetFileName(FileIO::TemporaryPrefix(m_path));
    for (const std::string& name : files.Value())
        if (name.rfind(prefix, 0) == 0) FileIO::Delete(Path::Combine(m_folder, name));
}

// A key holding another type is treated like a missing one: after SetInt("n", 5), GetString("n",
// "x") returns "x". GetInt and GetFloat follow the same rule, with no conversion between types.
std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const int* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const float* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

// The common path of the three setters; `what` only names the caller in the log. Both texts are
// checked before the map is touched, so a refusal leaves the old value intact. Setting an equal
// value returns true without marking the store dirty, so repeating it costs no write.
bool PreferencesStore::Set(std::string_view key, detail::PreferenceValue value, std::string_view what) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!Utf::IsValidUtf8(key) || (text && !Utf::IsValidUtf8(*text))) {
        // The key may itself be the invalid text, so it is decoded before going into the message.
        Log::Error("[PlayerPrefs] " + std::string(what) + " refused the key \"" + TextFileEncoding::Decode(key) +
                   "\": " + (Utf::IsValidUtf8(key) ? "the value" : "the key") +
                   " is not valid UTF-8; nothing was changed");
        return false;
    }
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
        m_dirty = true;
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
        m_dirty = true;
    }
    return true;
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value), "SetString");
}

bool PreferencesStore::SetInt(std::string_view key, int value) { return Set(key, value, "SetInt"); }

bool PreferencesStore::SetFloat(std::string_view key, float value) { return Set(key, value, "SetFloat"); }

bool PreferencesStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PreferencesStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

// Returns copies, so the caller may delete keys while going through the list.
std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

// The order of the checks matters: a refusal from EndHold(false) comes before a hold, and a hold
// before the unreadable file. True during a hold means the write was accepted, not that it is on
// disk.
bool PreferencesStore::Write() {
    if (m_leaveFile) return false;
    if (m_held) {
        // Set even when nothing changed, so a Save made during a hold still leads to a write when
        // it ends.
        m_dirty = true;  // written when the hold ends
        return true;
    }
    if (!m_unreadable.empty()) {
        // Logged once per store, although each attempt fails.
        if (!m_toldUnwritten)
            Log::Error("[PlayerPrefs] The preferences were not written: the file \"" + m_path +
                       "\" could not be read at start (" + m_unreadable + ") and is left as it is");
        m_toldUnwritten = true;
        return false;
    }
    IoStatus status = FileIO::CreateFolders(m_folder);
    // Runs only if the folder exists or was created; status then holds the error of whichever step
    // failed.
    if (status) status = FileIO::WriteAtomically(m_path, detail::EncodePreferences(m_values));
    if (!status) {
        Log::Error("[PlayerPrefs] The preferences were not written: " + status.Error());
        return false;
    }
    // Cleared only after success, so a failed write is tried again by the next PersistNow.
    m_dirty = false;
    ++m_writeCount;
    return true;
}

// Counts requests, including those that are held or fail, whereas m_writeCount counts finished
// writes.
bool PreferencesStore::Save() {
    ++m_saveCount;
    return Write();
}

// With nothing unsaved this succeeds without touching the disk.
bool PreferencesStore::PersistNow() { return !m_dirty || Write(); }

void PreferencesStore::OnPause(bool paused) {
    if (paused) PersistNow();
}

void PreferencesStore::OnQuit() { PersistNow(); }

// The hold is lifted before PersistNow, or Write would postpone again. With `write` false the
// changes stay readable in memory, but m_leaveFile makes later writes fail, including the one in
// the destructor.
void PreferencesStore::EndHold(bool write) {
    if (!m_held) return;
    m_held = false;
    if (write)
        PersistNow();
    else
        m_leaveFile = true;
}

}  // namespace engine
