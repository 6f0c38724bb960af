// The heap over a long session: 300 levels one after the other in one run of the game, as a
// player who never closes it. Touches come as the screens do (bench/game/ScreenAnswerer.h: tap
// to play, a steering drag, the claim and NEXT or the retry, the chest room, the ads' close
// buttons); the null renderer at 1 pixel leaves the pixel work out.
//
// BM_HeapOverLevels: after each level, once the menu has built the next one, the heap in use
// (mallinfo2: bytes handed out and not freed) is sampled. Counters: heap_MB_at_10 and
// heap_MB_at_300; slope_KB_per_level, the least-squares slope of the heap in use over levels
// 10 to 300 (goal: 0, a flat heap once the first levels have warmed the caches and pools);
// levels, the levels closed; won, the ones won. Game seconds are on a fixed 1/60 s clock.
#include <benchmark/benchmark.h>
#include <cstddef>
#include <malloc.h>
#include <string>
#include <vector>

#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "apps/game/GameSetup.h"
#include "bench/game/ScreenAnswerer.h"
#include "engine/app/AppWorld.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

constexpr int kLevels = 300;
constexpr int kWarmLevels = 10;
constexpr int kMaxFramesPerLevel = 10 * 60 * 60;

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// Least-squares slope of ys over xs.
double Slope(const std::vector<double>& xs, const std::vector<double>& ys) {
    const double n = static_cast<double>(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += ys[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * ys[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

void BM_HeapOverLevels(benchmark::State& state) {
    engine::RegisterRenderTypes();
    const engine::AppSetup setup = game::MakeGameSetup();
    std::vector<double> levels;
    std::vector<double> heap;
    std::size_t won = 0;
    std::size_t closed = 0;
    for (auto _ : state) {
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::UseFolder(std::string(GAME_BENCH_DATA) + "/soak");
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(1, 1), false));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        {
            engine::AppWorld app;
            app.world().Service<engine::ContentService>().UseContentRoot(GAME_BENCH_ASSETS);
            setup.buildScene(app.world());
            const PlayLog& played = app.world().Service<PlayLog>();
            gamebench::ScreenAnswerer player;
            const Run::LevelInfo* sampledAfter = nullptr;
            // A level that never ends (a screen nobody answers) ends the soak.
            int sinceLastEnd = 0;
            std::size_t ends = 0;
            while (played.outcomes().size() < static_cast<std::size_t>(kLevels) && sinceLastEnd < kMaxFramesPerLevel) {
                app.RunFrame(nullptr);
                engine::Graphics::EndFrame();
                player.AfterFrame();
                if (played.outcomes().size() > ends) {
                    ends = played.outcomes().size();
                    sinceLastEnd = 0;
                }
                ++sinceLastEnd;
                const StateManager* states = StateManager::Instance();
                if (!states) continue;
                // One sample per level closed, once the next one is built.
                const Run::LevelManager* manager = Run::LevelManager::Instance();
                const Run::LevelInfo* current = manager ? manager->CurrentLevelInfo() : nullptr;
                if (states->currentState == State::MENU && current && played.outcomes().size() > levels.size() &&
                    current != sampledAfter) {
                    sampledAfter = current;
                    levels.push_back(static_cast<double>(played.outcomes().size()));
                    heap.push_back(HeapInUse());
                }
            }
            closed = played.outcomes().size();
            if (closed < static_cast<std::size_t>(kLevels))
                state.SetLabel("stuck at \"" + player.answering() + "\" after level " + std::to_string(closed));
            for (const PlayLog::Outcome& o : played.outcomes()) won += o.won ? 1 : 0;
            app.world().Quit();
        }
        engine::Graphics::Shutdown();
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);

    std::vector<double> xs, ys;
    double at10 = 0, atEnd = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == kWarmLevels) at10 = heap[i];
        atEnd = heap[i];
        if (levels[i] >= kWarmLevels) {
            xs.push_back(levels[i]);
            ys.push_back(heap[i]);
        }
    }
    state.counters["heap_MB_at_10"] = at10 / (1024.0 * 1024.0);
    state.counters["heap_MB_at_300"] = atEnd / (1024.0 * 1024.0);
    state.counters["slope_KB_per_level"] = Slope(xs, ys) / 1024.0;
    state.counters["levels"] = static_cast<double>(closed);
    state.counters["won"] = static_cast<double>(won);
}
BENCHMARK(BM_HeapOverLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
