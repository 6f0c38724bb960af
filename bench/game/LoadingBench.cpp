// The program's start on the loading screen, headless on the null renderer as the window build
// starts (the same setup, the same fixed 1/60 s frames).
//
// BM_LoadingToGame: from the first frame of the loading screen to the first frame of the game
// scene, on a data folder fresh but for the consent answer (a later launch; a first one waits for
// the player's answer first). Counters: longest_frame_ms, the longest frame of that stretch
// (the frame that builds the game scene and the one that wakes it up are the candidates, and the
// loading screen's first frames, which read the game's heavy content ahead into the cache; goal:
// 50 ms or less, so the bar never visibly stalls); first_frame_ms, the loading screen's first
// frame; game_frame, the frame whose end shows the game scene (about 3.5 s of frames). The time
// measured is the whole stretch. The goal is reported, not enforced.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

bool GameSceneActive() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Game";
}

void BM_LoadingToGame(benchmark::State& state) {
    engine::RegisterRenderTypes();
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::Log::Capture log;  // the run's own messages are not the benchmark's output
    double longest = 0.0, first = 0.0;
    int gameFrame = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::UseFolder(std::string(GAME_BENCH_DATA) + "/loading");
        engine::PlayerPrefs::DeleteAll();
        // A launch after the first: consent was answered, so nothing waits for a player.
        Corvane::MobileToolkitProfile::Instance().SetConsent(true, true);
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(720, 1280), false));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        {
            engine::AppWorld app;
            app.world().Service<engine::ContentService>().UseContentRoot(GAME_BENCH_ASSETS);
            setup.buildScene(app.world());
            double total = 0.0, iterationLongest = 0.0;
            // Through the loading screen, then the game scene's first frame.
            bool gameShown = false;
            while (app.frames() < 20 * 60) {
                const auto start = std::chrono::steady_clock::now();
                app.RunFrame();
                engine::Graphics::EndFrame();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                if (app.frames() == 1) first = ms;
                total += ms;
                iterationLongest = std::max(iterationLongest, ms);
                if (gameShown) break;
                if (GameSceneActive()) {
                    gameShown = true;
                    gameFrame = app.frames();
                }
            }
            if (!gameShown) {
                state.SkipWithError("the game scene never came in");
                return;
            }
            state.SetIterationTime(total / 1000.0);
            longest = std::max(longest, iterationLongest);
            app.world().Quit();
        }
        engine::Graphics::Shutdown();
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    state.counters["longest_frame_ms"] = longest;
    state.counters["first_frame_ms"] = first;
    state.counters["game_frame"] = gameFrame;
}
BENCHMARK(BM_LoadingToGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
