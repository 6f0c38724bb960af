/*
 * Checks when the level manager builds a level and which one, and the numbers it derives from
 * play: key levels, the runway target and the coins for a win. The fixture wires a small game tree
 * around the shared test content, with two hand-made levels in the library, and then wakes it.
 * Tests about building change the game state and step frames, since levels come and go over
 * frames. The others write saved data, tool or runway fields directly and read the result, after
 * one step where a built level is needed.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/Scripts/Run/LevelContentFixture.h"

namespace {

using namespace runtest;
using Hollowmere::GameTemplate::GameType;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

class LevelManaging : public ::testing::Test {
protected:
    // The root stays inactive while components are added and linked, so they wake together with
    // their references in place. Activating it earlier would let the managers start without a
    // library, creator or parent.
    LevelManaging() : type(engine::ScriptableObject::CreateInstance<GameType>()) {
        GameObject* root = GameObject::Create("Game");
        root->SetActive(false);
        auto add = [root](const char* name) { return GameObject::Create(name, root->transform()); };
        states = add("StateManager")->AddComponent<StateManager>();
        game = add("GameManager")->AddComponent<::GameManager>();
        game->gameType = type.get();
        library = add("Library")->AddComponent<Library>();
        for (int i = 0; i < 2; ++i) library->m_Levels.emplace_back(content.templates[static_cast<std::size_t>(i)]);
        levels = add("LevelManager")->AddComponent<LevelManager>();
        parent = add("Levels")->transform();
        levels->m_Parent = parent;
        levels->m_LevelCreator = content.creator;
        tool = add("Tool")->AddComponent<CuttingObjectBehaviour>();
        GameObject* runwayObject = add("Runway");
        runway = runwayObject->AddComponent<MultiplierManager>();
        // One chest per tile from the first: the next chest index is the opened-chest count.
        generator = runwayObject->AddComponent<MultiplierPartGenerator>();
        generator->m_InitialMultiplierCount = 0;
        generator->m_FirstChest = 1;
        generator->m_ChestRepetition = 1;
        runway->m_MultiplierPartGenerator = generator;
        root->SetActive(true);
    }

    // A fixed frame length keeps the tests independent of the speed of the machine.
    void Step(int frames = 1) { world.RunFrames(frames, 1.0f / 60.0f); }

    gametest::PrefsForTest prefs;
    // Members are built in this order and destroyed in reverse, so the world exists before the
    // content and the game type and outlives both. The raw pointers below own nothing.
    engine::World world;
    engine::Log::Capture log;
    LevelContent content;
    std::unique_ptr<GameType> type;
    StateManager* states = nullptr;
    ::GameManager* game = nullptr;
    Library* library = nullptr;
    LevelManager* levels = nullptr;
    engine::Transform* parent = nullptr;
    CuttingObjectBehaviour* tool = nullptr;
    MultiplierManager* runway = nullptr;
    MultiplierPartGenerator* generator = nullptr;
};

TEST_F(LevelManaging, BuildsHandMadeLevelsFirstThenGeneratedOnesInTheFrameTheOldLevelIsGone) {
    Step();  // the starting MENU builds the first hand-made level
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->gameObject()->name(), "LevelA(Clone)");
    // The shown index is one above the saved level: 0 gives 1 here, and 2 gives 3 at the end of
    // the test.
    EXPECT_EQ(levels->LevelIndex(), 1);
    LevelInfo* first = levels->CurrentLevelInfo();
    ASSERT_NE(first, nullptr);

    // Back from the shop or the settings: the level stays.
    for (State from : {State::SKIN, State::SETTINGS}) {
        states->ChangeState(from);
        states->ChangeState(State::MENU);
        Step();
        EXPECT_EQ(levels->CurrentLevelInfo(), first);
    }

    game->data->level = 2;  // past the two hand-made levels: generated, k = 1, Default
    // Passing through INGAME is what makes the return to the menu replace the level; the returns
    // from SKIN and SETTINGS above did not.
    states->ChangeState(State::INGAME);
    states->ChangeState(State::MENU);
    EXPECT_EQ(levels->CurrentLevelInfo(), first);  // destroyed at the end of this frame only
    Step();
    // After one frame the old level is gone and nothing has taken its place; the second frame
    // builds the new one. Code that reads the current level must allow for null in between.
    EXPECT_EQ(levels->CurrentLevelInfo(), nullptr);
    Step();
    ASSERT_NE(levels->CurrentLevelInfo(), nullptr);
    // floor(0.51469 * 2) = 1 selects LevelB, and the suffix is the seed plus one. Hand-made levels
    // carry no such suffix, which tells the two sources apart.
    EXPECT_EQ(levels->CurrentLevelInfo()->gameObject()->name(),
              "LevelB(Clone)_3");  // seed 2: value 0.51469 picks the second
    EXPECT_EQ(levels->CurrentLevelInfo()->transform()->parent(), parent);
    EXPECT_EQ(levels->LevelIndex(), 3);
}

TEST_F(LevelManaging, AnEmptyLibraryLogsAndStillRaisesLevelCreated) {
    // The library must be emptied before the first step, because that step already builds a level.
    library->m_Levels.clear();
    int raised = 0;
    engine::Subscription s = levels->OnLevelCreated.Subscribe([&raised] { ++raised; });
    Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(parent->childCount(), 0);
    ASSERT_GE(log.Count(), 1u);
    bool found = false;
    // Other messages may be logged as well, so the entry is searched for by its text and not by
    // its position.
    for (const auto& e : log.Entries()) found |= e.text == "[LEVEL MANAGER] There is no levels to load in LIBRARY";
    EXPECT_TRUE(found);
}

TEST_F(LevelManaging, GeneratedLevelKindsFollowTheirPlace) {
    using T = LevelCreator::LevelType;
    // With ten hand-made levels, k = level - 10 + 1. Level 12 is k = 3 and 15 is k = 6, both
    // MultiplierMax; 14 is k = 5 and 29 is k = 20, both Bonus. Level 24 is k = 15, a multiple of 3
    // and of 5, and shows that Bonus wins.
    const std::pair<int, T> table[] = {{10, T::Default},       {11, T::Default}, {12, T::MultiplierMax}, {14, T::Bonus},
                                       {15, T::MultiplierMax}, {24, T::Bonus},   {29, T::Bonus}};
    for (auto [level, kind] : table) EXPECT_EQ(levels->GeneratedLevelType(level, 10), kind) << level;
}

TEST_F(LevelManaging, KeyLevelsAreTheEvenLevelNumbersFromTwo) {
    Step();
    // IsKeyLevel takes the zero-based level, hence number - 1: level number 2 is passed as 1.
    for (int number : {1, 3, 11}) EXPECT_FALSE(levels->IsKeyLevel(number - 1, false)) << number;
    for (int number : {2, 4, 10, 12}) EXPECT_TRUE(levels->IsKeyLevel(number - 1, false)) << number;
    game->data->level = 1;
    game->data->keyRecovered = true;
    // Saved level 1 is number 2, a key level. With true, a key already recovered rules it out;
    // with false, only the level number decides.
    EXPECT_FALSE(levels->InKeyLevel(true));
    EXPECT_TRUE(levels->InKeyLevel(false));
}

TEST_F(LevelManaging, EndOfRunwayTargetRemapsTheFinishValueBetweenTheBounds) {
    // A level must be built first, as the current level info is null until then.
    Step();
    levels->CurrentLevelInfo()->m_BladeValueMax = 100;
    struct Case {
        int value, skill, nextChest, max;
        float expected;
    };
    // At skill 1 the result runs from 0 to 3, and 70 of 100 lands halfway, at 1.5; a value of 10
    // stays at 0 instead of going below. Skill 2 shifts the range to 1 to 4, so the same 70 gives
    // 1 + 1.5 = 2.5. With an empty range, a value equal to the bound gives the lowest result and a
    // greater one the highest.
    const Case cases[] = {
        {50, 1, 1000, 100, 0.0f}, {70, 1, 1000, 100, 1.5f}, {95, 1, 1000, 100, 3.0f},
        {10, 1, 1000, 100, 0.0f}, {70, 1, 1, 100, 1.0f},  // capped by the next chest
        {70, 2, 1000, 100, 2.5f},                         // both bounds one further per upgrade level
        {1, 1, 1000, 2, 0.0f},    {2, 1, 1000, 2, 3.0f},  // an empty range (a = c = 1): lowest or highest
        {0, 1, 1000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        tool->m_BladeValueInFinishLine = c.value;
        game->data->endLevelDistanceSkill = c.skill;
        // The fixture's chest on every tile makes this count the next chest's index, so 1 caps a
        // result of 1.5 at 1, while 1000 leaves it alone.
        game->data->lastOpenChest = c.nextChest;
        levels->CurrentLevelInfo()->m_BladeValueMax = c.max;
        EXPECT_EQ(levels->GetEndLevelMultiplierIndex(), c.expected) << c.value << " " << c.skill << " " << c.max;
    }
    levels->m_MultiplierIndexIncreaseByLevel = 0.5f;  // 0.5 + 0 and 0.5 + 3 truncate to 0 and 3
    game->data->endLevelDistanceSkill = 2;
    tool->m_BladeValueInFinishLine = 95;
    levels->CurrentLevelInfo()->m_BladeValueMax = 100;
    // Without truncation the upper bound would give 3.5. The chest count is still 1000 from the
    // last case, so the cap plays no part.
    EXPECT_EQ(levels->GetEndLevelMultiplierIndex(), 3.0f);
}

TEST_F(LevelManaging, WinCoinsTruncateTheScaledReward) {
    // The base reward is 100: 1.234 gives 123.4, cut to 123. With the multiplier off, the reached
    // value is ignored, and the ad still doubles the reward to 200.
    const std::tuple<float, bool, bool, int> cases[] = {
        {2.5f, true, false, 250}, {2.5f, true, true, 500},   {1.234f, true, false, 123},
        {1.4f, true, true, 280},  {2.5f, false, false, 100}, {2.5f, false, true, 200},
    };
    for (auto [reached, useMultiplier, withAd, coins] : cases) {
        runway->m_MultiplierReached = reached;
        levels->m_UseEndLevelMultiplier = useMultiplier;
        EXPECT_EQ(levels->GetLevelWinCoins(withAd), coins) << reached << useMultiplier << withAd;
    }
    // The doubled claim uses the interface manager's factor when there is one.
    auto* ui = engine::GameObject::Create("Interface")->AddComponent<InterfaceManager>();
    // The interface manager is created only after the loop, so the rows above use the default
    // factor of 2. Here 100 * 1.5 * 3 = 450, and without the ad the factor is left out, giving
    // 150.
    ui->m_RewardedAdCoinMultiplier = 3;
    runway->m_MultiplierReached = 1.5f;
    levels->m_UseEndLevelMultiplier = true;
    EXPECT_EQ(levels->GetLevelWinCoins(true), 450);
    EXPECT_EQ(levels->GetLevelWinCoins(false), 150);
}

TEST_F(LevelManaging, SkinPricesPastTheTableAreFree) {
    library->m_ShopCharacterSkinPrices = {100, 200};
    EXPECT_EQ(library->GetSkinPrice(SkinType::Character, 1), 200);
    // Two prices cover indices 0 and 1, so 2 is the first one past the end. The cutting object
    // prices are a separate list, not filled here, so even index 0 is past its end.
    EXPECT_EQ(library->GetSkinPrice(SkinType::Character, 2), 0);
    EXPECT_EQ(library->GetSkinPrice(SkinType::CuttingObject, 0), 0);
    // The quotes are the curly characters U+201C and U+201D, not plain ones, and the trailing
    // space is part of the prefix.
    EXPECT_EQ(std::string(Library::SHOP_COINS_PREFIX), "<sprite name=\u201CCoins\u201D> ");
}

}  // namespace
