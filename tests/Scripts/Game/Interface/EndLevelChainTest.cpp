// The chain after a level, state by state, on the manual clock: the reward (plain or doubled),
// the progress screen, the chest room, the interstitial, and the next level or the retry.
#include <gtest/gtest.h>

#include "Scripts/Coins/Coins.h"
#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using namespace interfacetest;
using adtest::ScriptedAds;
using Corvane::AdManager;

// Each test wins or loses a level, triggers the claim, retry or ad, and then moves the clock by
// hand. States often change inside the call itself while the screens follow on a later frame, so
// the place of each Step matters.
class EndLevelChainTest : public InterfaceTest {
protected:
    // This menu entry is the first of the two that the MenuEntries checks below expect.
    EndLevelChainTest() { Step(); }  // the starting MENU
};

// The claim pays at once, but the chain moves on only after the delay, and then waits for the ad
// to close.
TEST_F(EndLevelChainTest, PlainClaimWaitsASecondThenShowsTheInterstitialAndGoesToTheNextLevel) {
    WinLevel(2);  // level 3 won: the index becomes 3
    ASSERT_EQ(states->currentState, State::WIN);
    EXPECT_TRUE(screens.win->activeSelf());
    EXPECT_TRUE(screens.coins->activeSelf());
    EXPECT_EQ(game->data->level, 3);
    const int before = Coins::Balance();

    ui->EarnCoins();
    EXPECT_EQ(Coins::Balance(), before + 300);
    EXPECT_EQ(coinAnimation->m_AmountToSpawn, ui->m_AmountToSpawnCoins);
    ASSERT_FALSE(gametest::OneShotHaptics().empty());
    EXPECT_EQ(gametest::OneShotHaptics().back(), HapticType::MediumImpact);
    // The buttons are dead during the wait, so the reward cannot be claimed a second time.
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(progressContent->activeSelf());

    // Stops just short of the second; the further 0.2 below brings the total to about 1.1 and
    // crosses it.
    Seconds(0.9f);
    EXPECT_FALSE(InterstitialShown());
    EXPECT_EQ(states->currentState, State::WIN);

    // One second after the claim: no keys, so the interstitial step; the ad is on screen and
    // the start gesture is held back until it closes.
    ScriptedAds::Scripted().closeOnNextFrame = false;
    Seconds(0.2f);
    ASSERT_TRUE(InterstitialShown());
    EXPECT_TRUE(ui->m_SecurityOnPlayBeforeInterFinished);
    EXPECT_EQ(states->currentState, State::WIN);

    // The close itself drives the move to the menu: no frame runs between this call and the
    // checks.
    ScriptedAds::CloseShownAd(true);
    EXPECT_FALSE(ui->m_SecurityOnPlayBeforeInterFinished);
    EXPECT_EQ(states->currentState, State::MENU);
    // The win already raised the index from 2 to 3, so going on to the next level must not raise
    // it again.
    EXPECT_EQ(game->data->level, 3);
    EXPECT_TRUE(group->interactable());
    // The chain's handler has to be gone after one use; left behind, it would run again when a
    // later interstitial closes.
    EXPECT_EQ(Corvane::BaseInterstitialAd::OnAfterClose.Count(), 0u);
}

// Index 5 is high enough for an interstitial, so its absence here comes from the rewarded video
// and not from the level.
TEST_F(EndLevelChainTest, DoubledClaimPaysTwiceAndSkipsTheInterstitial) {
    WinLevel(5);
    const int before = Coins::Balance();
    // The win screen's rewarded-ad button shows the video; it completes on the next frame.
    ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "win"));
    // Showing the video pays nothing; the 600, twice the plain 300, arrives when it completes.
    EXPECT_EQ(Coins::Balance(), before);
    Step();
    EXPECT_EQ(Coins::Balance(), before + 600);
    EXPECT_TRUE(ui->m_IsRewarded);
    EXPECT_EQ(coinAnimation->m_AmountToSpawn, ui->m_RewardedAdAmountToSpawnCoins);

    Seconds(1.1f);
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_FALSE(InterstitialShown());
    // The flag is cleared by the time the menu is back, so the next win starts as a plain one.
    EXPECT_FALSE(ui->m_IsRewarded);
}

// The limit applies to the index after the win: winning index 1 gives 2, which is not above 2,
// while winning index 2 gives 3, which is.
TEST_F(EndLevelChainTest, WinningLevelThreeShowsAnInterstitialWinningLevelTwoDoesNot) {
    for (int index : {1, 2}) {
        // Clears the record of the round before, so InterstitialShown speaks for this win alone.
        ScriptedAds::Reset();
        WinLevel(index);
        ui->EarnCoins();
        Seconds(1.1f);
        EXPECT_EQ(InterstitialShown(), index == 2) << "index " << index;
        Step();
        EXPECT_EQ(states->currentState, State::MENU) << "index " << index;
        // Outlasts the half-second lock on the start gesture before the next round begins.
        Seconds(0.6f);
    }
}

// A loss leaves the index at 1, too low for an interstitial, so the retry reaches the menu within
// the call. The screens swap only on the next frame.
TEST_F(EndLevelChainTest, LoseAndRetryKeepsTheLevel) {
    LoseLevel(1);
    ASSERT_EQ(states->currentState, State::LOSE);
    EXPECT_TRUE(screens.lose->activeSelf());
    EXPECT_FALSE(screens.ingame->activeSelf());

    ui->RequestAd();  // the lose screen's retry button
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(game->data->level, 1);
    EXPECT_FALSE(InterstitialShown());
    Step();
    EXPECT_FALSE(screens.lose->activeSelf());
    EXPECT_TRUE(screens.menu->activeSelf());
}

// A loss does not raise the index, so the fourth level is judged as 3, which is above 2. The state
// stays LOSE until the ad closes on the next frame.
TEST_F(EndLevelChainTest, ALossFromTheFourthLevelOnShowsTheInterstitialBeforeTheRetry) {
    LoseLevel(3);
    ui->RequestAd();
    EXPECT_TRUE(InterstitialShown());
    EXPECT_EQ(states->currentState, State::LOSE);
    Step();
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(game->data->level, 3);
}

TEST_F(EndLevelChainTest, TheSkipAdOnTheLoseScreenSkipsTheLevel) {
    LoseLevel(4);
    ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "skip"));
    Step();
    EXPECT_EQ(states->currentState, State::MENU);
    // The skip raises the index from 4 to 5, as a win would, and shows no interstitial although 5
    // is above the limit.
    EXPECT_EQ(game->data->level, 5);
    EXPECT_FALSE(InterstitialShown());
}

TEST_F(EndLevelChainTest, NextLevelLocksTheStartGestureHalfASecondThenStartsIt) {
    WinLevel(0);
    ui->EarnCoins();
    // The menu comes about one second after the claim, so only around 0.1 of the lock has passed
    // when this wait ends. The 0.5 further down then carries it past the half second.
    Seconds(1.1f);
    ASSERT_EQ(states->currentState, State::MENU);
    Step();
    EXPECT_TRUE(screens.menu->activeSelf());
    EXPECT_FALSE(screens.win->activeSelf());
    EXPECT_TRUE(ui->m_LockInput);

    // This press falls inside the lock and must be dropped, not kept for later: the state is still
    // MENU after the wait.
    Corvane::SimpleGameControls::OnPress.Invoke({100.0f, 100.0f});
    EXPECT_EQ(states->currentState, State::MENU);
    Seconds(0.5f);
    EXPECT_FALSE(ui->m_LockInput);
    Corvane::SimpleGameControls::OnPress.Invoke({100.0f, 100.0f});
    EXPECT_EQ(states->currentState, State::INGAME);
    EXPECT_EQ(game->data->level, 1);
}

TEST_F(EndLevelChainTest, ASecondRequestOnTheSameScreenDoesNothing) {
    LoseLevel(3);
    // Keeps the ad open, so the second request arrives while the first is still pending.
    ScriptedAds::Scripted().closeOnNextFrame = false;
    ui->RequestAd();
    const int sounds = Plays(AudioEvents::Button_Open);
    ui->RequestAd();
    EXPECT_EQ(Plays(AudioEvents::Button_Open), sounds);
    EXPECT_EQ(ScriptedAds::RecordedShows().size(), 1u);
    ScriptedAds::CloseShownAd(true);
    // The starting menu plus one return; a request handled twice would show up here as a third
    // entry.
    EXPECT_EQ(MenuEntries(), 2);
    EXPECT_FALSE(ui->m_SecurityOnNextClicked);  // cleared by the menu entry
}

// The ad is due at index 3 but fails to show, so no close will ever come to continue the chain.
// The request must therefore reach the menu by itself and release the hold on the start gesture.
TEST_F(EndLevelChainTest, AnInterstitialThatDoesNotStartLetsTheChainGoOn) {
    engine::Log::Capture log;
    LoseLevel(3);
    ScriptedAds::Scripted().showFails = true;
    ui->RequestAd();
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_FALSE(ui->m_SecurityOnPlayBeforeInterFinished);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[InterfaceManager] The interstitial did not show"));
}

TEST_F(EndLevelChainTest, WithThreeKeysTheChestRoomOpensOnceAndItsCloseGoesOn) {
    // Set before the win, since the chain looks at the keys after the claim to choose between the
    // chest room and the next step.
    game->data->keyCount = 3;
    WinLevel(1);
    ui->EarnCoins();
    Seconds(1.1f);
    ASSERT_EQ(states->currentState, State::CHEST_ROOM);
    // Asking again while the room is open must not add a second CHEST_ROOM entry, which the count
    // below checks.
    ui->OpenChestRoom();
    EXPECT_EQ(states->currentState, State::CHEST_ROOM);
    int entries = 0;
    for (State s : ui->m_LoadedStates) entries += s == State::CHEST_ROOM;
    EXPECT_EQ(entries, 1);
    Step();
    EXPECT_TRUE(screens.chestRoom->activeSelf());
    EXPECT_FALSE(screens.win->activeSelf());

    ui->CloseChestRoom();
    EXPECT_EQ(states->currentState, State::MENU);
    // A repeated close is ignored too, so the menu entries stay at two: the starting one and this
    // return.
    ui->CloseChestRoom();
    EXPECT_EQ(MenuEntries(), 2);
}

// Rewarded outcomes away from the win: a skipped video gives the clicks back; the shop and the
// chest room pay their own videos.
TEST_F(EndLevelChainTest, RewardedClosesThatAreNotTheWinScreensChangeNothing) {
    WinLevel(1);
    // Puts the buttons in the state a claim leaves them in, so the skipped video has something to
    // restore.
    group->SetInteractable(false);
    const int before = Coins::Balance();
    ScriptedAds::Scripted().rewardedCompletes = false;
    ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "win"));
    Step();
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(Coins::Balance(), before);
    EXPECT_FALSE(ui->m_IsRewarded);

    for (bool shop : {true, false}) {
        ui->m_ShopOpen = shop;
        ui->m_ChestRoomOpen = !shop;
        // Reports a completed video directly, with exactly one of the two flags set each time, so
        // the win reward must stay unpaid even though the state is still WIN.
        Corvane::BaseRewardedAd::OnAfterClose.Invoke(true);
        EXPECT_EQ(Coins::Balance(), before);
        EXPECT_EQ(states->currentState, State::WIN);
        EXPECT_EQ(game->data->level, 2);
    }
}

// Every way through the chain: plain or doubled claim, progress screen or not, three keys or
// not, interstitial allowed (ready and index above 2) or not.
TEST_F(EndLevelChainTest, ChainTable) {
    struct Row {
        bool rewarded, progressScreen, threeKeys, interstitialAllowed;
    };
    std::vector<Row> rows;
    // Each bit of the counter switches one column, which gives all sixteen combinations. For
    // example, 5 is binary 0101: rewarded and three keys, with no progress screen and no
    // interstitial.
    for (int bits = 0; bits < 16; ++bits)
        rows.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});

    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rewarded " << row.rewarded << " progress " << row.progressScreen
                                          << " keys " << row.threeKeys << " interstitial " << row.interstitialAllowed);
        ScriptedAds::Reset();
        const auto piece = engine::ScriptableObject::CreateInstance<Run::LevelBrickScriptableObject>();
        // Far above the indexes used here, which reach 5 at most, so the piece is still locked and
        // the progress screen has something to show.
        piece->LevelUnlock = 100;
        progress->m_LevelBricks.clear();
        if (row.progressScreen) progress->m_LevelBricks.push_back(piece.get());
        game->data->keyCount = row.threeKeys ? 3 : 2;
        // After the win these become 5 and 2, one on each side of the limit.
        const int index = row.interstitialAllowed ? 4 : 1;
        WinLevel(index);
        // Taken after the win, so the slice compared at the end holds only the states entered by
        // the chain.
        const std::size_t loads = ui->m_LoadedStates.size();

        if (row.rewarded) {
            ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "win"));
            Step();
        } else {
            ui->EarnCoins();
        }
        if (row.progressScreen) {
            EXPECT_TRUE(progressContent->activeSelf());
            EXPECT_FALSE(screens.win->activeSelf());
            EXPECT_TRUE(group->interactable());
            // Longer than the one-second delay of the plain path, to show that no timer moves this
            // screen on.
            Seconds(1.5f);
            EXPECT_EQ(states->currentState, State::WIN);  // waits for the player
            // The same call serves rows without three keys: it then passes over the chest room and
            // goes on towards the menu.
            ui->OpenChestRoom();                          // the progress screen's next button
        } else {
            EXPECT_FALSE(progressContent->activeSelf());
            Seconds(1.1f);
        }
        if (row.threeKeys) {
            ASSERT_EQ(states->currentState, State::CHEST_ROOM);
            EXPECT_FALSE(progressContent->activeSelf());
            ui->CloseChestRoom();
        }
        Step();  // an interstitial closes on the next frame

        const bool interstitial = !row.rewarded && row.interstitialAllowed;
        EXPECT_EQ(InterstitialShown(), interstitial);
        EXPECT_EQ(states->currentState, State::MENU);
        EXPECT_EQ(game->data->level, index + 1);
        std::vector<State> expected;
        if (row.threeKeys) expected.push_back(State::CHEST_ROOM);
        expected.push_back(State::MENU);
        // Comparing the exact sequence catches a doubled or misplaced entry that the final state
        // alone would hide.
        EXPECT_EQ(std::vector<State>(ui->m_LoadedStates.begin() + static_cast<std::ptrdiff_t>(loads),
                                     ui->m_LoadedStates.end()),
                  expected);
        game->data->keyCount = 0;
        Seconds(0.6f);
    }
}

}  // namespace
