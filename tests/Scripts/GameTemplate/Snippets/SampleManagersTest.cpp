// The sample game as a player and its screens see it: the screens of each state on a later
// frame, the level placed on menu entries, next or retry with a delayed interstitial, the cheat
// that sets the level, and a scene without a game type.
#include <ostream>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "tests/Scripts/GameTemplate/Snippets/SnippetsFixture.h"

namespace snippetstest {
namespace {

class SampleGame : public SnippetsTest {
protected:
    SampleGame() {
        BuildScene();
        Step(2);  // Starts: MENU, its screens on the next frame
    }
    void Tap() { Corvane::SimpleGameControls::OnPress.Invoke(engine::Vector2(360, 640)); }
};

// Each state's screens, shown on the frame after the change (never in the same one). Settings
// opened from the menu keep the menu below.
struct LoadCase {
    const char* name;
    State state;
    const char* shownAfter;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};
class LoadTable : public SampleGame, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, ScreensChangeOnTheNextFrame) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(Shown(), "Menu Level Coins");
    states->ChangeState(c.state);
    EXPECT_EQ(Shown(), "Menu Level Coins") << "no change in the frame of the state change";
    Step();
    EXPECT_EQ(Shown(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(States, LoadTable,
                         ::testing::Values(LoadCase{"INGAME", State::INGAME, "InGame Level Coins"},
                                           LoadCase{"WIN", State::WIN, "Win Coins"},
                                           LoadCase{"LOSE", State::LOSE, "Lose"},
                                           LoadCase{"SETTINGS", State::SETTINGS, "Menu Settings Level Coins"},
                                           LoadCase{"SKIN changes nothing", State::SKIN, "Menu Level Coins"}));

TEST_F(SampleGame, SettingsCloseLateKeepTheLevelAndOnlyOnce) {
    const engine::GameObject* placed = levels->CurrentLevel();
    auto* disappear = ui->m_CNV_SETTINGS->AddComponent<Corvane::SwoopDisappear>();
    disappear->m_FinalScale = engine::Vector3::zero;
    ui->OpenSettings();
    Step();
    ui->CloseSettings();
    ui->CloseSettings();  // a second tap of the closing panel
    EXPECT_EQ(MenuEntries(), 2);
    Seconds(0.4f);
    EXPECT_EQ(Shown(), "Menu Settings Level Coins") << "the panel stays for its closing animation";
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "Menu Level Coins");
    EXPECT_EQ(levels->CurrentLevel(), placed) << "back from the settings the level stays";
    EXPECT_EQ(ui->m_CNV_SETTINGS->transform()->localScale(), engine::Vector3::zero);
    ui->OpenSettings();
    EXPECT_EQ(ui->m_CNV_SETTINGS->transform()->localScale(), engine::Vector3::one) << "opened again at full size";
}

TEST_F(SampleGame, TheLevelFollowsTheSavedIndexAndAWinOrLossReplacesIt) {
    EXPECT_EQ(LevelName(), "LevelA(Clone)");
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"Set 0"}));
    Tap();
    EXPECT_EQ(states->currentState, State::INGAME);

    // A listener of WIN sees the old index; the coins are the win screen's to pay.
    int levelSeenInWin = -1;
    states->UpdateStateChange.AddFunction([&](State s) {
        if (s == State::WIN) levelSeenInWin = game->data->level;
    });
    game->Win();
    EXPECT_EQ(levelSeenInWin, 0);
    EXPECT_EQ(game->data->level, 1);
    EXPECT_FALSE(game->canPlay);
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"Set 0", "Play 100", "Increase 0"}));
    Step();
    ui->RequestAd();
    EXPECT_EQ(MenuEntries(), 2);
    Step();
    EXPECT_EQ(LevelName(), "LevelB(Clone)");
    EXPECT_EQ(levels->m_Parent->childCount(), 1);

    Tap();
    game->Lose();
    Step();
    ui->RequestAd();
    Step();
    EXPECT_EQ(LevelName(), "LevelB(Clone)");
    EXPECT_NE(levels->CurrentLevel(), nullptr);
    EXPECT_EQ(levels->m_Parent->childCount(), 1);

    // Index 4 of two templates is the first; an index edited below 0 still places one.
    EXPECT_EQ(LevelManager::TemplateIndex(4, 2), 0);
    EXPECT_EQ(LevelManager::TemplateIndex(-1, 3), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SampleGame, SetCurrentLevelCountsFromOne) {
    for (auto [level, index] : {std::pair{1, 0}, std::pair{0, 0}, std::pair{5, 4}}) {
        game->data->level = 9;
        GameManager::SetCurrentLevel(level);
        EXPECT_EQ(game->data->level, index) << level;
        EXPECT_EQ(states->currentState, State::MENU);
    }
}

// After a win with an interstitial due: the menu and the next level at once, the start ignored
// until the interstitial closes, then the menu a second time as a retry with the level placed
// again. An interstitial that does not show after all runs that close step at once.
struct AdCase {
    const char* name;
    bool showFails;
    int levelBefore;
    bool delayed;  // an interstitial is due past the first levels
    friend void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
};
class DelayedInterstitial : public SampleGame, public ::testing::WithParamInterface<AdCase> {};

TEST_P(DelayedInterstitial, TheStartIsBlockedOnlyWhileTheAdIsDue) {
    const AdCase& c = GetParam();
    adtest::ScriptedAds::Scripted().showFails = c.showFails;
    game->data->level = c.levelBefore;
    GameManager::SetCurrentLevel(c.levelBefore + 1);
    Step();
    Tap();
    game->Win();
    Step();
    const int entries = MenuEntries();
    ui->RequestAd();
    EXPECT_EQ(MenuEntries(), entries + 1);
    Step();
    EXPECT_EQ(Shown(), "Menu Level Coins");
    const engine::GameObject* first = levels->CurrentLevel();
    if (!c.delayed) {
        EXPECT_FALSE(ui->m_SecurityOnPlayBeforeInterFinished);
        Seconds(2.0f);
        EXPECT_EQ(MenuEntries(), entries + 1);
        EXPECT_TRUE(adtest::ScriptedAds::RecordedShows().empty());
        return;
    }
    Tap();
    EXPECT_EQ(states->currentState, State::MENU) << "the start waits for the interstitial";
    Seconds(ui->m_DelayBetweenNextAd);
    Step();
    ASSERT_FALSE(adtest::ScriptedAds::RecordedShows().empty());
    EXPECT_EQ(adtest::ScriptedAds::RecordedShows().back().shown, !c.showFails);
    EXPECT_EQ(MenuEntries(), entries + 2);
    EXPECT_FALSE(ui->m_SecurityOnPlayBeforeInterFinished);
    Step();
    EXPECT_NE(levels->CurrentLevel(), first) << "placed again";
    EXPECT_EQ(levels->m_Parent->childCount(), 1);
    // The close step ran once and let go of the close event.
    Corvane::BaseInterstitialAd::OnAfterClose.Invoke();
    EXPECT_EQ(MenuEntries(), entries + 2);
    Tap();
    EXPECT_EQ(states->currentState, State::INGAME);
}

INSTANTIATE_TEST_SUITE_P(Ads, DelayedInterstitial,
                         ::testing::Values(AdCase{"Shown", false, 2, true}, AdCase{"ShowFails", true, 2, true},
                                           AdCase{"FirstLevels", false, 1, false}));

TEST_F(SnippetsTest, WithoutAGameTypeTheErrorIsLoggedAndNothingBreaks) {
    BuildScene(Options{.withGameType = false});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No gameType is defined in GameManager ! "));
    Step(3);
    EXPECT_EQ(ui->m_LoadedStates.size(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(game->data->level, 0) << "the record is loaded all the same";
}

}  // namespace
}  // namespace snippetstest
