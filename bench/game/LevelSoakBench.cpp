// The heap over a long session: 300 levels one after the other in one run of the game, as a
// player who never closes it. Touches come as the screens do (tap to play, the claim or the
// retry on the end screen); the null renderer at 1 pixel leaves the pixel work out.
//
// BM_HeapOverLevels: after each level, once the menu has built the next one, the heap in use
// (mallinfo2: bytes handed out and not freed) is sampled. Counters: heap_MB_at_10 and
// heap_MB_at_300; slope_KB_per_level, the least-squares slope of the heap in use over levels
// 10 to 300 (goal: 0, a flat heap once the first levels have warmed the caches and pools);
// levels, the levels closed; won, the ones won. Game seconds are on a fixed 1/60 s clock.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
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

void Tap(engine::Vector2 where, bool down) {
    engine::Input::Queue(engine::InputEvent::Touch(
        down ? engine::InputEvent::Type::TouchDown : engine::InputEvent::Type::TouchUp, 0, where));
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
        // A launch after the first: consent was answered, so nothing waits for a player.
        Corvane::MobileToolkitProfile::Instance().SetConsent(true, true);
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(1, 1), false));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        {
            engine::AppWorld app;
            app.world().Service<engine::ContentService>().UseContentRoot(GAME_BENCH_ASSETS);
            setup.buildScene(app.world());
            const PlayLog& played = app.world().Service<PlayLog>();
            State shown = State::MENU;
            int framesShown = 0;
            const Run::LevelInfo* sampledAfter = nullptr;
            int frames = 0;
            while (played.outcomes().size() < static_cast<std::size_t>(kLevels) &&
                   frames < kMaxFramesPerLevel * kLevels) {
                app.RunFrame(nullptr);
                engine::Graphics::EndFrame();
                ++frames;
                const StateManager* states = StateManager::Instance();
                if (!states) continue;
                if (states->currentState != shown) {
                    shown = states->currentState;
                    framesShown = 0;
                }
                ++framesShown;
                // A second into the menu the tap to play; a second and a half into an end
                // screen its claim or retry, which sit in one place.
                const bool end = shown == State::WIN || shown == State::LOSE;
                const int at = shown == State::MENU ? 60 : end ? 90 : -1;
                const engine::Vector2 where = shown == State::MENU ? engine::Vector2(360, 640) : engine::Vector2(360, 340);
                if (framesShown == at) Tap(where, true);
                if (framesShown == at + 2) Tap(where, false);
                // One sample per level closed, once the next one is built.
                const Run::LevelManager* manager = Run::LevelManager::Instance();
                const Run::LevelInfo* current = manager ? manager->CurrentLevelInfo() : nullptr;
                if (shown == State::MENU && current && played.outcomes().size() > levels.size() &&
                    current != sampledAfter) {
                    sampledAfter = current;
                    levels.push_back(static_cast<double>(played.outcomes().size()));
                    heap.push_back(HeapInUse());
                }
            }
            closed = played.outcomes().size();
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
