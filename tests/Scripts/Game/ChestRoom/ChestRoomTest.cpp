// The chest room: the reward of each chest, the keys of a visit across batches and the ad, the
// leave after the ninth chest, and the cursor kept for the next visit.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Coins/CoinManager.h"
#include "Scripts/Game/ChestRoom/ChestButton.h"
#include "Scripts/Game/ChestRoom/ChestRoomController.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using namespace gametest;
using engine::GameObject;

// Three batches of three chests: a visit starts with three keys, and each completed video gives
// three more. OpenAll depends on this being a multiple of three, and the tests that read index 8
// depend on it being nine.
constexpr int kChests = 9;

// Builds the chest room by hand on top of the game scene and plays the player's part in it. A test
// sets the owned skins with Own, calls Open, then taps chests by zero-based index and reads back
// what the widgets show. Payouts are read from the chest's own objects, so a chest that pays the
// record but shows something else makes a test fail.
class ChestRoom : public GameSceneTest {
protected:
    void SetUp() override {
        BuildScene();
        group = GameObject::Create("MainCanvas")->AddComponent<engine::CanvasGroup>();
        ui->m_MainCanvasGroup = group;
        GameObject::Create("Coins")->AddComponent<CoinManager>();
        Step();  // the record is loaded (six tool skins, the first owned), MENU entered
        SetLibrarySkins(6);

        room = GameObject::Create("ChestRoom");
        // The room is inactive while its components are added and their fields filled, so nothing
        // in it wakes half linked. Opening the room through the interface manager is what
        // activates it.
        room->SetActive(false);
        ui->m_CNV_CHESTROOM = room;
        auto child = [](GameObject* parent, const char* name) { return GameObject::Create(name, parent->transform()); };
        controller = room->AddComponent<ChestRoomController>();
        GameObject* keys = child(room, "Keys");
        for (int i = 0; i < 3; ++i) controller->m_Keys.emplace_back(child(keys, "Key"));
        controller->m_KeysContainer = keys;
        GameObject* buttons = child(room, "Buttons");
        controller->m_ButtonsContainer = buttons;
        adButton = child(buttons, "MoreKeys")->AddComponent<Corvane::RewardedAdButton>();
        controller->m_KeyRewardedButton = adButton;
        controller->m_KeyRewardText = child(adButton->gameObject(), "Label")->AddComponent<engine::Text>();
        controller->m_BestRewardImage = child(room, "Skin")->AddComponent<engine::Image>();
        controller->m_BestCurrencyRewardImage = child(room, "Coin")->AddComponent<engine::Image>();
        controller->m_BestCurrencyRewardText = child(room, "Amount")->AddComponent<engine::Text>();
        // The ninth-chest test steps 1.4 s and then 0.2 s to land on either side of this delay, so
        // those two numbers have to move with it.
        controller->m_WaitGoToHomeDelay = 1.5f;
        controller->m_BestCurrencyReward = 1000;
        for (int i = 0; i < kChests; ++i) {
            GameObject* go = child(room, "Chest");
            auto* button = go->AddComponent<engine::Button>();
            auto* chest = go->AddComponent<ChestButton>();
            // Tap goes through this listener, as a player's tap would. A test that calls OpenChest
            // directly skips the button and its interactable flag.
            button->onClick().AddListener([chest] { chest->OpenChest(); });
            chest->m_Locked = child(go, "Locked");
            GameObject* open = child(go, "Unlocked");
            chest->m_Unlocked = open;
            // Both reward containers sit under the unlocked object, but PaidBy reads activeSelf,
            // which is each container's own flag and does not depend on the parent being shown.
            chest->m_CurrencyRewardContainer = child(open, "Currency");
            chest->m_CurrencyRewardText =
                child(chest->m_CurrencyRewardContainer.Get(), "Value")->AddComponent<engine::Text>();
            chest->m_SkinRewardContainer = child(open, "Skin");
            chest->m_BestRewardImage =
                child(chest->m_SkinRewardContainer.Get(), "Picture")->AddComponent<engine::Image>();
            chest->m_BestRewardContainers = {child(go, "Glow")};
            chests.push_back(chest);
        }
        // Two generators are seeded, the engine's and the shared Lehmer one, so that coin sums and
        // draws repeat from run to run.
        engine::Random::InitState(1);
        Corvane::LehmerRandom::GlobalInstance().SetSeed(1);
        ClearStandIns();
    }

    // Replaces the library's tool skins with count new ones. The library's list is emptied before
    // the skins it points at are destroyed. The sprites of earlier calls are kept, so an image
    // still showing one stays valid, and sprites[i] belongs to skin i only until the second call.
    void SetLibrarySkins(int count) {
        library->m_CuttingObjectSkins.clear();
        skins.clear();
        for (int i = 0; i < count; ++i) {
            skins.push_back(engine::ScriptableObject::CreateInstance<Run::CuttingObjectSkinScriptableObject>());
            sprites.push_back(engine::Sprite::Create(&texture, engine::Rect(0, 0, 2, 2)));
            skins.back()->m_ShopSprite = sprites.back().get();
            library->m_CuttingObjectSkins.emplace_back(skins.back().get());
        }
    }
    // Sets which tool skins the record owns, by index. The tests call it before Open, because the
    // room works out its offer from this list: with just index 0 owned it behaves as the first
    // room, with indices 0 and 1 owned as a later one.
    void Own(std::vector<bool> owned) { game->data->CuttingObjectSkinsUnlocked = std::move(owned); }

    // The end-of-level chain's opening, with the three keys it needs.
    void Open() {
        game->data->keyCount = 3;
        ui->OpenChestRoom();
        Step(2);
        // A fatal failure here returns from Open alone; the test body that called it still goes
        // on.
        ASSERT_TRUE(room->activeSelf());
    }
    // The chest index counts from 0, while bestAt and BestAt count from 1.
    void Tap(int chest) { chests[static_cast<std::size_t>(chest)]->GetComponent<engine::Button>()->Press(); }
    // The completed (or declined) extra-keys video.
    void Video(bool completed) { adButton->OnRewardedAdCompleted.Invoke(completed); }

    // What each chest showed it paid, in the order they were opened: a coin sum, or -1 for a skin.
    struct Paid {
        // Stays 0 when the chest showed a skin, so look at skin before reading a sum out of this.
        int coins = 0;
        bool skin = false;
        bool best = false;
    };
    // Reads a chest that has already been opened. The amount is parsed only when the skin
    // container is off, since std::stoi throws on text that does not start with a number.
    Paid PaidBy(int chest) const {
        const ChestButton* c = chests[static_cast<std::size_t>(chest)];
        Paid p;
        p.skin = c->m_SkinRewardContainer->activeSelf();
        if (!p.skin) p.coins = std::stoi(c->m_CurrencyRewardText->text());
        p.best = c->m_BestRewardContainers[0]->activeSelf();
        return p;
    }
    // Opens every chest, buying the second and third batches with a completed video.
    std::vector<Paid> OpenAll() {
        std::vector<Paid> paid;
        for (int i = 0; i < kChests; ++i) {
            // The three keys from Open cover chests 0 to 2. A video is bought before chests 3 and
            // 6, and none after the last one.
            if (i > 0 && i % 3 == 0) Video(true);
            Tap(i);
            // Read straight after the tap, with no frame in between: the reward has to be decided
            // and shown within the click itself.
            paid.push_back(PaidBy(i));
        }
        return paid;
    }
    // Position of the first chest whose glow is on, counted from 1, so a glow on index 2 gives 3.
    // Returns 0 when no chest glowed.
    int BestAt(const std::vector<Paid>& paid) const {
        for (std::size_t i = 0; i < paid.size(); ++i)
            if (paid[i].best) return static_cast<int>(i) + 1;
        return 0;
    }

    engine::CanvasGroup* group = nullptr;
    GameObject* room = nullptr;
    ChestRoomController* controller = nullptr;
    Corvane::RewardedAdButton* adButton = nullptr;
    std::vector<ChestButton*> chests;
    // Declared before the sprites that are cut from it. Members are destroyed in reverse order, so
    // the texture outlives them.
    engine::Texture2D texture;
    // Owns the skins that the library refers to by plain pointer, which is why they live as long
    // as the fixture.
    std::vector<std::unique_ptr<Run::CuttingObjectSkinScriptableObject>> skins;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

// With one skin owned the reward is not left to chance: index 1 comes out of the third chest, and
// the other eight pay one of three coin sums.
TEST_F(ChestRoom, TheFirstRoomGivesTheNextToolSkinAtTheThirdChestAndCoinsElsewhere) {
    Own({true, false, false, false, false, false});
    const int before = game->data->coins;
    Open();
    EXPECT_TRUE(controller->m_BestRewardImage->gameObject()->activeSelf());  // the skin preview
    EXPECT_EQ(controller->m_BestRewardImage->sprite(), sprites[1].get());
    const std::vector<Paid> paid = OpenAll();
    int coins = 0;
    for (int i = 0; i < kChests; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(paid[static_cast<std::size_t>(i)].skin, i == 2);
        EXPECT_EQ(paid[static_cast<std::size_t>(i)].best, i == 2);
        if (i != 2) {
            EXPECT_TRUE(paid[static_cast<std::size_t>(i)].coins == 125 ||
                        paid[static_cast<std::size_t>(i)].coins == 250 ||
                        paid[static_cast<std::size_t>(i)].coins == 500);
            coins += paid[static_cast<std::size_t>(i)].coins;
        }
    }
    // The eight sums read from the chests must equal what the record gained, so the coins are
    // credited at once and not when an animation ends.
    EXPECT_EQ(game->data->coins, before + coins);
    EXPECT_EQ(chests[2]->m_BestRewardImage->sprite(), sprites[1].get());
    EXPECT_TRUE(game->data->CuttingObjectSkinsUnlocked[1]);
    // Winning the skin also selects it; unlocking alone would leave the earlier choice in place.
    EXPECT_EQ(game->data->CurrentSkinCuttingObjectID, 1);
    const auto& events = engine::FakeGameAnalytics::Current().DesignEvents();
    ASSERT_EQ(events.size(), 1u);
    // The skin index is padded to four digits, so index 1 is written 0001.
    EXPECT_EQ(events[0].eventId, "skin_unlock:cuttingobject:0001");
}

// One row of the draw table. The chances are certain or impossible, which makes the outcome
// independent of the seed.
struct ChanceCase {
    const char* name;
    // One chance for each batch of three keys, first batch first.
    std::array<float, 3> chances;
    int bestAt;  // the chest that gets the best reward
};
// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }

class ChestRoomChances : public ChestRoom, public ::testing::WithParamInterface<ChanceCase> {};

// A chance of 1 hits on the first chest of its batch: {0, 1, 0} passes over chests 1 to 3 and
// gives the reward at chest 4. With three zeros no draw succeeds, and the ninth chest gives it
// anyway.
TEST_P(ChestRoomChances, LaterRoomsDrawTheBestRewardByBatchOrGiveItAtTheNinth) {
    Own({true, true, false, false, false, false});  // not the first room
    controller->m_ChanceToGetBestReward = GetParam().chances;
    Open();
    const std::vector<Paid> paid = OpenAll();
    EXPECT_EQ(BestAt(paid), GetParam().bestAt);
    EXPECT_TRUE(paid[static_cast<std::size_t>(GetParam().bestAt - 1)].skin);
    EXPECT_EQ(std::count_if(paid.begin(), paid.end(), [](const Paid& p) { return p.skin; }), 1);  // once per visit
    // Indices 0 and 1 were owned, so the next locked skin is 2.
    EXPECT_TRUE(game->data->CuttingObjectSkinsUnlocked[2]);
}

INSTANTIATE_TEST_SUITE_P(Batches, ChestRoomChances,
                         ::testing::Values(ChanceCase{"FirstBatch", {1, 0, 0}, 1},
                                           ChanceCase{"SecondBatch", {0, 1, 0}, 4},
                                           ChanceCase{"ThirdBatch", {0, 0, 1}, 7},
                                           ChanceCase{"NeverDrawnTheNinth", {0, 0, 0}, 9}));

// Two ways to have no skin to offer, with the same result: the preview shows the coin sum, and the
// chest that would have held the skin pays 1000 coins, glow included.
TEST_F(ChestRoom, WithEveryToolSkinOwnedTheBestRewardIsTheCoinSumWithItsDecorations) {
    struct Case {
        const char* name;
        int librarySkins;
        std::vector<bool> owned;
    };
    const Case cases[] = {
        {"AllOwned", 6, std::vector<bool>(6, true)},
        // The record offers index 2, the library has no skin there.
        {"OfferedIndexPastTheSkins", 2, {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLibrarySkins(c.librarySkins);
        Own(c.owned);
        // No draw can succeed, which fixes the best reward at the ninth chest, index 8 below.
        controller->m_ChanceToGetBestReward = {0, 0, 0};
        Open();
        EXPECT_TRUE(controller->m_BestCurrencyRewardImage->gameObject()->activeSelf());
        EXPECT_EQ(controller->m_BestCurrencyRewardText->text(), "1000");
        EXPECT_FALSE(controller->m_BestRewardImage->gameObject()->activeSelf());
        EXPECT_EQ(controller->GetSpawnCoinType(1000), CoinManager::SpawnCoinType::Huge);
        EXPECT_EQ(controller->GetSpawnCoinType(250), CoinManager::SpawnCoinType::Small);
        const std::vector<Paid> paid = OpenAll();
        EXPECT_EQ(BestAt(paid), 9);
        EXPECT_EQ(paid[8].coins, 1000);
        EXPECT_FALSE(paid[8].skin);
        // Paying the sum must leave the unlock list as it was.
        EXPECT_EQ(game->data->CuttingObjectSkinsUnlocked, c.owned);
        // Closed by hand, ahead of the delayed leave that the ninth chest starts, so the next row
        // opens a fresh room.
        ui->CloseChestRoom();
        Step(3);
    }
}

// Follows one whole visit: three keys spent, a tap without a key, a declined video, two completed
// ones, then the delayed leave.
TEST_F(ChestRoom, AVisitSpendsThreeKeysABatchBuysMoreWithTheVideoAndLeavesAfterTheNinth) {
    Own({true, true, false, false, false, false});
    Open();
    GameObject* keys = controller->m_KeysContainer.Get();
    GameObject* buttons = controller->m_ButtonsContainer.Get();
    EXPECT_TRUE(keys->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    // Remembered here because the end of the test compares it with the cursor stored in the
    // record.
    const int offered = controller->m_BestRewardIndex;
    EXPECT_EQ(offered, 2);

    for (int i = 0; i < 3; ++i) {
        Tap(i);
        // After taps 0, 1 and 2 the count is 2, 1 and 0, and the visible key icons must follow it.
        EXPECT_EQ(Keys::Count(), 2 - i);
        const auto shown = std::count_if(controller->m_Keys.begin(), controller->m_Keys.end(),
                                         [](const auto& k) { return k->activeSelf(); });
        EXPECT_EQ(shown, 2 - i);
    }
    // The last key of a batch swaps the key row for the buttons that offer the video.
    EXPECT_FALSE(keys->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());

    // No key: a tap does nothing.
    Tap(3);
    EXPECT_FALSE(chests[3]->IsOpened());
    EXPECT_TRUE(chests[3]->m_Locked->activeSelf());

    // A declined video gives the clicks back, and nothing else.
    group->SetInteractable(false);
    Video(false);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(Keys::Count(), 0);
    EXPECT_TRUE(buttons->activeSelf());

    for (int batch = 1; batch <= 2; ++batch) {
        // Sets the state in which clicks are blocked, so the check after the video proves that the
        // callback unblocked them.
        group->SetInteractable(false);
        Video(true);
        EXPECT_TRUE(group->interactable());
        EXPECT_EQ(Keys::Count(), 3);
        // The batch counter starts from 0 with the keys of the opening, so the first video makes
        // it 1 and the second 2.
        EXPECT_EQ(controller->m_CurrentKeyBatch, batch);
        EXPECT_TRUE(keys->activeSelf());
        EXPECT_FALSE(buttons->activeSelf());
        // Batch 1 opens chests 3 to 5 and batch 2 opens 6 to 8.
        for (int i = 0; i < 3; ++i) Tap(batch * 3 + i);
    }
    EXPECT_EQ(controller->m_ChestUnlockedCount, 9);
    EXPECT_FALSE(buttons->activeSelf());  // the ninth leaves by itself: no buttons

    // The leave waits in real time, whatever the game's time scale.
    engine::Time::SetTimeScale(0.0f);
    Step(static_cast<int>(1.4f / kFrame));
    EXPECT_EQ(states->currentState, State::CHEST_ROOM);
    Step(static_cast<int>(0.2f / kFrame));
    engine::Time::SetTimeScale(1.0f);
    // The open flag drops when the delay ends; the state change and the hiding of the room are
    // checked a few frames later.
    EXPECT_FALSE(ui->m_ChestRoomOpen);
    Step(3);
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_FALSE(room->activeSelf());
    // Leaving stores the offered skin as the next visit's starting point.
    EXPECT_EQ(game->data->m_ChestRoomCuttingObjectSkinIndex, offered);
}

// Repeats the opening in three ways: through the button, by a direct call in the same frame, and
// by a direct call five frames later. One key, one payout and one counted chest must remain.
TEST_F(ChestRoom, AChestOpensOncePerVisitWhateverTheTaps) {
    Own({true, true, false, false, false, false});
    Open();
    const int before = game->data->coins;
    Tap(0);
    // Had this chest given the skin, coins would be 0 and the balance check below would still
    // hold.
    const int paid = PaidBy(0).coins;
    Tap(0);
    chests[0]->OpenChest();  // a tap that reaches it while its unlock tween plays
    Step(5);
    chests[0]->OpenChest();
    EXPECT_EQ(Keys::Count(), 2);
    EXPECT_EQ(game->data->coins, before + paid);
    EXPECT_FALSE(chests[0]->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(controller->m_ChestUnlockedCount, 1);

    // The next visit closes it again.
    ui->CloseChestRoom();
    Step(3);
    // Open also sets the key count back to three, so the second visit starts as the first one did.
    Open();
    EXPECT_FALSE(chests[0]->IsOpened());
    EXPECT_TRUE(chests[0]->m_Locked->activeSelf());
    EXPECT_FALSE(chests[0]->m_Unlocked->activeSelf());
    EXPECT_TRUE(chests[0]->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(controller->m_ChestUnlockedCount, 0);
}

}  // namespace
