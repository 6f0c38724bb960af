#pragma once
// The two build flags the cheat menu and the entity hiders read: a debug build, and a playtest
// build (the build settings' flag). One place, so tests can set them.
#include <optional>

namespace Corvane {

class CheatBuild {
public:
    static bool IsDebugBuild();
    static bool IsPlaytestBuild();
    // The menu shows only in debug builds that are not playtest builds.
    static bool MenuAllowed() { return IsDebugBuild() && !IsPlaytestBuild(); }
    // nullopt: the build's own value.
    static void Override(std::optional<bool> debug, std::optional<bool> playtest) {
        s_Debug = debug;
        s_Playtest = playtest;
    }

private:
    static inline std::optional<bool> s_Debug;
    static inline std::optional<bool> s_Playtest;
};

}  // namespace Corvane
