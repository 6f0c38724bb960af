/*
 * Runs the shop screen: opening it fills tabs, cells, previews and the price, and buying draws a
 * random locked cell and pays for it. UnlockRandomSkin checks the balance, sets m_Lock and
 * m_PendingPrice and starts the pick; UnlockSkin charges, grants, selects the cell and releases
 * the lock. m_PickCurrent names the candidate cell while a pick runs, so closing the screen can
 * finish the purchase and quitting can drop it. The price is counted from the cells, so
 * SetUpSkinSelectors must run before the unlock button is updated.
 */
#include "Scripts/Game/Shop/ShopUI.h"

#include <cstdio>

#include "Corvane/Modules/Core/CollectionExtensions.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Shop/ShopFeedback.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "Scripts/Run/Skins/EquippedSkins.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

void ShopUI::VisitFields(engine::FieldVisitor& v) {
    v("m_UnlockRandomDuration", m_UnlockRandomDuration);
    v("m_UnlockRandomDefaultOffset", m_UnlockRandomDefaultOffset);
    v("m_UnlockRandomOffsetCurve", m_UnlockRandomOffsetCurve);
    v("m_CoinsRewardedAdButton", m_CoinsRewardedAdButton);
    v("m_SkinUnlockButton", m_SkinUnlockButton);
    v("m_CoinsRewardedTexts", m_CoinsRewardedTexts);
    v("m_Tabs", m_Tabs);
    v("m_SkinSelectors", m_SkinSelectors);
    v("m_NotifyDot", m_NotifyDot);
}

// Pads the id to at least four digits: the prefix "skin_unlock:", Character and id 7 give
// "skin_unlock:character:0007". The 16-byte buffer holds any 32-bit int with its sign.
std::string ShopUI::SkinEventName(std::string_view prefix, SkinType kind, int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", id);
    return std::string(prefix) + (kind == SkinType::Character ? "character:" : "cuttingobject:") + digits;
}

void ShopUI::Awake() {
    m_CharacterSkinUpdated =
        GameManager::OnCharacterSkinUpdated.Subscribe([this] { GameManager_OnSkinUpdated(); }, this);
    m_CuttingObjectSkinUpdated =
        GameManager::OnCuttingObjectSkinUpdated.Subscribe([this] { GameManager_OnSkinUpdated(); }, this);
}

void ShopUI::OnDestroy() {
    m_CharacterSkinUpdated.Reset();
    m_CuttingObjectSkinUpdated.Reset();
}

// A cheat changed the owned or equipped skins: the open shop shows them anew. A hidden shop
// shows them when it next opens.
void ShopUI::GameManager_OnSkinUpdated() {
    if (isActiveAndEnabled()) Initialization();
}

void ShopUI::OnEnable() {
    if (Corvane::RewardedAdButton* gift = m_CoinsRewardedAdButton.Get()) {
        // The button listened to is kept apart from the field, so OnDisable removes the listener
        // from the same object even if the field has changed since.
        m_GiftListened = gift;
        m_GiftListener = gift->OnRewardedAdCompleted.AddListener(
            [this](bool rewarded) { BaseRewardedAd_onAfterClose(rewarded); }, this);
    }
    m_TabSubscriptions.clear();
    for (const auto& handle : m_Tabs)
        if (Tab* tab = handle.Get())
            m_TabSubscriptions.push_back(
                tab->OnButtonSelected.Subscribe([this](Tab* selected) { Tab_OnButtonSelected(selected); }, this));
    Initialization();
    if (Data* data = Run::SavedRecord(); data && data->IsShopFirstAccess) {
        data->IsShopFirstAccess = false;
        Corvane::GameAnalytics::NewProgressionEvent(Corvane::GAProgressionStatus::Complete,
                                                    ANALYTICS_SHOP_FIRST_ACCESS_NAME, data->level);
    }
}

void ShopUI::OnApplicationQuit() {
    // The record is stored as it was before the pick: nothing is spent, nothing granted.
    if (m_PickCurrent.Get()) {
        StopCoroutine(m_SkinUnlockCoroutine);
        // Clearing the pick here also keeps a later OnDisable from buying the cell.
        m_PickCurrent = {};
        m_Lock = false;
    }
}

void ShopUI::OnDisable() {
    // Closing mid-pick buys the highlighted cell now.
    if (SkinSelector* picked = m_PickCurrent.Get()) {
        // StopPick clears m_PickCurrent, so the pointer was taken first; m_Lock is still set, so
        // UnlockSkin charges the pending price.
        StopPick();
        UnlockSkin(picked);
    }
    if (SkinRecorderManager* recorder = SkinRecorderManager::Instance()) recorder->Hide();
    if (Corvane::RewardedAdButton* gift = m_GiftListened.Get())
        gift->OnRewardedAdCompleted.RemoveListener(m_GiftListener);
    m_GiftListened = {};
    m_TabSubscriptions.clear();
    if (const Data* data = Run::SavedRecord()) {
        // Only a skin that differs from the one noted in Initialization is reported. This runs
        // after the purchase above, so a change of skin made by that purchase counts too.
        if (m_EnterCharacterSkinID != data->CurrentSkinCharacterID)
            Corvane::GameAnalytics::NewDesignEvent(
                SkinEventName("skin_choice:", SkinType::Character, data->CurrentSkinCharacterID), 0.0f);
        if (m_EnterCuttingObjectSkinID != data->CurrentSkinCuttingObjectID)
            Corvane::GameAnalytics::NewDesignEvent(
                SkinEventName("skin_choice:", SkinType::CuttingObject, data->CurrentSkinCuttingObjectID), 0.0f);
    }
}

void ShopUI::Initialization() {
    if (SkinRecorderManager* recorder = SkinRecorderManager::Instance()) {
        recorder->Show();
        if (auto* character = recorder->ShopCharacterSkin())
            character->InitializeCharacterSkin(Run::EquippedCharacterSkin());
        if (auto* tool = recorder->ShopCuttingObjectSkin())
            tool->InitializeCuttingObjectSkin(Run::EquippedCuttingObjectSkin());
    }
    const Run::Library* library = Run::Library::Instance();
    const std::string gift =
        std::string(Run::Library::SHOP_COINS_PREFIX) + "+" + std::to_string(library ? library->m_ShopCoinsRewarded : 0);
    for (const auto& handle : m_CoinsRewardedTexts)
        if (engine::Text* text = handle.Get()) text->SetText(gift);
    for (const auto& handle : m_Tabs)
        if (Tab* tab = handle.Get()) tab->Initialization();
    // Every opening starts on the first tab. An empty list leaves no current tab, and then the
    // cells are not set up and the price is 0.
    m_CurrentTab = m_Tabs.empty() ? engine::Handle<Tab>() : m_Tabs.front();
    if (Tab* tab = m_CurrentTab.Get()) {
        tab->ActiveVisual(true);
        if (SkinRecorderManager* recorder = SkinRecorderManager::Instance())
            recorder->StartTransition(tab->GetSkinType(), true);
    }
    SetUpSkinSelectors();
    UpdateUnlockSkinButton();
    if (const Data* data = Run::SavedRecord()) {
        // This baseline is also renewed when GameManager_OnSkinUpdated reruns the setup, so a skin
        // change before that is not reported at closing.
        m_EnterCharacterSkinID = data->CurrentSkinCharacterID;
        m_EnterCuttingObjectSkinID = data->CurrentSkinCuttingObjectID;
    }
}

void ShopUI::SetUpSkinSelectors() {
    Tab* tab = m_CurrentTab.Get();
    if (!tab) return;
    const Data* data = Run::SavedRecord();
    const SkinType kind = tab->GetSkinType();
    const int equipped = !data                         ? 0
                         : kind == SkinType::Character ? data->CurrentSkinCharacterID
                                                       : data->CurrentSkinCuttingObjectID;
    const auto& skins = tab->_SkinScriptableObjects();
    const std::vector<bool>& owned = tab->_SkinsData();
    for (std::size_t i = 0; i < m_SkinSelectors.size(); ++i) {
        SkinSelector* cell = m_SkinSelectors[i].Get();
        if (!cell) continue;
        Run::SkinScriptableObject* skin = i < skins.size() ? skins[i].Get() : nullptr;
        // A cell past the kind's skins has nothing to show or sell.
        cell->gameObject()->SetActive(skin != nullptr);
        // The owned list may be shorter than the list of skins: an index past its end counts as
        // locked.
        cell->Initialization(kind, static_cast<int>(i), skin, i < owned.size() && owned[i],
                             static_cast<int>(i) == equipped);
    }
}

void ShopUI::Tab_OnButtonSelected(Tab* newTab) {
    if (!newTab) return;
    SkinRecorderManager* recorder = SkinRecorderManager::Instance();
    // The tab being left gets its preview put back to the equipped skin, so a skin only looked at
    // there does not stay on show.
    if (const Tab* left = m_CurrentTab.Get(); left && recorder) {
        if (left->GetSkinType() == SkinType::Character) {
            if (auto* character = recorder->ShopCharacterSkin())
                character->InitializeCharacterSkin(Run::EquippedCharacterSkin());
        } else if (auto* tool = recorder->ShopCuttingObjectSkin()) {
            tool->InitializeCuttingObjectSkin(Run::EquippedCuttingObjectSkin());
        }
    }
    for (const auto& handle : m_Tabs)
        if (Tab* tab = handle.Get()) tab->ActiveVisual(tab == newTab);
    m_CurrentTab = newTab;
    SetUpSkinSelectors();
    UpdateUnlockSkinButton();
    if (recorder) recorder->StartTransition(newTab->GetSkinType(), false);
}

std::vector<SkinSelector*> ShopUI::ComputeSkinLocked() const {
    std::vector<SkinSelector*> locked;
    for (const auto& handle : m_SkinSelectors)
        if (SkinSelector* cell = handle.Get(); cell && cell->Skin() && !cell->IsUnlocked()) locked.push_back(cell);
    return locked;
}

int ShopUI::UnlockedCellCount() const {
    int count = 0;
    for (const auto& handle : m_SkinSelectors)
        if (const SkinSelector* cell = handle.Get(); cell && cell->Skin() && cell->IsUnlocked()) ++count;
    return count;
}

int ShopUI::CurrentPrice() const {
    const Run::Library* library = Run::Library::Instance();
    const Tab* tab = m_CurrentTab.Get();
    // The owned count is the price index: three unlocked cells pass 3 to GetSkinPrice. Without a
    // library or a tab the price is 0, which callers treat as not for sale.
    return library && tab ? library->GetSkinPrice(tab->GetSkinType(), UnlockedCellCount()) : 0;
}

void ShopUI::UpdateUnlockSkinButton() {
    SkinUnlockButton* button = m_SkinUnlockButton.Get();
    if (!button) return;
    const int price = CurrentPrice();
    button->ChangeButtonAspect(!ComputeSkinLocked().empty() && price != 0);
    button->ChangePriceAspect(price);
}

// A selector that is not listed also gives 0, the same answer as for the first cell.
int ShopUI::GetIndexInSkinSelectors(const SkinSelector* skinSelector) const {
    for (std::size_t i = 0; i < m_SkinSelectors.size(); ++i)
        if (m_SkinSelectors[i].Get() == skinSelector) return static_cast<int>(i);
    return 0;
}

// Lists positions in skinSelectors, not cell indices, and leaves out the current cell so a refill
// cannot pick it twice in a row: with four locked cells and the current one at position 1, it
// shuffles 0, 2 and 3.
std::vector<int> ShopUI::CreateRandomIndexList(const std::vector<SkinSelector*>& skinSelectors,
                                               const SkinSelector* currentSkinSelector) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < skinSelectors.size(); ++i)
        if (skinSelectors[i] != currentSkinSelector) positions.push_back(static_cast<int>(i));
    Corvane::CollectionExtensions::Shuffle(positions);
    return positions;
}

void ShopUI::BlockInput(bool blockInput) {
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->SetUIInteractable(!blockInput);
}

void ShopUI::RefreshDot() {
    if (NotifyDot* dot = m_NotifyDot.Get()) dot->CheckEnable();
}

void ShopUI::UnlockRandomSkin() {
    ShopFeedback::Sound(AudioEvents::Button_Open);
    const int price = CurrentPrice();
    const std::vector<SkinSelector*> locked = ComputeSkinLocked();
    // Refuses while a pick runs, when no cell is locked, when nothing is for sale or when coins
    // fall short; a price of 100 passes at exactly 100 coins.
    if (m_Lock || locked.empty() || price == 0 || Coins::Balance() < price) {
        UpdateUnlockSkinButton();
        return;
    }
    m_Lock = true;
    // The price is fixed now because the charge comes only when the pick ends; until then the
    // coins stay in the record.
    m_PendingPrice = price;
    BlockInput(true);
    ShopFeedback::Haptic(HapticType::MediumImpact);
    UpdateUnlockSkinButton();
    if (locked.size() == 1) {
        UnlockSkin(locked.front());
        return;
    }
    StopPick();
    m_SkinUnlockCoroutine = StartCoroutine(C_UnlockRandomSkin(locked));
}

// The vector is taken by value because the coroutine outlives the caller's local list.
engine::Routine ShopUI::C_UnlockRandomSkin(std::vector<SkinSelector*> skinSelectors) {
    // Here t is the elapsed time, c the moment the current gap began and g its length. With a
    // default offset of 0.1 and a curve value of 0.05, the first move comes once t passes 0.1;
    // then c is 0.1, g is 0.15 and the next move comes after 0.25.
    float t = 0.0f;
    float g = m_UnlockRandomDefaultOffset;
    float c = 0.0f;
    SkinSelector* current = skinSelectors.front();
    m_PickCurrent = current;
    std::vector<int> pool = CreateRandomIndexList(skinSelectors, current);
    for (;;) {
        // The end is tested before the step, so the purchase goes to the cell chosen last, or to
        // the front one if no step came. A duration of 0 ends in the first pass, before the
        // division below is reached.
        if (t >= m_UnlockRandomDuration) {
            m_PickCurrent = {};
            UnlockSkin(current);
            co_return;
        }
        if (t > c + g) {
            // Each draw removes its position, so no cell repeats until the pool runs out and is
            // refilled without the current one.
            if (pool.empty()) pool = CreateRandomIndexList(skinSelectors, current);
            if (!pool.empty()) {
                const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
                current = skinSelectors[static_cast<std::size_t>(pool[static_cast<std::size_t>(at)])];
                pool.erase(pool.begin() + at);
                m_PickCurrent = current;
                current->FakeSelected();
            }
            c += g;
            g += m_UnlockRandomOffsetCurve.Evaluate(t / m_UnlockRandomDuration);
        }
        t += engine::Time::deltaTime();
        co_yield nullptr;
    }
}

void ShopUI::StopPick() {
    if (IsRunning(m_SkinUnlockCoroutine)) StopCoroutine(m_SkinUnlockCoroutine);
    m_SkinUnlockCoroutine = {};
    m_PickCurrent = {};
}

// With m_Lock set this is a paid pick and the charge comes first; without it the skin is granted
// with no charge.
void ShopUI::UnlockSkin(SkinSelector* skinSelector) {
    if (!skinSelector) return;
    if (m_Lock) {
        Data* data = Run::SavedRecord();
        // The balance is checked again because coins may have changed while the pick ran. Giving
        // up frees the lock and the input, or the shop would stay blocked.
        if (!data || data->coins < m_PendingPrice) {
            Debug::LogWarning("[ShopUI] The balance no longer covers the skin: nothing bought");
            m_Lock = false;
            BlockInput(false);
            UpdateUnlockSkinButton();
            return;
        }
        // The balance is written before the label counts to it, then announced.
        const int balance = data->coins - m_PendingPrice;
        data->coins = balance;
        if (InterfaceManager* ui = InterfaceManager::Instance()) ui->UpdateCoinCount();
        Coins::SetCoins(balance);
    }
    skinSelector->RandomUnlockPicked();
    if (Tab* tab = m_CurrentTab.Get()) tab->UpdateSkinData(skinSelector->SkinIndex());
    UpdateUnlockSkinButton();
    skinSelector->RealSelected();
    RefreshDot();
    ShopFeedback::Sound(AudioEvents::ChestRoom_BestReward);
    Corvane::GameAnalytics::NewDesignEvent(
        SkinEventName("skin_unlock:", skinSelector->GetSkinType(), skinSelector->SkinIndex()), 0.0f);
    m_Lock = false;
    BlockInput(false);
}

void ShopUI::BaseRewardedAd_onAfterClose(bool rewarded) {
    const StateManager* states = StateManager::Instance();
    // The ad may close after the player has left the shop, so coins are given only for a rewarded
    // ad while the state is still SKIN.
    if (!rewarded || !states || states->GetState() != State::SKIN) return;
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->EarnCoinsInShop();
    UpdateUnlockSkinButton();
    RefreshDot();
}

void ShopUI::OnClickRewardedButton() { ShopFeedback::Button(HapticType::MediumImpact); }
