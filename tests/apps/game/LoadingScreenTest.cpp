// The program opens on the loading screen: its bar fills over three seconds while the services
// start and the game scene loads behind it, and the game scene comes in half a second after the
// bar is full, with the toolkit's objects kept and the loading screen gone. A first launch asks
// for consent there first, and start-up waits for the answer.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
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
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/http/LoopbackHttpServer.h"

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
    // A later launch: the consent was answered before, so nothing is asked.
    Corvane::MobileToolkitProfile::Instance().SetConsent(true, true);
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::AppWorld app;
    setup.buildScene(app.world());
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
    EXPECT_NEAR(Fill(), 0.5f, 0.07f);  // 1.5 s in, less the frames the plug-in platforms take to start

    while (!gamestart::GameSceneActive() && app.frames() < 600) app.RunFrame();
    ASSERT_TRUE(gamestart::GameSceneActive());
    EXPECT_EQ(app.frames(), gamestart::kFirstGameFrameWithoutConsent);  // 3.6 s: 0.5 s after the bar was full
    EXPECT_EQ(engine::FindObjectOfType<Corvane::GDPRPanel>(), nullptr);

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

TEST_F(LoadingScreenTest, WithAProbeAddressEveryRunComesInOnTheSameFrameWithoutProbing) {
    // The fixed clock outruns a real probe, so a world that asked this machine's network would
    // come in whenever the network happened to answer or fail. Offline, the checker answers poor
    // at once and the game comes in when a run without a probe does.
    struct Outcome {
        int firstGameFrame = 0;
        bool tested = false;
        bool highQuality = true;
        bool operator==(const Outcome&) const = default;
    };
    const auto run = [](const std::string& address) {
        Corvane::MobileToolkitProfile::Instance().SetConsent(true, true);
        const engine::AppSetup setup = game::MakeGameSetup();
        Outcome outcome;
        engine::AppWorld app;
        setup.buildScene(app.world());
        Corvane::AnalyticsSettings* settings = Corvane::AnalyticsSettings::GetSettings();
        if (settings && !address.empty()) settings->InternetProbeAddress = address;
        EXPECT_TRUE(settings && !settings->InternetProbeAddress.empty()) << "the run would probe nothing";
        while (!gamestart::GameSceneActive() && app.frames() < 900) app.RunFrame();
        outcome.firstGameFrame = app.frames();
        outcome.tested = Corvane::InternetChecker::HasTestedConnection();
        outcome.highQuality = Corvane::InternetChecker::HasHQConnection();
        app.world().Quit();
        engine::PlayerPrefs::Close();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        return outcome;
    };
    // The settings' own address, then one that would hold the probe to its full time-out.
    engine::testing::LoopbackHttpServer server;
    server.Answer("/probe", engine::testing::LoopbackHttpServer::Reply::Held());
    const Outcome expected{gamestart::kFirstGameFrameWithoutConsent, true, false};
    for (const std::string& address : {std::string(), server.Url("/probe")}) {
        const Outcome outcome = run(address);
        EXPECT_TRUE(outcome == expected) << (address.empty() ? "the settings' address" : address) << ": frame "
                                         << outcome.firstGameFrame << ", tested " << outcome.tested << ", good "
                                         << outcome.highQuality;
    }
    EXPECT_TRUE(server.Requests().empty()) << "a headless world probed the network";
}

namespace {

Corvane::GDPRPanel* ConsentPanel() { return engine::FindObjectOfType<Corvane::GDPRPanel>(); }

// A finger on the centre of the panel's piece at `path` (below the panel's root), down for two
// frames, then up.
void Press(engine::AppWorld& app, const std::string& path) {
    engine::Vector2 where;
    ASSERT_TRUE(gamestart::ConsentPiece(path, where)) << path << " is not shown";
    engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
    app.RunFrame();
    app.RunFrame();
    engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
    app.RunFrame();
}

struct Launch {
    Launch() { setup.buildScene(app.world()); }
    ~Launch() {
        app.world().Quit();
        engine::PlayerPrefs::Close();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) app.RunFrame();
    }
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::AppWorld app;
};

}  // namespace

// The first launch: the panel pops in over the loading screen and start-up waits for it however
// long the player takes; OK does nothing before the agree box is ticked; the answer is stored,
// the game comes in once the bar has filled after it, and the next launch asks nothing.
TEST_F(LoadingScreenTest, AFirstLaunchWaitsForTheConsentPanelAndTheNextDoesNotAsk) {
    {
        Launch first;
        first.Seconds(1.0f);  // past the 0.6 s pop-in
        ASSERT_NE(ConsentPanel(), nullptr) << "no consent panel on a first launch";
        Press(first.app, "Panel/OK");
        first.Seconds(10.0f);
        ASSERT_NE(ConsentPanel(), nullptr) << "OK answered before the box was ticked";
        EXPECT_FALSE(gamestart::GameSceneActive());
        EXPECT_LT(Fill(), 0.05f);  // the loading has not started
        EXPECT_EQ(Corvane::MobileToolkitProfile::Instance().AskConsent(),
                  Corvane::MobileToolkitProfile::AskConsentBehaviour::ShouldAsk);

        Press(first.app, "Panel/AgreeLine/Agree");
        Press(first.app, "Panel/OK");
        const int answered = first.app.frames();
        first.app.RunFrame();
        EXPECT_EQ(ConsentPanel(), nullptr);
        EXPECT_EQ(Corvane::MobileToolkitProfile::Instance().AskConsent(),
                  Corvane::MobileToolkitProfile::AskConsentBehaviour::HasAsked);
        EXPECT_TRUE(Corvane::MobileToolkitProfile::Instance().AdsConsent());
        EXPECT_TRUE(Corvane::MobileToolkitProfile::Instance().AnalyticsConsent());
        ASSERT_TRUE(gamestart::RunThroughLoading(first.app));
        // As in the scripts, whose OK is lifted at frame 77.
        EXPECT_EQ(first.app.frames() - answered, gamestart::kFirstGameFrame - 77);
    }
    {
        Launch next;
        next.Seconds(1.0f);
        EXPECT_EQ(ConsentPanel(), nullptr);
        ASSERT_TRUE(gamestart::RunThroughLoading(next.app));
        EXPECT_EQ(next.app.frames(), gamestart::kFirstGameFrameWithoutConsent);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A player who quits with the panel open has answered nothing: the next launch asks again.
TEST_F(LoadingScreenTest, QuittingWithTheConsentPanelOpenAsksAgainAtTheNextLaunch) {
    {
        Launch first;
        first.Seconds(1.0f);
        ASSERT_NE(ConsentPanel(), nullptr);
    }
    {
        Launch next;
        next.Seconds(0.5f);  // before the scripts' first consent touch
        ASSERT_NE(ConsentPanel(), nullptr) << "the next launch did not ask";
        // The scripts' touches answer it, and the game comes in where they expect it.
        const engine::InputScript consent = gamestart::ScriptWithConsent();
        while (!gamestart::GameSceneActive() && next.app.frames() < 20 * 60) next.app.RunFrame(&consent);
        EXPECT_EQ(next.app.frames(), gamestart::kFirstGameFrame);
    }
}
