// The program opens on the loading screen: its bar fills over three seconds while the services
// start and the game scene loads behind it, and the game scene comes in half a second after the
// bar is full, with the toolkit's objects kept and the loading screen gone.
#include <gtest/gtest.h>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

struct LoadingScreenTest : ::testing::Test {
    LoadingScreenTest() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        engine::Input::Reset();
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    ~LoadingScreenTest() override {
        engine::Graphics::Shutdown();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    static float Fill() {
        engine::GameObject* go = engine::GameObject::Find("LoadingCanvas/Bar/Fill");
        const engine::Image* bar = go ? go->GetComponent<engine::Image>() : nullptr;
        return bar ? bar->fillAmount() : -1.0f;
    }

    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
};

}  // namespace

TEST_F(LoadingScreenTest, TheBarFillsOverThreeSecondsAndTheGameComesInAtThreeAndAHalf) {
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::AppWorld app;
    setup.buildScene(app.world());
    gamestart::SkipInternetProbe();
    app.RunFrame();
    ASSERT_FALSE(gamestart::GameSceneActive());
    ASSERT_NE(engine::GameObject::Find("LoadingCanvas/Bar/Fill"), nullptr) << "the loading screen is not shown";
    EXPECT_LT(Fill(), 0.05f);

    float previous = Fill();
    while (app.frames() < 90) {
        app.RunFrame();
        EXPECT_GE(Fill(), previous);
        previous = Fill();
    }
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);  // 1.5 s in

    while (!gamestart::GameSceneActive() && app.frames() < 600) app.RunFrame();
    ASSERT_TRUE(gamestart::GameSceneActive());
    EXPECT_EQ(app.frames(), gamestart::kFirstGameFrame);  // 3.58 s: 0.5 s after the bar was full

    EXPECT_EQ(engine::GameObject::Find("LoadingCanvas"), nullptr);
    engine::GameObject* toolkit = engine::GameObject::Find("MobileToolkit");
    ASSERT_NE(toolkit, nullptr);
    for (const char* service : {"Native", "InternetChecker"})
        EXPECT_NE(toolkit->transform()->Find(service), nullptr) << service;
    app.RunFrame();
    EXPECT_NE(engine::GameObject::Find("InterfaceManager/Menu"), nullptr);
    app.world().Quit();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
