// The menu as a player's finger meets it, at the screen sizes the game ships for: the top bar's
// buttons open their screens without starting the run, a tap anywhere else starts it, and the
// top bar's pieces never overlap.
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

struct ScreenSize {
    int width;
    int height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

constexpr std::array<ScreenSize, 4> kSizes{{{720, 1280}, {1080, 1920}, {1080, 2400}, {768, 1024}}};

engine::Rect ScreenRect(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) {
        ADD_FAILURE() << path << " not found";
        return {};
    }
    const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
    if (!rt) {
        ADD_FAILURE() << path << " has no rect";
        return {};
    }
    // The interface is an overlay canvas: world corners are screen pixels.
    const auto corners = rt->GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// One tap on the menu, as a finger: where it lands (a piece of the interface, moved down by a
// few pixels) and what the game does.
struct MenuTap {
    const char* name;
    const char* target;
    float below;        // pixels under the target's centre
    State state;        // the state after the tap
    const char* shown;  // a screen shown after the tap
};

void PrintTo(const MenuTap& t, std::ostream* os) { *os << t.name; }

constexpr std::array<MenuTap, 5> kTaps{{
    {"Settings", "InterfaceManager/Menu/Settings", 0, State::SETTINGS, "InterfaceManager/Settings"},
    // The shop button waits for the second level: on a fresh game a tap there starts the run.
    {"Shop", "InterfaceManager/Menu/Shop", 0, State::INGAME, "InterfaceManager/InGame"},
    // Just under SETTINGS, where nothing of the interface takes a tap.
    {"BesideSettings", "InterfaceManager/Menu/Settings", 80, State::INGAME, "InterfaceManager/InGame"},
    // Texts that only inform do not take the tap.
    {"LevelLabel", "InterfaceManager/Level/Label", 0, State::INGAME, "InterfaceManager/InGame"},
    {"Hint", "InterfaceManager/Menu/TapToPlay/Hint", 0, State::INGAME, "InterfaceManager/InGame"},
}};

// A fresh game on a screen of the given size, its menu up and its level built.
class MenuFixture {
public:
    explicit MenuFixture(ScreenSize size) {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(size.width, size.height);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        engine::Input::Reset();
        setup.buildScene(app.world());
        EXPECT_TRUE(gamestart::RunThroughLoading(app)) << "the game scene never came in";
        Frames(30);
    }
    ~MenuFixture() {
        app.world().Quit();
        engine::Input::Reset();
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    // Down, held for two frames, up, then time for the screens to switch.
    void Tap(engine::Vector2 where) {
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
        Frames(3);
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
        Frames(5);
    }
    static State Now() { return StateManager::Instance()->currentState; }

private:
    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::AppWorld app;
};

class MenuTouchTest : public ::testing::TestWithParam<std::tuple<ScreenSize, MenuTap>> {};
class MenuLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(MenuTouchTest, ATapDoesWhatThePieceUnderItShows) {
    const auto& [size, tap] = GetParam();
    MenuFixture game(size);
    ASSERT_EQ(MenuFixture::Now(), State::MENU);
    const engine::Rect target = ScreenRect(tap.target);
    game.Tap(engine::Vector2(target.center().x, target.center().y - tap.below));
    EXPECT_EQ(MenuFixture::Now(), tap.state);
    EXPECT_NE(engine::GameObject::Find(tap.shown), nullptr) << tap.shown << " is not shown";
}

TEST_P(MenuLayoutTest, TopBarPiecesDoNotOverlapAndStayOnScreen) {
    const ScreenSize size = GetParam();
    MenuFixture game(size);
    const std::vector<std::pair<const char*, engine::Rect>> pieces{
        {"Settings", ScreenRect("InterfaceManager/Menu/Settings")},
        {"Shop", ScreenRect("InterfaceManager/Menu/Shop")},
        {"Level", ScreenRect("InterfaceManager/Level/Label")},
        {"Coin icon", ScreenRect("InterfaceManager/Coins/Icon")},
        {"Coin label", ScreenRect("InterfaceManager/Coins/Label")},
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const engine::Rect& a = pieces[i].second;
        EXPECT_GT(a.width, 0.0f) << pieces[i].first;
        EXPECT_TRUE(a.xMin() >= 0 && a.yMin() >= 0 && a.xMax() <= static_cast<float>(size.width) &&
                    a.yMax() <= static_cast<float>(size.height))
            << pieces[i].first << " leaves the screen";
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(a.Overlaps(pieces[j].second)) << pieces[i].first << " overlaps " << pieces[j].first;
    }
}

std::string SizeName(ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

INSTANTIATE_TEST_SUITE_P(Sizes, MenuTouchTest,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kTaps)),
                         [](const auto& p) {
                             return SizeName(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Sizes, MenuLayoutTest, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return SizeName(p.param); });

}  // namespace
