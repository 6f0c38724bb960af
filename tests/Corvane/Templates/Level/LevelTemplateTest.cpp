// The level template on the manual clock: the win order as listeners see it, level placement,
// the screens per state and the interstitial threshold.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/RecordingAnalyticsPlatform.h"
#include "Corvane/Templates/Core/Save.h"
#include "Corvane/Templates/Level/AdDisplayer.h"
#include "Corvane/Templates/Level/LevelTemplateTypes.h"
#include "Corvane/Templates/Level/Snippets/CanvasEndLevel.h"
#include "Corvane/Templates/Level/Snippets/CanvasLevel.h"
#include "Corvane/Templates/Level/Snippets/DataManager.h"
#include "Corvane/Templates/Level/Snippets/GameManager.h"
#include "Corvane/Templates/Level/Snippets/InterfaceManager.h"
#include "Corvane/Templates/Level/Snippets/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/ScriptedAds.h"

namespace {

using namespace Corvane::Templates;
using namespace Corvane::Templates::Level::Snippets;
using Core::State;
using engine::GameObject;

// One analytics call reduced to its kind and level; the defaulted equality lets whole call
// sequences be compared with EXPECT_EQ.
struct LevelCall {
    std::string kind;
    int level;
    friend bool operator==(const LevelCall&, const LevelCall&) = default;
};

// Stands in as the analytics platform and appends level starts, successes and failures to one list
// in the order they arrive, dropping the other arguments. It holds a bare pointer to the fixture's
// vector, so it must not be called once the fixture is gone.
class LevelRecorder final : public Corvane::RecordingAnalyticsPlatform {
public:
    explicit LevelRecorder(std::vector<LevelCall>* out) : m_out(out) {}
    void LogLevelStarted(int level, std::string_view) override { m_out->push_back({"start", level}); }
    void LogLevelSuccess(int level, std::optional<int>, std::string_view) override {
        m_out->push_back({"success", level});
    }
    void LogLevelFailed(int level, std::optional<int>, std::string_view) override { m_out->push_back({"fail", level}); }

private:
    std::vector<LevelCall>* m_out;
};

// Builds the whole sample scene in code for each test. SetUp prepares the store, the analytics
// recorder and the level templates; a test then calls Build, which wires data, level, game, ad and
// interface managers together and wakes them. Tests drive the game manager and read the outcome
// through Shown, PlacedLevel, `analytics` and `log`.
class LevelTemplateTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Level::RegisterLevelTemplateTypes();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the suite and test name, so tests running side by side don't
        // overwrite each other's saved level.
        engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + test->test_suite_name() + "." +
                                       test->name());
        engine::PlayerPrefs::DeleteAll();
        Core::BaseData::SetInstance(nullptr);
        std::vector<std::unique_ptr<Corvane::AnalyticsPlatform>> platforms;
        platforms.push_back(std::make_unique<LevelRecorder>(&analytics));
        Corvane::CvxAnalytics::UsePlatforms(std::move(platforms));
        // Three templates, Level0 to Level2, give the count that the placement cases wrap around:
        // level 3 would be Level0 again.
        for (int i = 0; i < 3; ++i) {
            GameObject* t = GameObject::Create("Level" + std::to_string(i));
            t->SetActive(false);  // a detached template stands for a prefab
            templates.push_back(t);
        }
    }
    // Undoes state that outlives the fixture: input locks by name, analytics platforms, the stored
    // record and the data instance. The analytics reset comes while the `analytics` vector still
    // exists, since the recorder points into the fixture.
    void TearDown() override {
        for (const char* name : {"Menu", "InGame", "Settings", "Coins", "Win", "Lose", "Level", "WaitingForInter"})
            Corvane::ControlManager::Instance().ReleaseLock(name);
        Corvane::CvxAnalytics::Reset();
        engine::PlayerPrefs::DeleteAll();
        Core::BaseData::SetInstance(nullptr);
        Core::Save::ClearSaveType();
        UITest::TearDown();
    }

    template <class T = Core::BaseCanvas> T* AddScreen(GameObject* ui, const std::string& name) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, ui->transform());
        go->AddComponent<engine::Canvas>();
        return go->AddComponent<T>();
    }

    // The sample scene; levelManagerFirst decides which of the two managers starts first.
    void Build(bool levelManagerFirst = true, int startLevel = 0) {
        // The record has to be in the store before the data manager wakes and loads it. Level 0
        // writes nothing, so those tests begin from an empty store; a negative level is written
        // like any other.
        if (startLevel != 0)
            engine::PlayerPrefs::SetString("SAVE", "<Data><Level>" + std::to_string(startLevel) + "</Level></Data>");
        root = GameObject::Create("Scene");
        // Nothing under the root wakes until SetActive(true) below, by which time the interface
        // has its screens and the level manager its parent and templates.
        root->SetActive(false);
        data = GameObject::Create("Data", root->transform())->AddComponent<DataManager>();
        parent = GameObject::Create("Levels", root->transform());
        if (levelManagerFirst) AddLevelManager();
        game = GameObject::Create("Game", root->transform())->AddComponent<GameManager>();
        if (!levelManagerFirst) AddLevelManager();
        GameObject::Create("Ads", root->transform())->AddComponent<Level::AdDisplayer>();
        GameObject* ui = GameObject::CreateWith<engine::RectTransform>("Interface", root->transform());
        interface = ui->AddComponent<InterfaceManager>();
        // The order is relied on elsewhere: Shown pairs each index with a letter, and the casts to
        // CanvasWin, CanvasLose and CanvasLevel use indices 4, 5 and 6. A new screen belongs at
        // the end, with its letter added in Shown.
        screens = {AddScreen(ui, "Menu"),
                   AddScreen(ui, "InGame"),
                   AddScreen(ui, "Settings"),
                   AddScreen(ui, "Coins"),
                   AddScreen<CanvasWin>(ui, "Win"),
                   AddScreen<CanvasLose>(ui, "Lose"),
                   AddScreen<CanvasLevel>(ui, "Level")};
        interface->m_CNV_MENU = screens[0];
        interface->m_CNV_INGAME = screens[1];
        interface->m_CNV_SETTINGS = screens[2];
        interface->m_CNV_COINS = screens[3];
        interface->m_CNV_WIN = screens[4];
        interface->m_CNV_LOSE = screens[5];
        interface->m_CNV_LEVEL = screens[6];
        GameObject* label = GameObject::CreateWith<engine::RectTransform>("Text", screens[6]->transform());
        levelText = label->AddComponent<engine::Text>();
        static_cast<CanvasLevel*>(screens[6])->m_LevelText = levelText;
        root->SetActive(true);
        Frame();
    }
    void AddLevelManager() {
        levels = GameObject::Create("LevelManager", root->transform())->AddComponent<LevelManager>();
        levels->m_Parent = parent->transform();
        for (GameObject* t : templates) levels->m_Levels.emplace_back(t);
    }
    // Gives one letter per enabled canvas, in the order of `screens`: with indices 0, 3 and 6 up
    // the result is "MCN".
    std::string Shown() const {
        static const char* letters = "MISCWLN";  // N: the level number
        std::string s;
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i]->_Shown()) s += letters[i];
        return s;
    }
    // Returns the name only when exactly one level is placed. A leftover or doubled level gives
    // "count 2" instead, so each comparison with a name also checks that there is just one.
    std::string PlacedLevel() const {
        if (parent->transform()->childCount() != 1) return "count " + std::to_string(parent->transform()->childCount());
        return parent->transform()->GetChild(0)->gameObject()->name();
    }

    engine::Log::Capture log;
    std::vector<LevelCall> analytics;
    std::vector<GameObject*> templates;
    GameObject* root = nullptr;
    GameObject* parent = nullptr;
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    InterfaceManager* interface = nullptr;
    std::vector<Core::BaseCanvas*> screens;
    engine::Text* levelText = nullptr;
};

// The order inside Win is what matters to listeners. With 30 coins at level 0, the state listener
// still reads 0 and 30, then the level change announces 1, and OnWin comes last, when the 100 coin
// reward has made the balance 130. Analytics logs the success for level 0, the level that was
// played, not for the new one.
TEST_F(LevelTemplateTest, AWinIsSeenWithTheOldLevelAndBalanceThenAdvancesAndPays) {
    Build();
    data->Data()->Coins = 30;
    game->InGame();
    std::vector<std::string> seen;
    auto a = game->OnStateChanged.Subscribe([&](State s) {
        if (s == State::WIN)
            seen.push_back("state " + std::to_string(data->CurrentLevel()) + " " + std::to_string(data->Coins()));
    });
    auto b = data->OnLevelChanged.Subscribe([&](int l) { seen.push_back("level " + std::to_string(l)); });
    auto c = game->OnWin.Subscribe([&] { seen.push_back("won " + std::to_string(data->Coins())); });
    game->Win();
    EXPECT_EQ(seen, (std::vector<std::string>{"state 0 30", "level 1", "won 130"}));
    EXPECT_EQ(analytics, (std::vector<LevelCall>{{"start", 0}, {"success", 0}}));
    EXPECT_TRUE(game->HasWon());
    EXPECT_FALSE(game->CanPlay());

    // HasWon lasts until the menu is entered. The loss that follows leaves the level at 1 and is
    // logged against it.
    game->InMenu();
    EXPECT_FALSE(game->HasWon());
    game->InGame();
    game->Lose();
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(analytics.back(), (LevelCall{"fail", 1}));
}

struct PlaceCase {
    const char* name;
    int level;
    const char* placed;
    const char* text;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public LevelTemplateTest, public ::testing::WithParamInterface<PlaceCase> {};

// With three templates, level 4 gives 4 mod 3 = 1, so Level1, while its label reads 4 + 1 = 5.
// Level -1 has to wrap to 2; the C++ remainder alone would be -1, which is no valid index. Its
// label is -1 + 1 = 0. The "(Clone)" suffix shows that a copy was placed and not the template
// itself.
TEST_P(PlacementTest, TheTemplateIsTheLevelModuloTheCountAndTheLabelCountsFromOne) {
    const PlaceCase& c = GetParam();
    Build(true, c.level);
    EXPECT_EQ(PlacedLevel(), std::string(c.placed) + "(Clone)");
    EXPECT_EQ(levelText->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Template, PlacementTest,
                         ::testing::Values(PlaceCase{"first", 0, "Level0", "LEVEL 1"},
                                           PlaceCase{"third", 2, "Level2", "LEVEL 3"},
                                           PlaceCase{"fifth_wraps_to_the_second", 4, "Level1", "LEVEL 5"},
                                           PlaceCase{"negative_from_an_edited_record", -1, "Level2", "LEVEL 0"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both managers can ask for a level at start, so either order must end with one copy and not two.
TEST_F(LevelTemplateTest, OneLevelObjectAtStartWhicheverManagerStartsFirst) {
    for (bool levelManagerFirst : {true, false}) {
        Build(levelManagerFirst);
        EXPECT_EQ(PlacedLevel(), "Level0(Clone)") << levelManagerFirst;
        // The first scene is destroyed at once and the data instance cleared, so the second round
        // starts without them. The templates live outside the root and serve both rounds.
        engine::DestroyImmediate(root);
        Core::BaseData::SetInstance(nullptr);
    }
}

// A handle turns false once its object is destroyed, which tells a kept level from a replaced one
// even when the names match, as after the loss. No frame runs between InMenu and the checks, so
// the old copy must be gone, and the new one placed, within the state change itself.
TEST_F(LevelTemplateTest, SettingsKeepTheLevelAWinPlacesTheNextALossTheSameAgain) {
    Build();
    const engine::Handle<GameObject> placed(parent->transform()->GetChild(0)->gameObject());
    game->InSettings();
    game->InMenu();
    ASSERT_TRUE(placed);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), placed.Get());

    game->InGame();
    game->Win();
    game->InMenu();
    EXPECT_EQ(PlacedLevel(), "Level1(Clone)");
    EXPECT_FALSE(placed);
    const engine::Handle<GameObject> next(parent->transform()->GetChild(0)->gameObject());
    game->InGame();
    game->Lose();
    game->InMenu();
    EXPECT_EQ(PlacedLevel(), "Level1(Clone)");
    EXPECT_FALSE(next);  // a fresh copy of the same level
}

TEST_F(LevelTemplateTest, NoTemplatesLogTheErrorAndPlaceNothing) {
    // Must come before Build, which copies the templates into the level manager.
    templates.clear();
    Build();
    EXPECT_EQ(PlacedLevel(), "count 0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "<color=red>[LevelManager] THERE IS NO LEVEL TO LOAD</color>"));
}

// Two steps back from level 1 give one announcement: 1 to 0 is a change, while the second call is
// held at 0 and stays silent. SetCurrentLevel then places the new level at once, without a state
// change or a frame.
TEST_F(LevelTemplateTest, GoingBackFromTheFirstLevelStaysThereUnannounced) {
    Build(true, 1);
    int announced = 0;
    auto s = data->OnLevelChanged.Subscribe([&](int) { ++announced; });
    data->PreviousLevel();
    data->PreviousLevel();
    EXPECT_EQ(data->CurrentLevel(), 0);
    EXPECT_EQ(announced, 1);
    LevelManager::SetCurrentLevel(2);  // as given: no offset
    EXPECT_EQ(data->CurrentLevel(), 2);
    EXPECT_EQ(PlacedLevel(), "Level2(Clone)");
}

// The first search proves that the cheat is registered under its assembly, so its absence from the
// general list in the second loop can't simply mean that it was never declared.
TEST_F(LevelTemplateTest, TheSelectLevelCheatIsDeclaredInTheSnippetsNamespaceAndNeverListed) {
    bool declared = false;
    for (const Corvane::CheatMethod* m : Corvane::Methods::GetMethodsWithAssembly("corvane_templates_level", {}))
        declared = declared || m->FirstAttribute()->DisplayName() == "Select level";
    EXPECT_TRUE(declared);
    for (const Corvane::MethodCall& call : Corvane::Methods::GetMethods(false))
        EXPECT_NE(call.Method()->FirstAttribute()->DisplayName(), "Select level");
}

struct ScreenCase {
    const char* name;
    State state;
    const char* shown;  // after entering it from the in-game screen with every screen up
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenTableTest : public LevelTemplateTest, public ::testing::WithParamInterface<ScreenCase> {};

// Every canvas is switched on before the change, so a screen missing from the result was hidden by
// the state, while one that is present was either shown or left alone. WIN, for example, leaves
// only "CW". UNLOCK touches none of them, so all seven letters remain. The three frames on each
// side let running sequences finish.
TEST_P(ScreenTableTest, EachStateShowsAndHidesItsScreens) {
    const ScreenCase& c = GetParam();
    Build();
    Frame(3);
    for (Core::BaseCanvas* s : screens) s->_Canvas()->SetEnabled(true);
    game->ChangeState(c.state);
    Frame(3);
    EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Template, ScreenTableTest,
                         ::testing::Values(ScreenCase{"menu", State::MENU, "MCN"},
                                           ScreenCase{"ingame", State::INGAME, "ICN"},
                                           ScreenCase{"win", State::WIN, "CW"}, ScreenCase{"lose", State::LOSE, "CL"},
                                           ScreenCase{"settings", State::SETTINGS, "MSCN"},
                                           ScreenCase{"other", State::UNLOCK, "MISCWLN"}),
                         [](const auto& p) { return std::string(p.param.name); });

class AdThresholdTest : public LevelTemplateTest {
protected:
    void SetUp() override {
        LevelTemplateTest::SetUp();
        adtest::ScriptedAds::Install();
        adtest::ScriptedAds::Reset();
    }
    // Counts completed interstitials only, so a refused or failed attempt doesn't pass for a show.
    int Interstitials() const {
        int n = 0;
        for (const auto& s : adtest::ScriptedAds::RecordedShows())
            if (s.type == Corvane::AdType::Interstitial && s.shown) ++n;
        return n;
    }
    // Plays one round from the current state: into the game, win or lose, three frames on the end
    // screen, then the button a player would press there. Leaving through that button is what may
    // ask for an interstitial. A win has already advanced the level by then; a loss hasn't.
    void Leave(bool won) {
        game->InGame();
        if (won)
            game->Win();
        else
            game->Lose();
        Frame(3);
        if (won)
            static_cast<CanvasWin*>(screens[4])->NextButton();
        else
            static_cast<CanvasLose*>(screens[5])->ButtonRetry();
    }
};

// The three rounds reach the threshold step by step: a win to level 1, a loss that stays at 1,
// then a win to level 2, where the first interstitial is due. The 90 frames after each of the
// first two outlast the one second wait, so a count of 0 means none was requested and not that one
// was still pending.
TEST_F(AdThresholdTest, NoInterstitialLeavingTheFirstWinOrRetryingTheSecondLevelOneAfterTheSecondWin) {
    Build();
    Leave(true);  // now level 1
    Frame(90);
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_FALSE(Corvane::ControlManager::Instance().Locked());

    Leave(false);  // retry at level 1
    Frame(90);
    EXPECT_EQ(Interstitials(), 0);

    Leave(true);  // now level 2: due, shown a second later with input held meanwhile
    EXPECT_EQ(game->CurrentState(), State::MENU);
    // The menu is already the current state while the ad waits. 30 frames are about half the wait,
    // with input locked and nothing shown; 40 more make 70, past the second, when the ad has been
    // shown and the lock released.
    Frame(30);
    EXPECT_TRUE(Corvane::ControlManager::Instance().Locked());
    EXPECT_EQ(Interstitials(), 0);
    Frame(40);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_FALSE(Corvane::ControlManager::Instance().Locked());
}

}  // namespace
