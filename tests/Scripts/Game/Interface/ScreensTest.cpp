// Which screens each state shows and hides, and when: the menu at once, everything else on the
// next frame, the settings panel half a second after a menu entry; and a newer change of a
// screen superseding one still waiting.
#include <gtest/gtest.h>

#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using namespace interfacetest;
using Corvane::AudioManager;

// Drives the interface through state changes, either on the state machine directly or through the
// game and the screen buttons, and checks which screens are active afterwards. Many of the shows
// and hides that a change asks for land on a later frame, so how far a test steps before it looks
// decides what it proves. The last tests cover what hangs on the same screens: button sounds, the
// coin label and the privacy panel.
class ScreensTest : public InterfaceTest {
protected:
    ScreensTest() { Step(); }

    // The order is fixed, so index i means the same screen in every list this returns; the state
    // test relies on that to compare before with after.
    std::vector<engine::GameObject*> All() const {
        return {screens.menu,  screens.ingame, screens.win,      screens.lose, screens.settings,
                screens.level, screens.coins,  screens.endLevel, screens.shop, screens.chestRoom};
    }
};

TEST_F(ScreensTest, EachStateShowsAndHidesItsScreensOnTheNextFrame) {
    struct Row {
        State state;
        std::vector<engine::GameObject*> shown;
        std::vector<engine::GameObject*> hidden;
    };
    const Screens& s = screens;
    // One row per state. Screens in neither list must stay as they were, so UNLOCK with its two
    // empty lists says that this state changes nothing.
    const std::vector<Row> rows = {
        {State::MENU, {s.menu, s.level, s.coins}, {s.win, s.lose, s.ingame, s.shop, s.chestRoom}},
        {State::INGAME, {s.ingame}, {s.settings, s.win, s.lose, s.menu}},
        {State::WIN, {s.win, s.coins}, {s.level, s.settings, s.ingame, s.lose, s.menu, s.endLevel}},
        {State::LOSE, {s.lose}, {s.coins, s.settings, s.level, s.ingame, s.win, s.menu, s.endLevel}},
        {State::SKIN, {s.shop}, {s.menu, s.level}},
        {State::SETTINGS, {s.settings}, {s.lose, s.ingame, s.win}},
        {State::CHEST_ROOM, {s.chestRoom}, {s.win}},
        {State::UNLOCK, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // Every screen starts the opposite way round, except those the state leaves alone.
        for (engine::GameObject* go : All()) go->SetActive(false);
        for (engine::GameObject* go : row.hidden) go->SetActive(true);
        std::vector<bool> before;
        for (engine::GameObject* go : All()) before.push_back(go->activeSelf());

        states->ChangeState(row.state);
        // Straight after the call one expectation differs: entering MENU has already shown the
        // menu, while the rest of the shown list is still off.
        for (engine::GameObject* go : row.shown)
            EXPECT_EQ(go->activeSelf(), row.state == State::MENU && go == s.menu) << go->name();
        for (engine::GameObject* go : row.hidden) EXPECT_TRUE(go->activeSelf()) << go->name();

        Step();
        for (engine::GameObject* go : row.shown) EXPECT_TRUE(go->activeSelf()) << go->name();
        for (engine::GameObject* go : row.hidden) EXPECT_FALSE(go->activeSelf()) << go->name();
        const std::vector<engine::GameObject*> all = All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool listed = std::find(row.shown.begin(), row.shown.end(), all[i]) != row.shown.end() ||
                                std::find(row.hidden.begin(), row.hidden.end(), all[i]) != row.hidden.end();
            // The settings panel is exempt for MENU, whose entry changes it later than the next
            // frame; the following test covers it.
            if (!listed && !(row.state == State::MENU && all[i] == s.settings)) {
                EXPECT_EQ(all[i]->activeSelf(), before[i]) << all[i]->name();
            }
        }
        // Longer than the half second of the menu's delayed settings hide, so that it cannot land
        // in the next row.
        Seconds(0.6f);
    }
}

TEST_F(ScreensTest, AMenuEntryHidesTheSettingsPanelOnlyAfterHalfASecond) {
    screens.settings->SetActive(true);
    states->ChangeState(State::MENU);
    // 0.45 s is short of the half second; the further 0.1 s makes 0.55 s and passes it.
    Seconds(0.45f);
    EXPECT_TRUE(screens.settings->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(screens.settings->activeSelf());
}

TEST_F(ScreensTest, AMenuEntryResetsTheScreenAndRefreshesTheUpgrades) {
    // Index 4 is past the first level, where a menu entry ignores taps for a while, hence the
    // expected m_LockInput.
    game->data->level = 4;
    ui->m_SecurityOnNextClicked = true;
    group->SetInteractable(false);
    progress->Open();
    upgradePanel->SetEnabled(false);
    game->InMenu();
    EXPECT_FALSE(ui->m_SecurityOnNextClicked);
    EXPECT_TRUE(group->interactable());
    EXPECT_FALSE(progressContent->activeSelf());
    EXPECT_TRUE(ui->m_LockInput);
    EXPECT_TRUE(upgradePanel->enabled()) << "the upgrade panel is not refreshed";
}

TEST_F(ScreensTest, ALaterChangeOfAScreenSupersedesOneStillWaiting) {
    // Back to the menu within the frame the run started: the menu shows at once, and the run's
    // pending hide of it must not land afterwards.
    game->InGame();
    game->InMenu();
    Seconds(0.1f);
    EXPECT_TRUE(screens.menu->activeSelf());
}

TEST_F(ScreensTest, ReopeningTheSettingsWhileTheyCloseKeepsThemShownWhole) {
    ui->OpenSettings();
    Step();
    ASSERT_TRUE(screens.settings->activeSelf());
    Seconds(0.5f);  // the dimmer has faded in
    const engine::Graphic* dimmer = fade->graphic();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_NEAR(dimmer->color().a, 0.6f, 1e-4f);
    // The state turns to MENU at once, while the panel is still shrinking and the dimmer fading;
    // the reopening below falls into that time.
    ui->CloseSettings();
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_TRUE(disappear->IsPlaying());
    Seconds(0.1f);
    // Closing: the panel shrinks and the dimmer fades out (the colour fade run backwards).
    EXPECT_LT(screens.settings->transform()->localScale().x, 1.0f);
    EXPECT_LT(dimmer->color().a, 0.6f);

    ui->OpenSettings();
    EXPECT_EQ(states->currentState, State::SETTINGS);
    EXPECT_FALSE(disappear->IsPlaying());
    EXPECT_EQ(screens.settings->transform()->localScale(), engine::Vector3::one);
    EXPECT_EQ(dimmer->color().a, 0.0f);  // the reopening fades in again from the start
    // One second outlasts the half-second hide that came with the menu entry, so a hide still
    // waiting from the closing would show up in the checks below.
    Seconds(1.0f);
    EXPECT_NEAR(dimmer->color().a, 0.6f, 1e-4f);
    EXPECT_TRUE(screens.settings->activeSelf());
    EXPECT_EQ(states->currentState, State::SETTINGS);

    // And it closes again normally.
    ui->CloseSettings();
    Seconds(0.6f);
    EXPECT_FALSE(screens.settings->activeSelf());
}

TEST_F(ScreensTest, SettingsOpenedRightAfterAMenuEntryStayShown) {
    states->ChangeState(State::INGAME);
    game->InMenu();
    Step();
    ui->OpenSettings();
    // The menu entry's hide is due after half a second, and the settings open one frame after the
    // entry; within this second it would land if the opening had not replaced it.
    Seconds(1.0f);
    EXPECT_TRUE(screens.settings->activeSelf());
    EXPECT_EQ(screens.settings->transform()->localScale(), engine::Vector3::one);
}

TEST_F(ScreensTest, MenuButtonsActOnceAndSoundAsTheyShould) {
    AudioManager::RecordedCalls() = {};
    ui->OpenShop();
    ui->OpenShop();
    EXPECT_EQ(states->currentState, State::SKIN);
    ui->CloseShop();
    ui->CloseShop();
    ui->OpenSettings();
    ui->CloseSettings();
    ui->CloseSettings();
    ui->OpenChestRoom();  // no keys: the next-level request
    using Call = AudioManager::PlayCall;
    const auto b = [](AudioEvents e, std::optional<float> pitch) {
        return Call{static_cast<int>(e), false, pitch, std::nullopt, 0.0f, 0.0f};
    };
    EXPECT_EQ(AudioManager::RecordedCalls().plays,
              (std::vector<Call>{b(AudioEvents::Button_Open, 0.5f), b(AudioEvents::Button_Back, 0.5f),
                                 b(AudioEvents::Button_Open, std::nullopt), b(AudioEvents::Button_Back, std::nullopt),
                                 b(AudioEvents::Button_Open, 0.5f), b(AudioEvents::Button_Open, std::nullopt)}));
    // One haptic per press that took effect makes five, although six sounds play: the chest room
    // press makes two, one at pitch 0.5 and one with no pitch given.
    EXPECT_EQ(gametest::OneShotHaptics().size(), 5u);
    // The second MENU at the end comes from the chest room press, which without keys enters the
    // menu again.
    EXPECT_EQ(ui->m_LoadedStates,
              (std::vector<State>{State::MENU, State::SKIN, State::MENU, State::SETTINGS, State::MENU, State::MENU}));
}

TEST_F(ScreensTest, TheFinishLineShowsTheEndLevelScreenAtOnce) {
    game->InGame();
    Step();
    // Starting a run leaves the level screen alone, so it is switched on by hand to make the hide
    // visible.
    screens.level->SetActive(true);
    ui->StartEndLevel();
    EXPECT_TRUE(screens.endLevel->activeSelf());
    EXPECT_FALSE(screens.level->activeSelf());
    EXPECT_FALSE(screens.ingame->activeSelf());
}

TEST_F(ScreensTest, TheCoinLabelCountsToTheSavedBalanceAfterItsDelay) {
    EXPECT_EQ(labelText->text(), "0");  // the saved balance, shown at start
    game->data->coins += 50;
    ui->UpdateCoinCount();
    // The label still stands at 0 after 0.9 s and has reached 50 by 1.6 s, so the whole count runs
    // between the two readings.
    Seconds(0.9f);
    EXPECT_EQ(label->Value(), 0.0);
    Seconds(0.7f);
    EXPECT_EQ(label->Value(), 50.0);
    EXPECT_EQ(labelText->text(), "50");
}

TEST_F(ScreensTest, ThePrivacyButtonOpensThePanelForTheProjectType) {
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    Corvane::RegisterMobileToolkitTypes();
    // Called before this test creates a toolkit manager, it must open the PROD panel; the second
    // call, with the project type VZero, opens the V0 one beside it.
    ui->ShowGDPR();
    auto* toolkit = engine::GameObject::Create("Toolkit")->AddComponent<Corvane::MobileToolkitManager>();
    toolkit->SetProjectType(Corvane::ProjectType::VZero);
    ui->ShowGDPR();
    std::vector<std::string> panels;
    for (const Corvane::GDPRPrivacy* panel : engine::FindObjectsOfType<Corvane::GDPRPrivacy>())
        panels.push_back(panel->gameObject()->name());
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_NE(panels[0].find("GDPRManageSettings_PROD"), std::string::npos);
    EXPECT_NE(panels[1].find("GDPRManageSettings_V0"), std::string::npos);
}

}  // namespace
