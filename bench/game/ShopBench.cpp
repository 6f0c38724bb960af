// The skin shop opening, on the offscreen GL ES device at the game's 720x1280 (the window
// build's device; a window itself needs a display, which benchmarks do not have).
//
// BM_OpenSkinShop: the game's setup from content on a fixed 1/60 s clock, on a saved game past
// the first level (so the menu shows SHOP), tapped open through the device's input path. Each
// iteration times the frames from the finger's release until the shop is on screen with its
// preview camera filming the model into the shop's window, and two frames more; the iteration
// time is the dearest of them, the frame that opens the shop (goal: 16 ms or less). Counters:
// open_frames, how many frames that took; shop_frame_ms, the mean frame with the shop open
// afterwards (60 frames). BACK closes the shop between iterations, untimed. Skipped without a
// GL context. The goal is reported, not enforced.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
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
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The game from its content, brought through the loading screen to its menu.
class Game {
public:
    explicit Game(const engine::AppSetup& setup) {
        engine::Input::Reset();
        app.world().Service<engine::ContentService>().UseContentRoot(GAME_BENCH_ASSETS);
        setup.buildScene(app.world());
        while (!(Run::LevelManager::Instance() && Run::LevelManager::Instance()->CurrentLevelInfo()) &&
               app.frames() < 20 * 60)
            Frame();
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~Game() {
        app.world().Quit();
        engine::Input::Reset();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    bool InMenu() const { return StateManager::Instance() && StateManager::Instance()->currentState == State::MENU; }

    // One frame, presented (the device finishes its work there); its wall time in milliseconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        app.RunFrame();
        engine::Graphics::EndFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // A finger on the centre of the shown piece at path: down for three frames, then lifted (the
    // release is queued for the next frame, which the caller runs).
    bool Press(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        const auto* rt = go ? dynamic_cast<const engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt) return false;
        const auto corners = rt->GetWorldCorners();
        const engine::Vector2 where((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
        for (int i = 0; i < 3; ++i) Frame();
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
        return true;
    }

    engine::AppWorld app;
};

bool ShopOnScreen() {
    const SkinRecorderManager* recorder = SkinRecorderManager::Instance();
    return engine::GameObject::Find("InterfaceManager/Shop") && recorder && recorder->m_Camera &&
           recorder->m_Camera->isActiveAndEnabled();
}

void BM_OpenSkinShop(benchmark::State& state) {
    engine::RegisterRenderTypes();
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kWidth, kHeight), error);
    if (!device) {
        state.SkipWithError(("no offscreen OpenGL ES context here: " + error).c_str());
        return;
    }
    engine::Graphics::SetDevice(std::move(device));
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    engine::PlayerPrefs::UseFolder(std::string(GAME_BENCH_DATA) + "/shop");
    engine::PlayerPrefs::DeleteAll();
    // Consent was answered at an earlier launch, so the loading screen lets the game in by itself.
    Corvane::MobileToolkitProfile::Instance().SetConsent(true, true);
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    engine::Log::Capture log;  // the game's own messages are not the benchmark's output
    const engine::AppSetup setup = game::MakeGameSetup();
    {
        Game first(setup);  // a first level behind the player: the shop button shows from the second
        if (GameManager::Instance() && GameManager::Instance()->data) GameManager::Instance()->data->level = 1;
    }
    {
        Game game(setup);
        int openFrames = 0;
        double shopFrames = 0.0;
        int shopFrameCount = 0;
        for (auto _ : state) {
            if (!game.InMenu() || !game.Press("InterfaceManager/Menu/Shop")) {
                state.SkipWithError("the menu shows no shop button");
                break;
            }
            double dearest = 0.0;
            int frames = 0, after = 0;
            while (after < 3 && frames < 120) {
                dearest = std::max(dearest, game.Frame());
                ++frames;
                if (ShopOnScreen()) ++after;
            }
            if (!ShopOnScreen()) {
                state.SkipWithError("the shop did not open");
                break;
            }
            state.SetIterationTime(dearest / 1000.0);
            openFrames += frames;
            state.PauseTiming();
            for (int i = 0; i < 60; ++i) shopFrames += game.Frame();
            shopFrameCount += 60;
            game.Press("InterfaceManager/Shop/Back");
            for (int i = 0; i < 60 && !game.InMenu(); ++i) game.Frame();
            for (int i = 0; i < 30; ++i) game.Frame();
            state.ResumeTiming();
        }
        const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["open_frames"] = static_cast<double>(openFrames) / iterations;
        state.counters["shop_frame_ms"] = shopFrameCount > 0 ? shopFrames / shopFrameCount : 0.0;
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    engine::Graphics::Shutdown();
}
BENCHMARK(BM_OpenSkinShop)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
