#pragma once
// The program opens on the loading screen; the game scene comes in about 3.5 s later, once the
// loading bar has filled. Tests that start at the game run the frames of the loading first.
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace gamestart {

// The first frame of the game scene on the fixed 1/60 s clock; the touch scripts in
// apps/game/scripts start their game touches after it (frame numbers are the program's).
inline constexpr int kFirstGameFrame = 217;
// What a frame number of the game before the loading screen came to now.
inline constexpr int kLoadingFrames = kFirstGameFrame - 1;

inline bool GameSceneActive() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Game";
}

// The internet checker's first probe holds start-up until the network answers or its 2 s time-out
// passes, and on the fixed clock of a test the time-out can come before a machine without
// internet says no. Tests that count frames take no probe (the checker then answers at once), so
// the game comes in at kFirstGameFrame. Call after the setup built the scene, before a frame.
inline void SkipInternetProbe() {
    if (Corvane::AnalyticsSettings* settings = Corvane::AnalyticsSettings::GetSettings()) settings->InternetProbeAddress.clear();
}

// Runs frames until the game scene is the active one (at most 20 s); true when it came in.
inline bool RunThroughLoading(engine::AppWorld& app, const engine::InputScript* script = nullptr) {
    for (int i = 0; i < 20 * 60 && !GameSceneActive(); ++i) app.RunFrame(script);
    return GameSceneActive();
}

}  // namespace gamestart
