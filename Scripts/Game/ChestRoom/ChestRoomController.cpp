/*
 * Runs one visit to the chest room. OnEnable resets the visit, fixes its best reward from the
 * saved record and starts listening for opened chests; OnDisable stops listening and stores the
 * offered skin. Each opened chest first uses up a key icon and is counted, then gets either the
 * best reward or a weighted coin sum, shown through the chest's Unlock. When the icon row runs
 * out, the room offers more keys or, at the chest limit, starts its timed exit. The chest count,
 * key batch and best-reward flag are shared by these steps and decide which reward comes next.
 */
#include "Scripts/Game/ChestRoom/ChestRoomController.h"

#include <algorithm>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Corvane/Modules/SeededRandom/Random.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Blades/MultiBladeManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kButtonPitch = 0.5f;

void SetUIInteractable(bool interactable) {
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->SetUIInteractable(interactable);
}

// Null without a library or for a negative index, which covers the -1 that stands for a coin best
// reward.
Run::CuttingObjectSkinScriptableObject* ToolSkin(int index) {
    const Run::Library* library = Run::Library::Instance();
    return library && index >= 0 ? library->GetCuttingObjectSkin(index) : nullptr;
}

}  // namespace

void ChestRoomController::VisitFields(engine::FieldVisitor& v) {
    v("m_Keys", m_Keys);
    v("m_KeysContainer", m_KeysContainer);
    v("m_ButtonsContainer", m_ButtonsContainer);
    v("m_BestRewardImage", m_BestRewardImage);
    v("m_BestCurrencyRewardImage", m_BestCurrencyRewardImage);
    v("m_BestCurrencyRewardSprite", m_BestCurrencyRewardSprite);
    v("m_BestCurrencyRewardText", m_BestCurrencyRewardText);
    v("m_KeyRewardText", m_KeyRewardText);
    v("m_KeyRewardedButton", m_KeyRewardedButton);
    v("m_ChanceToGetBestReward", m_ChanceToGetBestReward);
    v("m_CurrencyRewardsWeights", m_CurrencyRewardsWeights);
    v("m_SpawnCoinType", m_SpawnCoinType);
    v("m_WaitGoToHomeDelay", m_WaitGoToHomeDelay);
    v("m_CurrencyRewards", m_CurrencyRewards);
    v("m_BestCurrencyReward", m_BestCurrencyReward);
    v("m_ChestUnlockedCount", m_ChestUnlockedCount);
    v("m_BestRewardIndex", m_BestRewardIndex);
    v("m_CurrentKeyBatch", m_CurrentKeyBatch);
    v("m_HasOpenedBestReward", m_HasOpenedBestReward);
    v("m_IsFirstChestRoom", m_IsFirstChestRoom);
}

// Index 3 gives "skin_unlock:cuttingobject:0003". The invariant culture keeps the digits the same
// whatever the device's language.
std::string ChestRoomController::SkinUnlockEventName(int index) {
    return "skin_unlock:cuttingobject:" +
           engine::Number::Format(static_cast<std::int32_t>(index), "0000", engine::Culture::Invariant());
}

void ChestRoomController::Awake() {
    if (engine::Text* label = m_KeyRewardText.Get()) {
        const std::string variables[] = {"X", std::to_string(kKeysPerBatch)};
        label->SetText(Corvane::LocalizationEngine::GetText(LOCALIZATION_MULTIPLIER_ID,
                                                            Corvane::LocalizationEngine::Case::UpperCase, variables));
    }
}

// The skin offered is chosen once here and kept for the whole visit, so winning it does not bring
// up another until the room is enabled again. Subscriptions made here are paired with their
// removal in OnDisable; without that pairing a reopened room would handle each chest more than
// once.
void ChestRoomController::OnEnable() {
    // Only the icons are refilled: the keys for the first batch are already in the record, and
    // passing true would add them a second time.
    RecoverKeys(false);
    m_ChestUnlockedCount = 0;
    Data* data = Run::SavedRecord();
    m_BestRewardIndex = data ? data->GetLockedCuttingObjectSkinID() : -1;
    // A locked entry of the record that the library has no skin for: as if every skin were owned.
    if (m_BestRewardIndex >= 0 && !ToolSkin(m_BestRewardIndex)) m_BestRewardIndex = -1;
    m_CurrentKeyBatch = 0;
    m_HasOpenedBestReward = false;
    if (m_BestRewardIndex == -1) {
        if (engine::Text* text = m_BestCurrencyRewardText.Get()) text->SetText(std::to_string(m_BestCurrencyReward));
        ShowBestCurrencyReward(true);
    } else {
        // The skin can be dereferenced without a test because an index the library has no skin for
        // was turned into -1 above.
        if (engine::Image* image = m_BestRewardImage.Get())
            image->SetSprite(ToolSkin(m_BestRewardIndex)->m_ShopSprite.Get());
        ShowBestCurrencyReward(false);
    }
    // Taken once per visit, before any reward is given, so winning a second skin during the visit
    // cannot change it. Without a record the count is 0 and the visit follows the rules of later
    // rooms.
    m_IsFirstChestRoom = ComputeCuttingObjectSkinUnlocked() == 1;
    m_ChestOpened =
        ChestButton::OnChestOpened.Subscribe([this](ChestButton* chest) { ChestButton_OnChestOpened(chest); }, this);
    if (Corvane::RewardedAdButton* button = m_KeyRewardedButton.Get())
        m_RewardListener =
            button->OnRewardedAdCompleted.AddListener([this](bool rewarded) { OnRewardClose(rewarded); }, this);
}

// Gives the interface back its input in case the room closes while it is locked, and stops a
// pending exit so that it cannot close the room during a later visit.
void ChestRoomController::OnDisable() {
    SetUIInteractable(true);
    if (Data* data = Run::SavedRecord()) data->SetChestRoomCuttingObjectSkinIndex(m_BestRewardIndex);
    if (IsRunning(m_CurrentCoroutine)) StopCoroutine(m_CurrentCoroutine);
    m_CurrentCoroutine = {};
    m_ChestOpened.Reset();
    if (Corvane::RewardedAdButton* button = m_KeyRewardedButton.Get())
        button->OnRewardedAdCompleted.RemoveListener(m_RewardListener);
    m_RewardListener = 0;
}

// With a reward, one key is added per entry of m_Keys, whether or not its icon resolves, so the
// length of that list sets what the video really gives and has to match the number shown on the
// label.
void ChestRoomController::RecoverKeys(bool withReward) {
    if (withReward) SetUIInteractable(true);
    for (const auto& key : m_Keys) {
        if (engine::GameObject* icon = key.Get()) icon->SetActive(true);
        if (withReward) Keys::AddKey(1);
    }
    ChangeState(false);
}

// Both outcomes unlock the interface, the rewarded one through RecoverKeys. The batch moves on
// only when keys were given, so a video without a reward leaves the best-reward chance where it
// was.
void ChestRoomController::OnRewardClose(bool rewarded) {
    if (!rewarded) {
        SetUIInteractable(true);
        return;
    }
    RecoverKeys(true);
    m_CurrentKeyBatch += 1;
}

// UseKey must come first: ActiveReward compares the chest count with 3 and 9, and that count has
// to include the chest just opened.
void ChestRoomController::ChestButton_OnChestOpened(ChestButton* chest) {
    UseKey();
    ActiveReward(chest);
    Corvane::AudioManager::Play(AudioEvents::ChestRoom_OpenChest);
}

// One pass finds the first active icon, which is hidden, and whether another one is active behind
// it. With three icons the row runs out at chests 3, 6 and 9, and each time CheckGoToHome decides
// what follows. Only icons change here; ChestButton::OpenChest has already taken the key from the
// record.
void ChestRoomController::UseKey() {
    m_ChestUnlockedCount += 1;
    engine::GameObject* spent = nullptr;
    bool anyLeft = false;
    for (const auto& key : m_Keys) {
        engine::GameObject* icon = key.Get();
        if (!icon || !icon->activeSelf()) continue;
        if (!spent)
            spent = icon;
        else
            anyLeft = true;
    }
    if (spent) spent->SetActive(false);
    if (!anyLeft) CheckGoToHome();
}

void ChestRoomController::CheckGoToHome() {
    if (m_ChestUnlockedCount < LIMIT_CHEST_UNLCOKED_COUNT) {
        ChangeState(true);
        return;
    }
    // Stopping an earlier exit first leaves at most one delay pending.
    if (IsRunning(m_CurrentCoroutine)) StopCoroutine(m_CurrentCoroutine);
    m_CurrentCoroutine = StartCoroutine(CO_GoToHome());
}

engine::Routine ChestRoomController::CO_GoToHome() {
    co_await engine::WaitForSecondsRealtime(m_WaitGoToHomeDelay);
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->CloseChestRoom();
}

// The two containers are always set to opposite states, so the key row and the buttons take each
// other's place.
void ChestRoomController::ChangeState(bool noKeys) {
    if (engine::GameObject* buttons = m_ButtonsContainer.Get()) buttons->SetActive(noKeys);
    if (engine::GameObject* keys = m_KeysContainer.Get()) keys->SetActive(!noKeys);
}

void ChestRoomController::OnClickButton() {
    Corvane::AudioManager::Play(AudioEvents::Button_Open, false, kButtonPitch);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
}

// In the first room chests 1 and 2 pay coins without a draw and chest 3 pays the best reward.
// Elsewhere a draw is made per chest until the best reward is out; later chests go straight to
// coins.
void ChestRoomController::ActiveReward(ChestButton* chest) {
    if (!chest) return;
    if (m_IsFirstChestRoom) {
        if (m_ChestUnlockedCount == 3) {
            GiveBestReward(chest);
            m_IsFirstChestRoom = false;
            return;
        }
    } else if (!m_HasOpenedBestReward) {
        const float u = engine::Random::value();
        // The clamp keeps the index inside the chance table if more batches are granted than it
        // has entries. With the default table a draw of 0.05 fails in batch 0 (0.025) but wins in
        // batch 1 (0.075).
        const auto batch = static_cast<std::size_t>(
            std::clamp(m_CurrentKeyBatch, 0, static_cast<int>(m_ChanceToGetBestReward.size()) - 1));
        if (u < m_ChanceToGetBestReward[batch] || m_ChestUnlockedCount == LIMIT_CHEST_UNLCOKED_COUNT) {
            GiveBestReward(chest);
            return;
        }
    }
    ActiveCurrency(chest, PickCurrency());
}

// The flag is set before paying, which limits the best reward to one per visit whichever form it
// takes. The sound plays for a skin and for coins alike.
void ChestRoomController::GiveBestReward(ChestButton* chest) {
    m_HasOpenedBestReward = true;
    if (m_BestRewardIndex == -1)
        ActiveCurrency(chest, m_BestCurrencyReward);
    else
        ActiveBestReward(chest);
    ActiveSkinCurrencyBestReward();
}

// Both lists are cut to the shorter length so that every reward has a weight: four rewards with
// three weights leave the fourth out of the pick. This draw uses the seeded generator, while the
// best-reward chance in ActiveReward uses the engine's own.
int ChestRoomController::PickCurrency() const {
    const std::size_t count = std::min(m_CurrencyRewards.size(), m_CurrencyRewardsWeights.size());
    if (count == 0) {
        Debug::LogWarning("[ChestRoom] No coin rewards: the chest pays nothing");
        return 0;
    }
    const std::vector<std::int32_t> rewards(m_CurrencyRewards.begin(),
                                            m_CurrencyRewards.begin() + static_cast<std::ptrdiff_t>(count));
    const std::vector<float> weights(m_CurrencyRewardsWeights.begin(),
                                     m_CurrencyRewardsWeights.begin() + static_cast<std::ptrdiff_t>(count));
    int index = 0;
    return Corvane::Maths::Random::GetRandomElementFromWeightedList(rewards, weights, 0.0f,
                                                                    &Corvane::LehmerRandom::GlobalInstance(), index);
}

// Shows the skin on the chest, records it as owned and worn, then updates the tool in the scene.
// Each of the last two steps is skipped when its target is absent. A skin that can no longer be
// found is replaced by the large coin sum, so the chest still pays.
void ChestRoomController::ActiveBestReward(ChestButton* chest) {
    Run::CuttingObjectSkinScriptableObject* skin = ToolSkin(m_BestRewardIndex);
    if (!skin) {
        ActiveCurrency(chest, m_BestCurrencyReward);
        return;
    }
    chest->Unlock(skin->m_ShopSprite.Get());
    const auto index = static_cast<std::size_t>(m_BestRewardIndex);
    if (Data* data = Run::SavedRecord()) {
        // Growing the list first keeps the write in bounds: index 6 on a six-entry list extends it
        // to seven, with new entries locked.
        if (data->CuttingObjectSkinsUnlocked.size() <= index) data->CuttingObjectSkinsUnlocked.resize(index + 1, false);
        data->CuttingObjectSkinsUnlocked[index] = true;
        data->CurrentSkinCuttingObjectID = m_BestRewardIndex;
    }
    if (Run::CuttingObjectBehaviour* tool = Run::CuttingObjectBehaviour::Instance()) {
        if (Run::InGameCuttingObjectSkin* look = tool->m_InGameCuttingObjectSkin.Get())
            look->InitializeCuttingObjectSkin(skin);
        if (Run::MultiBladeManager* blades = tool->GetMultiBladeManager()) blades->InitializeSkin();
    }
    Corvane::GameAnalytics::NewDesignEvent(SkinUnlockEventName(m_BestRewardIndex), 0.0f);
}

// The kind decides both the sprites flown and the look of the chest: Huge also turns on the
// best-reward decorations. The coin manager does the gaining itself, so Coins::Gain is called only
// on the path without one; calling it on both would pay twice.
void ChestRoomController::ActiveCurrency(ChestButton* chest, int currencyValue, int) {
    const CoinManager::SpawnCoinType kind = GetSpawnCoinType(currencyValue);
    chest->Unlock(currencyValue, 0, kind == CoinManager::SpawnCoinType::Huge);
    if (CoinManager* coins = CoinManager::Instance()) {
        coins->InstantiateCurrency(currencyValue, kind, false, chest->transform()->position());
        return;
    }
    Debug::LogWarning("[ChestRoom] No coin manager in the scene: the coins are gained without flying", this);
    Coins::Gain(currencyValue);
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->UpdateCoinCount();
}

// The kind is looked up by amount, not by how the reward was chosen. With the defaults 125 is
// found at position 0 and gives Small, while the best sum of 1000 is not in the list and gives
// Huge. An amount listed twice takes the kind of its first position.
CoinManager::SpawnCoinType ChestRoomController::GetSpawnCoinType(int currency) const {
    const auto it = std::find(m_CurrencyRewards.begin(), m_CurrencyRewards.end(), currency);
    const auto at = static_cast<std::size_t>(it - m_CurrencyRewards.begin());
    if (it == m_CurrencyRewards.end() || at >= m_SpawnCoinType.size()) return CoinManager::SpawnCoinType::Huge;
    return m_SpawnCoinType[at];
}

void ChestRoomController::ActiveSkinCurrencyBestReward() {
    Corvane::AudioManager::Play(AudioEvents::ChestRoom_BestReward);
}

void ChestRoomController::ShowBestCurrencyReward(bool currency) {
    if (engine::Image* coins = m_BestCurrencyRewardImage.Get()) coins->gameObject()->SetActive(currency);
    if (engine::Text* text = m_BestCurrencyRewardText.Get()) text->gameObject()->SetActive(currency);
    if (engine::Image* skin = m_BestRewardImage.Get()) skin->gameObject()->SetActive(!currency);
}

int ChestRoomController::ComputeCuttingObjectSkinUnlocked() const {
    const Data* data = Run::SavedRecord();
    if (!data) return 0;
    return static_cast<int>(
        std::count(data->CuttingObjectSkinsUnlocked.begin(), data->CuttingObjectSkinsUnlocked.end(), true));
}
