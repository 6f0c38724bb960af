#pragma once
// The game as a player starts it, one session after another on the same preference store: each
// session builds the game scene, plays frames and taps interface pieces by their path, and its
// end quits the world as the program does (the record is stored on quit).
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace gamesession {

class Session {
public:
    Session() {
        engine::Input::Reset();
        setup.buildScene(app.world());
        EXPECT_TRUE(gamestart::RunThroughLoading(app)) << "the game scene never came in";
        Frames(30);
    }
    ~Session() {
        app.world().Quit();
        engine::Input::Reset();
        engine::PlayerPrefs::Close();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A finger on the centre of the piece at `path` (an active object), down for two frames, up,
    // then time for the screens to switch.
    void Tap(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go) {
            ADD_FAILURE() << path << " is not shown";
            return;
        }
        const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
        ASSERT_NE(rt, nullptr) << path;
        const auto corners = rt->GetWorldCorners();
        TapAt({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
    }
    // The same at a point of the screen (pixels from the bottom-left corner).
    void TapAt(engine::Vector2 where) {
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
        Frames(3);
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
        Frames(5);
    }

    static bool Shown(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("(" + path + " not shown)");
    }
    static Hollowmere::GameTemplate::State Now() {
        return Hollowmere::GameTemplate::StateManager::Instance()->currentState;
    }
    static GameManager& Game() { return *GameManager::Instance(); }

    engine::AppWorld& world() { return app; }

private:
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::AppWorld app;
};

// The null renderer at a phone's size, the ad stand-in reset, and a preference store of the test's own.
class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~GameSessionTest() override {
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    gametest::PrefsForTest prefs;
};

}  // namespace gamesession
