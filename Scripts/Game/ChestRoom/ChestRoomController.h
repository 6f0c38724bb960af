#pragma once
// The chest room, opened by the end-of-level chain with three keys. Nine chests, one key each;
// the keys come in batches of three (the row of key icons), and once a batch is spent the row
// gives way to the extra-keys button (a rewarded video: three more keys, the next batch) and the
// leave button. Every chest pays coins (125, 250 or 500 by weight) except one per visit, which
// pays the best reward: the next locked cutting-tool skin, dressed at once, or a large coin sum
// once every such skin is owned. The first room (one tool skin owned) gives it at the third
// chest; later rooms draw a chance per chest that grows with the batch, and the ninth chest gets
// it if none has. After the ninth chest the room leaves by itself after a real-time delay.
//
// The room's state is reset each time its object is enabled (the room opens); leaving stores the
// offered skin as the next visit's starting point, whether or not it was won.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Coins/CoinManager.h"
#include "Scripts/Game/ChestRoom/ChestButton.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChestRoomController : public engine::Component {
public:
    static constexpr const char* LOCALIZATION_MULTIPLIER_ID = "Generic/Get";
    static constexpr int LIMIT_CHEST_UNLCOKED_COUNT = 9;
    static constexpr int CURRENCY_TIER_MAX = 3;  // not read
    // Keys a rewarded video gives, and the label's "#X#".
    static constexpr int kKeysPerBatch = 3;

    std::vector<engine::Handle<engine::GameObject>> m_Keys;
    engine::Handle<engine::GameObject> m_KeysContainer;
    engine::Handle<engine::GameObject> m_ButtonsContainer;
    engine::Handle<engine::Image> m_BestRewardImage;
    engine::Handle<engine::Image> m_BestCurrencyRewardImage;
    engine::Handle<engine::Sprite> m_BestCurrencyRewardSprite;  // not read
    engine::Handle<engine::Text> m_BestCurrencyRewardText;
    engine::Handle<engine::Text> m_KeyRewardText;
    engine::Handle<Corvane::RewardedAdButton> m_KeyRewardedButton;
    std::array<float, 3> m_ChanceToGetBestReward{0.025f, 0.075f, 0.65f};
    std::array<float, 3> m_CurrencyRewardsWeights{1.0f, 1.0f, 1.0f};
    std::array<CoinManager::SpawnCoinType, 3> m_SpawnCoinType{
        CoinManager::SpawnCoinType::Small, CoinManager::SpawnCoinType::Small, CoinManager::SpawnCoinType::Small};
    float m_WaitGoToHomeDelay = 1.5f;
    std::vector<std::int32_t> m_CurrencyRewards{125, 250, 500};
    std::int32_t m_BestCurrencyReward = 1000;
    std::int32_t m_ChestUnlockedCount = 0;
    std::int32_t m_BestRewardIndex = -1;
    std::int32_t m_CurrentKeyBatch = 0;
    bool m_HasOpenedBestReward = false;
    bool m_IsFirstChestRoom = true;

    void VisitFields(engine::FieldVisitor& v);

    // The extra-keys label: "Generic/Get" in upper case with X = 3.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RecoverKeys(bool withReward);
    void OnRewardClose(bool rewarded);
    void ChestButton_OnChestOpened(ChestButton* chest);
    void UseKey();
    void CheckGoToHome();
    void ChangeState(bool noKeys);
    // The extra-keys button's feedback.
    void OnClickButton();
    void ActiveReward(ChestButton* chest);
    void ActiveBestReward(ChestButton* chest);
    void ActiveCurrency(ChestButton* chest, int currencyValue, int tier = 0);
    CoinManager::SpawnCoinType GetSpawnCoinType(int currency) const;
    void ActiveSkinCurrencyBestReward();
    void ShowBestCurrencyReward(bool currency);
    int ComputeCuttingObjectSkinUnlocked() const;

    // "skin_unlock:cuttingobject:" and the skin index with at least four digits.
    static std::string SkinUnlockEventName(int index);
    // A weighted pick of m_CurrencyRewards on the global seeded generator; 0 without rewards.
    int PickCurrency() const;

private:
    engine::Routine CO_GoToHome();
    void GiveBestReward(ChestButton* chest);

    engine::RoutineHandle m_CurrentCoroutine;
    engine::Subscription m_ChestOpened;
    std::uint64_t m_RewardListener = 0;
};
