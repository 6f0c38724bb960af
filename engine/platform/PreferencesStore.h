#pragma once
// A key-value store of strings, ints and floats kept in one file of a folder (PlayerPrefs).
//
// - Get returns the default when the key is absent or holds another type; Set replaces the
//   value and its type. Keys and strings are any valid UTF-8 (newlines, NUL, any length); text
//   that is not valid UTF-8 is refused with an error and the store is left as it was.
// - Save() writes now and is counted (SaveCount). The store also writes itself, uncounted,
//   through PersistNow(): after the pause(true) callbacks (OnPause), after the quit callbacks
//   (OnQuit) and when it is destroyed (an orderly exit), because code above keeps records in
//   it without calling Save. PersistNow writes only when something changed since the last write.
// - Every write is atomic (see FileIO::WriteAtomically): a crash leaves the old file or the new.
// - A damaged file (truncated, garbage, wrong shape) is renamed to "<file>.damaged-<n>" with
//   one warning and the store starts empty; nothing is lost. An entry whose value is damaged
//   (wrong type, not a whole number, out of range, unknown type) is set aside alone: its JSON
//   text is kept as the string "<key>_damaged" (then "<key>_damaged-2" ...) with one warning,
//   and the other entries load.
// - A file that exists but cannot be read (permissions, an I/O error) is not damage: it is
//   left as it is and never written over; the store starts empty in memory, with one error
//   at start and one at the first write refused.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/detail/PreferencesFormat.h"

namespace engine {

class PreferencesStore {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Opens <folder>/prefs.json (the folder is made on the first write).
    explicit PreferencesStore(std::string folder);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // False (with an error logged) when the key or the text is not valid UTF-8.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // in byte order

    // Writes now; counted. False (with an error logged) when the write failed.
    bool Save();
    // Writes when something changed since the last write; not counted.
    bool PersistNow();
    // Entry points for the frame loop.
    void OnPause(bool paused);
    void OnQuit();
    // Writes wait from now on (a Save is counted and answers true) until EndHold: a run that does
    // not yet know whether it can start holds them, so that one that cannot leaves the file as
    // it was. EndHold(true) writes what is held and goes on as before; EndHold(false) writes
    // nothing any more (Save then answers false). A store closed while holding writes.
    void HoldWrites() { m_held = true; }
    void EndHold(bool write);

    int SaveCount() const { return m_saveCount; }
    int WriteCount() const { return m_writeCount; }
    bool HasUnsavedChanges() const { return m_dirty; }
    // The file exists but could not be read: nothing is written over it.
    bool IsUnreadable() const { return !m_unreadable.empty(); }
    const std::string& Folder() const { return m_folder; }
    const std::string& FilePath() const { return m_path; }

private:
    void Load();
    void SetAside(const std::string& problem);
    void KeepDamagedEntry(const detail::DamagedEntry& entry);
    void RemoveLeftovers() const;
    bool Set(std::string_view key, detail::PreferenceValue value, std::string_view what);
    bool Write();

    std::string m_folder;
    std::string m_path;
    detail::PreferenceMap m_values;
    bool m_dirty = false;
    int m_saveCount = 0;
    int m_writeCount = 0;
    std::string m_unreadable;  // why the file could not be read; then it is never written
    bool m_toldUnwritten = false;
    bool m_held = false;
    bool m_leaveFile = false;
};

}  // namespace engine
