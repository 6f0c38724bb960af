// The menu's end-distance upgrade in the game frame: its looks, labels and price over the level
// and the balance, the panel from the second level on, the start-game hint, a purchase and its
// effects in order, and the tutorial mask that points at the button until the first purchase.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/Swoop/Swooper.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Upgrades/EndLevelDistanceUpgradeButton.h"
#include "Scripts/Game/Upgrades/TutorialController.h"
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using gametest::OneShotHaptics;
using Hollowmere::GameTemplate::State;

// Each test builds on the widget tree the constructor wires by hand: StartAt writes the record and
// re-enters the menu, Click buys, and the expectations read the texts, active flags and mask scale
// straight from the stored pointers.
class UpgradesTest : public interfacetest::InterfaceTest {
protected:
    // The table's casing differs from the labels the tests expect: "LEVEL #X#" is checked as
    // "Level 1" and "Max" as "MAX". The label comparisons therefore pin the casing on the button
    // as well as the lookup.
    UpgradesTest() : table("Localization", "id;ENG\nGeneric/LevelX;LEVEL #X#\nUI/Upgrade/Max;Max\n") {
        engine::GameObject* loc = engine::GameObject::Create("Localization");
        // Inactive until the table is assigned, so that the component does not become active
        // without its text.
        loc->SetActive(false);
        loc->AddComponent<Corvane::LocalizationEngine>()->m_LocalizationCSV = &table;
        loc->SetActive(true);

        engine::GameObject* root = engine::GameObject::Create("Upgrade");
        // Stays inactive until the last line of the constructor, because the button, the upgrade
        // controller and the tutorial refer to one another and must be wired before the button
        // comes alive.
        root->SetActive(false);
        auto child = [](engine::GameObject* parent, const char* name) {
            return engine::GameObject::Create(name, parent->transform());
        };
        on = child(root, "On");
        off = child(root, "Off");
        button = root->AddComponent<EndLevelDistanceUpgradeButton>();
        // With a maximum of 5 the last purchase is the one from level 4 to 5; from 5 on both
        // labels read MAX.
        button->m_MaxUpgradeValue = 5;
        button->m_EventName = "EndDistance";
        button->m_Button = on->AddComponent<engine::Button>();
        button->m_ButtonOn = on;
        button->m_ButtonOff = off;
        button->m_LevelTextOn = child(on, "Level")->AddComponent<engine::Text>();
        button->m_PriceTextOn = child(on, "Price")->AddComponent<engine::Text>();
        button->m_LevelTextOff = child(off, "Level")->AddComponent<engine::Text>();
        button->m_PriceTextOff = child(off, "Price")->AddComponent<engine::Text>();
        attention = on->AddComponent<Corvane::Swooper>();
        // Manual start means the animation does not begin by itself, so IsPlaying() in the look
        // cases tells whether the button started it.
        attention->m_AutoStart = Corvane::Swooper::StartBehaviour::Manual;
        attention->m_AnimationType = Corvane::Swooper::Type::Scale;
        attention->m_LoopCount = -1;
        button->m_TutorialAnimations = {attention};

        hint = engine::GameObject::Create("StartHint");
        upgrades->m_UpgradeButtons = {button};
        upgrades->m_StartGameTutoButton = hint;

        overlay = engine::GameObject::Create("Tutorial");
        overlay->SetActive(false);
        mask = engine::GameObject::Create("Mask")->transform();
        // The resting scale. Its x of 8 and z of 1 differ from the tutorial's end values, so the
        // tests can tell a mask that was moved from one left alone.
        mask->SetLocalScale({8.0f, 8.0f, 1.0f});
        tutorial = engine::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
        tutorial->m_Container = overlay;
        tutorial->m_Mask = mask;
        tutorial->m_Target = root->transform();
        tutorial->m_UpgradeButton = button;
        tutorial->m_TargetSize = {1.5f, 1.5f};
        tutorial->m_TargetSizeDuration = 0.5f;
        // The shrink ends 0.25 + 0.5 = 0.75 s after the launch; the waits in the tutorial tests
        // are chosen around that.
        tutorial->m_TargetSizeDelay = 0.25f;
        root->SetActive(true);
    }

    // The game started on a record at this level index, skill and balance, in the menu.
    void StartAt(int index, int skill, int coins) {
        Step();  // the record is loaded and the menu entered
        game->data->level = index;
        game->data->endLevelDistanceSkill = skill;
        game->data->coins = coins;
        // The fields are written straight into the record, so the menu is entered a second time to
        // make the widgets read them.
        game->InMenu();
        // Comes last, so that what the set-up itself recorded does not count in the exact totals
        // checked after a click.
        gametest::ClearStandIns();
    }
    // Runs the click listeners directly, even while the On object is inactive. A refused purchase
    // is thus refused by the upgrade's own conditions, not by a button that is out of reach.
    void Click() { button->m_Button->onClick().Invoke(); }

    // A member because the localization component is given its address and reads from it while the
    // test runs.
    engine::TextAsset table;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
    EndLevelDistanceUpgradeButton* button = nullptr;
    Corvane::Swooper* attention = nullptr;
    engine::GameObject* hint = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::Transform* mask = nullptr;
    TutorialController* tutorial = nullptr;
};

// One stored level and balance with the look expected from them. The level and price texts are
// expected on both the On and the Off labels, whichever of the two is showing.
struct LookCase {
    const char* name;
    int skill;
    int coins;
    bool onLook;
    const char* level;
    const char* price;
    // Found by GoogleTest through the argument type; without it a failure would print the raw
    // bytes of the case.
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeLooks : public UpgradesTest, public ::testing::WithParamInterface<LookCase> {};

// The level index is fixed at 3, so the cases differ in upgrade level and balance alone. Both sets
// of labels are compared because the hidden one must be right already when the look flips.
TEST_P(UpgradeLooks, LookLabelsPriceAndHintFollowLevelAndBalance) {
    const LookCase& c = GetParam();
    StartAt(3, c.skill, c.coins);
    EXPECT_EQ(on->activeSelf(), c.onLook);
    EXPECT_EQ(off->activeSelf(), !c.onLook);
    EXPECT_EQ(button->m_LevelTextOn->text(), c.level);
    EXPECT_EQ(button->m_LevelTextOff->text(), c.level);
    EXPECT_EQ(button->m_PriceTextOn->text(), c.price);
    EXPECT_EQ(button->m_PriceTextOff->text(), c.price);
    EXPECT_EQ(hint->activeSelf(), !c.onLook) << "the start-game hint shows exactly when nothing can be bought";
    EXPECT_EQ(attention->IsPlaying(), c.onLook);
}

// The price is 100 at level 1 and grows by 20 a level: level 3 costs 100 + 2 * 20 = 140. The pairs
// 99/100 and 139/140 show that a balance equal to the price is enough. At the maximum and beyond
// it the Off look stays however large the balance.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeLooks,
                         ::testing::Values(LookCase{"FirstLevelShort", 1, 99, false, "Level 1", "100"},
                                           LookCase{"FirstLevelAffordable", 1, 100, true, "Level 1", "100"},
                                           LookCase{"ThirdLevelAffordable", 3, 140, true, "Level 3", "140"},
                                           LookCase{"ThirdLevelShort", 3, 139, false, "Level 3", "140"},
                                           LookCase{"BelowTheTop", 4, 10000, true, "Level 4", "160"},
                                           LookCase{"AtTheTop", 5, 10000, false, "MAX", "MAX"},
                                           LookCase{"PastTheTop", 999, 100000, false, "MAX", "MAX"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The index counts from zero, so 1 is the second level. The closing return to 0 checks that the
// panel is hidden again, and the balance of 0 that it does not depend on being able to pay.
TEST_F(UpgradesTest, ThePanelShowsFromTheSecondLevelOn) {
    for (const auto& [index, shown] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {6, true}, {0, false}}) {
        StartAt(index, 1, 0);
        EXPECT_EQ(upgradePanel->enabled(), shown) << "level index " << index;
    }
}

// No frame is stepped between the balance changes and the checks, so the button must react within
// the call itself: 90 + 10 reaches the price of 100, and spending 1 leaves 99, one short.
TEST_F(UpgradesTest, TheBalanceCrossingThePriceFlipsTheLookAtOnce) {
    StartAt(2, 1, 90);
    EXPECT_TRUE(off->activeSelf());
    Coins::Gain(10);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Coins::Spend(1);
    EXPECT_FALSE(on->activeSelf());
}

TEST_F(UpgradesTest, APurchasePaysRaisesTheLevelAndTellsEveryone) {
    StartAt(4, 1, 150);
    Step(70);  // the coin label has shown the balance
    std::vector<std::string> order;
    std::vector<int> balanceSeen;
    const engine::Subscription any = UpgradeButton::OnBuyUpgrade.Subscribe([&] {
        order.push_back("OnBuyUpgrade");
        // Reading the balance inside the handler pins the order: 50 here means the 100 coins were
        // taken before the event was raised.
        balanceSeen.push_back(Coins::Balance());
    });
    const engine::Subscription mine = button->OnUpgrade.Subscribe([&] { order.push_back("OnUpgrade"); });

    Click();
    EXPECT_EQ(game->data->coins, 50);
    EXPECT_EQ(game->data->endLevelDistanceSkill, 2);
    // The event shared by the upgrade buttons comes before the one of this button.
    EXPECT_EQ(order, (std::vector<std::string>{"OnBuyUpgrade", "OnUpgrade"}));
    EXPECT_EQ(balanceSeen, std::vector<int>{50});
    EXPECT_EQ(Plays(AudioEvents::UpgradeButton), 1);
    EXPECT_EQ(OneShotHaptics(), std::vector<HapticType>{HapticType::MediumImpact});
    // The event name carries the level just reached, padded to four digits, and the value matches
    // the level index 4 passed to StartAt.
    EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents(),
              (std::vector<engine::FakeGameAnalytics::DesignEvent>{{"EndDistance_0002", 4.0f}}));
    EXPECT_EQ(button->m_PriceTextOff->text(), "120");
    EXPECT_EQ(button->m_LevelTextOff->text(), "Level 2");
    EXPECT_TRUE(off->activeSelf()) << "50 coins do not pay 120";
    EXPECT_TRUE(hint->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(labelText->text(), "50") << "the coin label counts down to the balance";
}

// One coin short, at the maximum, and far beyond it. The last case also shows that a stored level
// above the maximum is left as it is, neither raised nor cut back.
TEST_F(UpgradesTest, AClickThatCannotBuyDoesNothing) {
    for (const auto& [skill, coins] : std::vector<std::pair<int, int>>{{1, 99}, {5, 10000}, {999, 10000}}) {
        StartAt(4, skill, coins);
        Click();
        EXPECT_EQ(game->data->coins, coins) << "skill " << skill;
        EXPECT_EQ(game->data->endLevelDistanceSkill, skill);
        EXPECT_TRUE(engine::FakeGameAnalytics::Current().DesignEvents().empty());
        EXPECT_EQ(Plays(AudioEvents::UpgradeButton), 0);
    }
}

// The call is static, yet it reaches the running game's record and the button's label without a
// frame in between. Values below the first level are raised to it, so -3 becomes 1.
TEST_F(UpgradesTest, TheCheatSetsTheLevelAndRefreshesTheButton) {
    StartAt(4, 1, 10000);
    EndLevelDistanceUpgradeButton::SetUpgradeLevel(5);
    EXPECT_EQ(game->data->endLevelDistanceSkill, 5);
    EXPECT_EQ(button->m_PriceTextOff->text(), "MAX");
    EndLevelDistanceUpgradeButton::SetUpgradeLevel(-3);
    EXPECT_EQ(game->data->endLevelDistanceSkill, 1);
}

// A level index, upgrade level and balance in the menu, and whether the tutorial should start when
// the menu is entered after a win.
struct LaunchCase {
    const char* name;
    int index;
    int skill;
    int coins;
    bool launched;
    friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialLaunch : public UpgradesTest, public ::testing::WithParamInterface<LaunchCase> {};

// The same record is taken through two menu entries. The first comes from StartAt and must not
// launch; the second follows WIN, which is the condition under test.
TEST_P(TutorialLaunch, StartsOnAReturnFromAWinOnlyWhenTheFirstPurchaseIsDue) {
    const LaunchCase& c = GetParam();
    StartAt(c.index, c.skill, c.coins);
    EXPECT_FALSE(overlay->activeSelf()) << "a menu entry that is no return from a win";
    states->ChangeState(State::WIN);
    states->ChangeState(State::MENU);
    EXPECT_EQ(overlay->activeSelf(), c.launched);
    EXPECT_EQ(tutorial->m_IsTutorial, c.launched);
    // Just past the 0.75 s of delay and shrink, so the mask has arrived at its target.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(mask->localScale().x, c.launched ? 1.5f : 8.0f);
    // The target size gives x and y alone, so z ends at 0 after a launch. An untouched mask keeps
    // its 1.
    EXPECT_FLOAT_EQ(mask->localScale().z, c.launched ? 0.0f : 1.0f);
}

// Each refused case breaks one condition of the first: the level index is 0, the balance is one
// coin under 100, or the upgrade level is already 2.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialLaunch,
                         ::testing::Values(LaunchCase{"SecondLevelAffordable", 1, 1, 100, true},
                                           LaunchCase{"FirstLevel", 0, 1, 100, false},
                                           LaunchCase{"NotAffordable", 3, 1, 99, false},
                                           LaunchCase{"AlreadyBought", 3, 2, 1000, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UpgradesTest, TheFirstPurchaseOpensTheMaskAndHidesTheOverlay) {
    // 250 coins pay the first 100 and leave 150, still enough for the next price of 120. The
    // missing tutorial at the end is therefore due to the earlier purchase, not to the balance.
    StartAt(1, 1, 250);
    states->ChangeState(State::WIN);
    states->ChangeState(State::MENU);
    // After the 0.25 s delay, 0.25 s of the 0.5 s shrink have run, so the purchase has to turn
    // round a mask that is still moving.
    Seconds(0.5f);  // half-way in
    ASSERT_TRUE(overlay->activeSelf());
    Click();
    // The flag falls at once, while the overlay stays up until the mask has opened: still there
    // after 0.3 s, gone after 0.6 s.
    EXPECT_FALSE(tutorial->m_IsTutorial);
    Seconds(0.3f);
    EXPECT_TRUE(overlay->activeSelf()) << "hidden before the mask is back";
    Seconds(0.3f);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(mask->localScale().x, 8.0f);

    // Affordable again, but bought once: no tutorial after the next win.
    states->ChangeState(State::WIN);
    states->ChangeState(State::MENU);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
