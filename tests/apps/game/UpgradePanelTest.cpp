// The end-distance upgrade as a player meets it: nothing of it on the first level (a tap there
// starts the run), then from the second level on the button with its tutorial mask, a purchase
// that spends the coins, raises the upgrade and lets the next end flight aim further and fly
// faster, and the tap-to-play hint back once nothing more can be bought.
#include <gtest/gtest.h>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Upgrades/TutorialController.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/ui/Canvas.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::SaveSystem::Save;

constexpr const char* kPanel = "InterfaceManager/Menu/Upgrades";
constexpr const char* kOn = "InterfaceManager/Menu/Upgrades/Distance/On";
constexpr const char* kOff = "InterfaceManager/Menu/Upgrades/Distance/Off";
constexpr const char* kTutorial = "InterfaceManager/Menu/Upgrades/Tutorial";
constexpr const char* kHint = "InterfaceManager/Menu/TapToPlay";

class UpgradePanelTest : public gamesession::GameSessionTest {
protected:
    static void StoreRecord(int level, int coins) {
        Data stored;
        stored.level = level;
        stored.coins = coins;
        Save::Store(stored, Save::KEYNAME);
        engine::PlayerPrefs::Close();
    }
    static bool PanelShown() { return engine::GameObject::Find(kPanel)->GetComponent<engine::Canvas>()->enabled(); }
};

TEST_F(UpgradePanelTest, TheFirstLevelHasNoPanelAndATapThereStartsTheRun) {
    StoreRecord(0, 500);
    Session game;
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Session::Shown(kTutorial));
    game.Tap(kOn);
    EXPECT_EQ(Session::Now(), State::INGAME);
    EXPECT_EQ(Session::Game().data->coins, 500);
}

TEST_F(UpgradePanelTest, ABuyAtTheSecondLevelSpendsRaisesAndAimsTheNextFlightFurther) {
    StoreRecord(1, 150);
    Session game;
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(Session::Shown(kOn));
    EXPECT_EQ(Session::TextOf(std::string(kOn) + "/Level"), "Level 1");
    EXPECT_EQ(Session::TextOf(std::string(kOn) + "/Price"), "100");
    EXPECT_FALSE(Session::Shown(kHint)) << "the hint shows while the upgrade can be bought";
    game.Seconds(1.5f);
    EXPECT_TRUE(Session::Shown(kTutorial)) << "the tutorial points at the first purchase";

    const Run::LevelManager* levels = Run::LevelManager::Instance();
    const float targetBefore = levels->GetEndLevelMultiplierIndex();
    const float speedBefore = Run::CharacterModel::Instance()->EndFlightSpeedFactor();
    game.Tap(kOn);
    EXPECT_EQ(Session::Now(), State::MENU) << "the purchase started the run";
    EXPECT_EQ(Session::Game().data->endLevelDistanceSkill, 2);
    EXPECT_EQ(Session::Game().data->coins, 50);
    EXPECT_GT(levels->GetEndLevelMultiplierIndex(), targetBefore);
    EXPECT_GT(Run::CharacterModel::Instance()->EndFlightSpeedFactor(), speedBefore);
    EXPECT_TRUE(Session::Shown(kOff));
    EXPECT_EQ(Session::TextOf(std::string(kOff) + "/Level"), "Level 2");
    EXPECT_EQ(Session::TextOf(std::string(kOff) + "/Price"), "120");
    EXPECT_TRUE(Session::Shown(kHint));
    game.Seconds(1.5f);
    EXPECT_FALSE(Session::Shown(kTutorial)) << "the overlay stays after the purchase";
    EXPECT_EQ(Session::TextOf("InterfaceManager/Coins/Label"), "50");
}

}  // namespace
