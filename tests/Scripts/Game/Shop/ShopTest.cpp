// The skin shop: the buy button's price and looks, buying (at once, through the slowing pick,
// with too few coins, closed, paused or quit in the middle), equipping, the analytics it sends,
// the menu's shop button and its dot.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Shop/NotifyDot.h"
#include "Scripts/Game/Shop/ShopController.h"
#include "Scripts/Game/Shop/ShopUI.h"
#include "Scripts/Game/Shop/SkinSelector.h"
#include "Scripts/Game/Shop/SkinUnlockButton.h"
#include "Scripts/Game/Shop/Tab.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using namespace gametest;
using engine::GameObject;
using Run::SkinType;

// Builds a small skin shop on top of the game scene, with two tabs, six cells shared by both and a
// buy button, and checks what visits to it do to the saved record. The record is the shared state:
// tests set coins and owned lists in it, open the shop, press buttons, and then read the record,
// the looks and the recorded events. Buying with several cells locked starts a pick that runs over
// frames and locks the shop; the purchase is made when the pick ends, by itself or through Close.
constexpr int kCells = 6;

class Shop : public GameSceneTest {
protected:
    void SetUp() override {
        BuildScene();
        for (int i = 0; i < kCells; ++i) {
            // The fixture keeps ownership of the skins through its two vectors; the library is
            // given plain pointers to them.
            characterSkins.push_back(engine::ScriptableObject::CreateInstance<Run::CharacterSkinScriptableObject>());
            toolSkins.push_back(engine::ScriptableObject::CreateInstance<Run::CuttingObjectSkinScriptableObject>());
            library->m_CharacterSkins.emplace_back(characterSkins.back().get());
            library->m_CuttingObjectSkins.emplace_back(toolSkins.back().get());
        }
        // The price is looked up by how many skins are owned, not by which: one owned gives entry
        // 1, 200 coins; two give 400; three are past the end, where nothing is for sale.
        library->m_ShopCharacterSkinPrices = {100, 200, 400};
        library->m_ShopCoinsRewarded = 150;
        group = ui->gameObject()->AddComponent<engine::CanvasGroup>();
        // The shop makes this group non-interactable while a pick runs, which the tests use to see
        // that the rest of the interface is blocked.
        ui->m_MainCanvasGroup = group;
        Step();  // Starts: the record is loaded, MENU entered

        screen = GameObject::Create("Shop");
        // Inactive while it is put together, so the shop's components wake on the first Open with
        // their fields filled in.
        screen->SetActive(false);
        shop = screen->AddComponent<ShopUI>();
        // The tests count on these values: the pick must still run after 20 frames and be over
        // within 200.
        shop->m_UnlockRandomDuration = 1.0f;
        shop->m_UnlockRandomDefaultOffset = 0.1f;
        // The order matters: ToolTab takes the second entry.
        for (SkinType kind : {SkinType::Character, SkinType::CuttingObject}) {
            Tab* tab = GameObject::Create("Tab", screen->transform())->AddComponent<Tab>();
            tab->m_SkinType = kind;
            tab->m_VisualOn = GameObject::Create("On", tab->transform());
            tab->m_VisualOff = GameObject::Create("Off", tab->transform());
            shop->m_Tabs.emplace_back(tab);
        }
        for (int i = 0; i < kCells; ++i) {
            auto* cell = GameObject::Create("Cell", screen->transform())->AddComponent<SkinSelector>();
            cell->m_LockedObject = GameObject::Create("Locked", cell->transform());
            cell->m_UnlockedObject = GameObject::Create("Unlocked", cell->transform());
            cell->m_SelectedObject = GameObject::Create("Selected", cell->transform());
            shop->m_SkinSelectors.emplace_back(cell);
        }
        buy = GameObject::Create("Buy", screen->transform())->AddComponent<SkinUnlockButton>();
        buy->m_VisualOn = GameObject::Create("On", buy->transform());
        buy->m_VisualOff = GameObject::Create("Off", buy->transform());
        buy->m_PriceText = GameObject::Create("Price", buy->transform())->AddComponent<engine::Text>();
        shop->m_SkinUnlockButton = buy;
        giftLabel = GameObject::Create("Gift", screen->transform())->AddComponent<engine::Text>();
        shop->m_CoinsRewardedTexts.emplace_back(giftLabel);
        // Stands outside the shop screen, so it can show while the shop is closed.
        dot = GameObject::Create("Dot")->AddComponent<NotifyDot>();
        dot->m_Image = dot->gameObject()->AddComponent<engine::Image>();
        shop->m_NotifyDot = dot;
        Step();
    }

    Data& Record() { return *game->data; }
    // Replaces the whole list, so skins owned from an earlier call are gone unless named again.
    void Own(std::vector<bool>& list, std::initializer_list<int> owned) {
        list.assign(kCells, false);
        for (int i : owned) list[static_cast<std::size_t>(i)] = true;
    }
    void Open() {
        game->InShop();
        screen->SetActive(true);
    }
    // The screen goes first, then the state, so a pick still running is ended before the menu is
    // entered.
    void Close() {
        screen->SetActive(false);
        game->InMenu();
    }
    SkinSelector* Cell(int i) const { return shop->m_SkinSelectors[static_cast<std::size_t>(i)].Get(); }
    Tab* ToolTab() const { return shop->m_Tabs[1].Get(); }
    // Both conditions are needed: two visuals shown at once would not count as on.
    bool BuyLookOn() const { return buy->m_VisualOn->activeSelf() && !buy->m_VisualOff->activeSelf(); }
    std::vector<std::string> DesignEvents(const std::string& prefix) const {
        std::vector<std::string> ids;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        for (const auto& e : engine::FakeGameAnalytics::Current().DesignEvents())
            if (e.eventId.rfind(prefix, 0) == 0) ids.push_back(e.eventId);
        return ids;
    }
    int Plays(AudioEvents sound) const {
        const auto& plays = Corvane::AudioManager::RecordedCalls().plays;
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [&](const auto& p) { return p.audioEvent == static_cast<int>(sound); }));
    }

    std::vector<std::unique_ptr<Run::CharacterSkinScriptableObject>> characterSkins;
    std::vector<std::unique_ptr<Run::CuttingObjectSkinScriptableObject>> toolSkins;
    engine::CanvasGroup* group = nullptr;
    GameObject* screen = nullptr;
    ShopUI* shop = nullptr;
    SkinUnlockButton* buy = nullptr;
    engine::Text* giftLabel = nullptr;
    NotifyDot* dot = nullptr;
};

// lookOn tells whether anything is for sale; where it is false the price text is expected to show
// 0.
struct PriceCase {
    const char* name;
    std::vector<int> owned;
    int coins;
    bool toolTab;
    bool lookOn;
    int price;
    bool red;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

TEST_F(Shop, ThePriceAndLooksFollowTheOwnedCount) {
    const PriceCase cases[] = {
        {"one owned: the second entry", {0}, 500, false, true, 200, false},
        {"two owned", {0, 3}, 500, false, true, 400, false},
        {"too few coins: red", {0}, 150, false, true, 200, true},
        {"past the table: not for sale", {0, 1, 2}, 5000, false, false, 0, false},
        {"all owned", {0, 1, 2, 3, 4, 5}, 5000, false, false, 0, false},
        {"the tool tab is not for sale", {0}, 5000, true, false, 0, false},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // A reference, so the writes below go into the record and the later comparison sees any
        // change the shop makes.
        std::vector<bool>& list = c.toolTab ? Record().CuttingObjectSkinsUnlocked : Record().CharacterSkinsUnlocked;
        list.assign(kCells, false);
        for (int i : c.owned) list[static_cast<std::size_t>(i)] = true;
        Record().coins = c.coins;
        Open();
        // A visit begins on the character tab, so the tool case has to switch after opening.
        if (c.toolTab) ToolTab()->ButtonSelected();
        EXPECT_EQ(BuyLookOn(), c.lookOn);
        EXPECT_EQ(buy->m_PriceText->text(), std::string(Run::Library::SHOP_COINS_PREFIX) + std::to_string(c.price));
        EXPECT_EQ(buy->m_PriceText->color(), c.red ? engine::Color::red : engine::Color::white);
        // Nothing is for sale where the look is off: a tap leaves the purse and the list alone.
        if (!c.lookOn) {
            // A copy, since list itself would change along with the record.
            const std::vector<bool> before = list;
            shop->UnlockRandomSkin();
            EXPECT_FALSE(shop->Locked());
            EXPECT_EQ(Record().coins, c.coins);
            EXPECT_EQ(list, before);
        }
        Close();
        Step();
    }
    EXPECT_EQ(giftLabel->text(), std::string(Run::Library::SHOP_COINS_PREFIX) + "+150");
}

TEST_F(Shop, TheLastLockedCellIsBoughtAtOnce) {
    // Five owned needs a sixth price: entry 5 is 500, which leaves 100 of the 600 coins. With a
    // single locked cell there is nothing to pick from, so the purchase is complete when the call
    // returns.
    library->m_ShopCharacterSkinPrices = {100, 200, 400, 400, 400, 500};
    Own(Record().CharacterSkinsUnlocked, {0, 1, 2, 3, 4});
    Record().coins = 600;
    Open();
    shop->UnlockRandomSkin();
    EXPECT_FALSE(shop->Locked());
    EXPECT_EQ(Record().coins, 100);
    EXPECT_EQ(Coins::Balance(), 100);
    EXPECT_TRUE(Record().CharacterSkinsUnlocked[5]);
    EXPECT_EQ(Record().CurrentSkinCharacterID, 5);  // equipped
    EXPECT_TRUE(Cell(5)->IsSelected());
    EXPECT_EQ(DesignEvents("skin_unlock:"), std::vector<std::string>{"skin_unlock:character:0005"});
    EXPECT_FALSE(BuyLookOn());  // nothing left
    EXPECT_TRUE(group->interactable());
}

TEST_F(Shop, SeveralLockedCellsRunTheSlowingPickAndTheLastHighlightIsBought) {
    Own(Record().CharacterSkinsUnlocked, {0});
    Record().coins = 1000;
    Open();
    shop->UnlockRandomSkin();
    ASSERT_TRUE(shop->Locked());
    EXPECT_FALSE(group->interactable());
    std::vector<SkinSelector*> highlights;
    std::vector<int> gaps;
    int frame = 0, last = 0;
    // The cap turns a pick that does not end into a failed assertion after the loop instead of a
    // hang.
    while (shop->Locked() && frame < 200) {
        SkinSelector* before = shop->PickedCell();
        Step();
        ++frame;
        // The frame that ends the pick is left out, so the last entry in highlights is the last
        // cell seen while it was still running.
        if (shop->Locked()) {
            EXPECT_EQ(Record().coins, 1000);  // nothing spent while the pick runs
            if (shop->PickedCell() != before) {
                highlights.push_back(shop->PickedCell());
                gaps.push_back(frame - last);
                last = frame;
                EXPECT_FALSE(shop->PickedCell()->IsUnlocked());
                EXPECT_NE(shop->PickedCell(), before);  // never the same cell twice in a row
            }
        }
    }
    ASSERT_FALSE(shop->Locked());
    ASSERT_GE(highlights.size(), 3u);
    // gaps[0] is counted from the start of the pick and not from a highlight, so gaps[1] is the
    // first true distance between two; having at least three entries makes the last gap a
    // different one.
    EXPECT_GT(gaps.back(), gaps[1]);  // it slows down
    const SkinSelector* bought = highlights.back();
    const int index = bought->SkinIndex();
    EXPECT_EQ(Record().coins, 800);  // the price once
    EXPECT_TRUE(Record().CharacterSkinsUnlocked[static_cast<std::size_t>(index)]);
    EXPECT_EQ(std::count(Record().CharacterSkinsUnlocked.begin(), Record().CharacterSkinsUnlocked.end(), true), 2);
    EXPECT_EQ(Record().CurrentSkinCharacterID, index);
    EXPECT_EQ(DesignEvents("skin_unlock:"),
              std::vector<std::string>{ShopUI::SkinEventName("skin_unlock:", SkinType::Character, index)});
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(Plays(AudioEvents::ChestRoom_BestReward), 1);
    // The next skin's price.
    EXPECT_EQ(buy->m_PriceText->text(), std::string(Run::Library::SHOP_COINS_PREFIX) + "400");
}

TEST_F(Shop, TooFewCoinsOnlyClick) {
    Own(Record().CharacterSkinsUnlocked, {0});
    // One coin short of the 200 for the second skin.
    Record().coins = 199;
    Open();
    // Clears what opening the shop may have recorded, so the counts below belong to the tap.
    Corvane::AudioManager::RecordedCalls() = {};
    engine::Haptics::ClearCalls();
    shop->UnlockRandomSkin();
    Step(100);
    EXPECT_FALSE(shop->Locked());
    EXPECT_EQ(Record().coins, 199);
    EXPECT_EQ(std::count(Record().CharacterSkinsUnlocked.begin(), Record().CharacterSkinsUnlocked.end(), true), 1);
    EXPECT_EQ(Plays(AudioEvents::Button_Open), 1);
    EXPECT_TRUE(OneShotHaptics().empty());
    EXPECT_EQ(buy->m_PriceText->color(), engine::Color::red);
    EXPECT_TRUE(DesignEvents("skin_unlock:").empty());
}

TEST_F(Shop, ClosingMidPickBuysTheHighlightedCellAtOnce) {
    Own(Record().CharacterSkinsUnlocked, {0});
    Record().coins = 1000;
    Open();
    shop->UnlockRandomSkin();
    Step(20);
    ASSERT_TRUE(shop->Locked());
    const SkinSelector* shown = shop->PickedCell();
    ASSERT_NE(shown, nullptr);
    const int index = shown->SkinIndex();
    // Closing finishes the purchase within the call: 200 coins go for the cell that was
    // highlighted, with no frame stepped before the checks.
    Close();
    EXPECT_FALSE(shop->Locked());
    EXPECT_EQ(Record().coins, 800);
    EXPECT_TRUE(Record().CharacterSkinsUnlocked[static_cast<std::size_t>(index)]);
    EXPECT_EQ(DesignEvents("skin_unlock:").size(), 1u);
    EXPECT_TRUE(group->interactable());
    Step(100);  // and nothing more once closed
    EXPECT_EQ(Record().coins, 800);
    EXPECT_EQ(DesignEvents("skin_unlock:").size(), 1u);
    // The buy button works on the next visit.
    Open();
    // Two skins are owned now, so the next costs 400; the 800 left cover it, and four locked cells
    // are enough for a pick.
    shop->UnlockRandomSkin();
    EXPECT_TRUE(shop->Locked());
}

TEST_F(Shop, APauseOrQuitMidPickLeavesTheRecordAsItWas) {
    Own(Record().CharacterSkinsUnlocked, {0});
    Record().coins = 1000;
    Open();
    shop->UnlockRandomSkin();
    Step(20);
    ASSERT_TRUE(shop->Locked());
    // What a pause stores now.
    EXPECT_EQ(Record().coins, 1000);
    EXPECT_EQ(std::count(Record().CharacterSkinsUnlocked.begin(), Record().CharacterSkinsUnlocked.end(), true), 1);
    // A quit ends the pick with neither, also through the teardown that follows.
    shop->OnApplicationQuit();
    // Hiding the screen alone would buy the highlighted cell, as in the test before; after the
    // quit it must not.
    screen->SetActive(false);
    EXPECT_EQ(Record().coins, 1000);
    EXPECT_EQ(std::count(Record().CharacterSkinsUnlocked.begin(), Record().CharacterSkinsUnlocked.end(), true), 1);
    EXPECT_TRUE(DesignEvents("skin_unlock:").empty());
}

TEST_F(Shop, EquippingAndLeavingReportOnlyTheKindsThatChanged) {
    Own(Record().CharacterSkinsUnlocked, {0, 3});
    Own(Record().CuttingObjectSkinsUnlocked, {0, 2});
    Open();
    Cell(2)->RealSelected();  // locked: a look only
    EXPECT_EQ(Record().CurrentSkinCharacterID, 0);
    EXPECT_TRUE(Cell(2)->IsSelected());
    Cell(3)->RealSelected();
    EXPECT_EQ(Record().CurrentSkinCharacterID, 3);
    EXPECT_FALSE(Cell(2)->IsSelected());  // one selected cell at a time
    Close();
    // The choice is reported on leaving, once, with the final skin; looking at the locked cell 2
    // leaves no event.
    EXPECT_EQ(DesignEvents("skin_choice:"), std::vector<std::string>{"skin_choice:character:0003"});

    engine::FakeGameAnalytics::Current().ClearEvents();
    Open();
    Close();
    EXPECT_TRUE(DesignEvents("skin_choice:").empty());

    Open();
    ToolTab()->ButtonSelected();
    // The same cell that was locked on the character tab: cells are shared, and here it stands for
    // tool skin 2, which is owned.
    Cell(2)->RealSelected();
    EXPECT_EQ(Record().CurrentSkinCuttingObjectID, 2);
    EXPECT_EQ(Record().CurrentSkinCharacterID, 3);
    Close();
    EXPECT_EQ(DesignEvents("skin_choice:"), std::vector<std::string>{"skin_choice:cuttingobject:0002"});
}

TEST_F(Shop, TheFirstVisitIsReportedOnceEver) {
    // The level index is what the event is expected to carry as its score.
    Record().level = 4;
    Open();
    Close();
    Open();
    Close();
    const auto& events = engine::FakeGameAnalytics::Current().ProgressionEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, Corvane::GAProgressionStatus::Complete);
    EXPECT_EQ(events[0].progression, std::vector<std::string>{"shop_first_access"});
    EXPECT_EQ(events[0].score, 4);
    EXPECT_FALSE(Record().IsShopFirstAccess);
    engine::FakeGameAnalytics::Current().ClearEvents();
}

TEST_F(Shop, TheUnlockListGrowsToOneEntryPerSkinFirstOwned) {
    // An empty list grows to six entries with the first one owned; a short list keeps its two and
    // is filled up with false.
    Record().CharacterSkinsUnlocked.clear();
    Record().CuttingObjectSkinsUnlocked = {true, true};
    Open();
    EXPECT_EQ(Record().CharacterSkinsUnlocked, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(Record().CuttingObjectSkinsUnlocked, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(&shop->m_Tabs[0]->_SkinsData(), &Record().CharacterSkinsUnlocked);  // the record's own list
}

TEST_F(Shop, TheShopButtonShowsFromLevelTwoAndItsDotWhenASkinIsAffordable) {
    auto* button = GameObject::Create("ShopButton");
    auto* controller = button->AddComponent<ShopController>();
    controller->m_Canvas = button->AddComponent<engine::Canvas>();
    Step();
    for (int index : {0, 1, 5}) {
        Record().level = index;
        game->InMenu();
        // The index counts from 0, so index 0 is level 1 with no button and index 1 is level 2,
        // the first with one.
        EXPECT_EQ(controller->m_Canvas->enabled(), index + 1 >= 2) << "level index " << index;
    }

    Own(Record().CharacterSkinsUnlocked, {0});
    Own(Record().CuttingObjectSkinsUnlocked, {0});
    // The dot follows the balance at once: 199 is below the 200 for the second skin, 200 is
    // enough.
    Coins::SetCoins(199);
    EXPECT_FALSE(dot->Shown());
    Coins::SetCoins(200);
    EXPECT_TRUE(dot->Shown());
    // Counted by owned entries: the third skin costs 400.
    Own(Record().CharacterSkinsUnlocked, {0, 4});
    // Own changes the record without telling the dot, so a menu entry is used to bring it up to
    // date.
    game->InMenu();
    EXPECT_FALSE(dot->Shown());
    // Past the price table nothing is for sale, whatever the balance.
    Own(Record().CharacterSkinsUnlocked, {0, 1, 2});
    Coins::SetCoins(100000);
    EXPECT_FALSE(dot->Shown());
}

}  // namespace
