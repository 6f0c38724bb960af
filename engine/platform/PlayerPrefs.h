#pragma once
// The game's preferences store, reached from anywhere as in the source runtime.
//
// The store file is opened on first use in Application::persistentDataPath(). The frame loop
// calls OnPause(paused) after it has delivered the pause callbacks, OnQuit() after the quit
// callbacks, and Close() at an orderly exit (static destruction does the same as a last resort).
// Main thread only.
#include <string>
#include <string_view>

#include "engine/platform/PreferencesStore.h"

namespace engine {

class PlayerPrefs {
public:
    static PreferencesStore& Store();
    // Writes unsaved changes and closes the store; the next use opens it again.
    static void Close();
    // PreferencesStore::HoldWrites / EndHold on the store, open now or opened later (until Close).
    static void HoldWrites();
    static void EndHold(bool write);
    // Closes the current store; the next use opens <folder>/prefs.json (tests).
    static void UseFolder(std::string folder);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static int SaveCount() { return Store().SaveCount(); }

    // These act only on a store that is open: one never used has nothing to write.
    static bool PersistNow();
    static void OnPause(bool paused);
    static void OnQuit();
    static bool IsOpen();
};

}  // namespace engine
