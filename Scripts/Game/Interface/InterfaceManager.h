#pragma once
// The game's screens: which are shown in each state, the start gesture in the menu, the menu
// buttons, and the chain that follows a won (or lost) level: the reward, the progress screen,
// the chest room, an interstitial when allowed, and the next level or the retry.
//
// The chain, as the player walks it:
//   WIN  -> EarnCoins (plain claim), or a completed rewarded ad (doubled claim, no interstitial)
//        -> CheckBrickUnlock: the progress screen waits for the player (its next button is bound
//           to OpenChestRoom), or after m_GoToNextLevelDelay OpenChestRoom runs by itself
//        -> OpenChestRoom: with three keys the chest room (CloseChestRoom goes on), else
//        -> GoToNextLevelWithAd -> RequestAd (once per screen) -> CheckAds: an interstitial when
//           the ad manager would show one and the saved index is above m_LevelBeforeFirstAd
//        -> NextButton: NextLevel after a win, RetryLevel after a loss; both enter MENU.
//   LOSE -> the retry button goes to RequestAd; the skip button's completed rewarded ad skips
//           the level (index + 1) and goes to NextLevel.
//
// Created: listens to the rewarded ads' close. Before its first frame (ahead of the game
// manager's, see GameExecutionOrder): finds the coin animation on its own object, subscribes
// Load to the state changes and the start gesture, and shows the saved balance. Load also
// records each state it is given (m_LoadedStates, a journal of the latest ones), which the
// frame's tests read.
#include <cstdint>
#include <span>
#include <vector>

#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/ICoinAnimation.h"
#include "Scripts/Coins/ICoinInterface.h"
#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/Game/Interface/LevelBrickUnlock.h"
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"
#include "Scripts/GameTemplate/BaseInterfaceManager.h"
#include "Scripts/GameTemplate/IUILoader.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"

// Which gesture of SimpleGameControls starts a level from the menu.
enum class GestureToStart : std::int32_t { TAP = 0, RELEASE = 1, MOVE = 2 };

inline std::span<const engine::EnumName> EnumNames(GestureToStart) {
    static constexpr engine::EnumName names[] = {
        {"TAP", GestureToStart::TAP}, {"RELEASE", GestureToStart::RELEASE}, {"MOVE", GestureToStart::MOVE}};
    return names;
}

class InterfaceManager : public Hollowmere::GameTemplate::BaseInterfaceManager<InterfaceManager>,
                         public Hollowmere::GameTemplate::IUILoader,
                         public ICoinInterface {
public:
    using State = Hollowmere::GameTemplate::State;

    static constexpr int kExecutionOrder = GameExecutionOrder::kStateListener;
    // How long after a menu entry the settings panel stays, so its closing animation can end.
    static constexpr float kSettingsHideDelay = 0.5f;

    engine::Handle<engine::GameObject> m_CNV_ENDLEVEL;
    engine::Handle<engine::GameObject> m_CNV_Shop;
    engine::Handle<engine::GameObject> m_CNV_CHESTROOM;
    engine::Handle<LevelBrickUnlock> m_LevelBrickUnlockCanvas;
    GestureToStart m_GestureToStart = GestureToStart::TAP;
    engine::Handle<CoinAnimation_Spread> m_CoinAnimationSpread;
    engine::Handle<Corvane::FloatingTextSpawner> m_FloatingTextChestCoinsSpawner;
    float m_GoToNextLevelDelay = 1.0f;
    engine::Handle<engine::CanvasGroup> m_MainCanvasGroup;
    std::int32_t m_RewardedAdCoinMultiplier = 2;
    std::int32_t m_AmountToSpawnCoins = 10;
    std::int32_t m_RewardedAdAmountToSpawnCoins = 20;
    std::int32_t m_ShopRewardedAdAmountToSpawnCoins = 10;  // not read
    engine::Handle<UpgradeButtonController> m_UpgradeButtonController;
    std::int32_t m_LockInputFirstLevel = 2;
    float m_LockInputTime = 0.5f;
    bool m_ShopOpen = false;
    bool m_LockInput = false;
    bool m_SecurityOnSettingClose = false;
    bool m_SecurityOnPlayBeforeInterFinished = false;
    bool m_IsRewarded = false;
    bool m_ChestRoomOpen = false;

    // Every state Load was given, in order.
    std::vector<State> m_LoadedStates;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The screens of a state (see the table in InterfaceManager.cpp).
    void Load(State state) override;

    // ---- menu buttons ----
    void StartGame();
    void OpenShop();
    void CloseShop();
    void OpenSettings();
    // Once per opening: back to the menu, with the panel's closing animation.
    void CloseSettings();
    void ShowGDPR();
    void SetUIInteractable(bool interactable);
    void LockInput();
    void GestureToStartTriggered();

    // ---- the end of a level ----
    // The finish line: the end-level screen instead of the run's.
    void StartEndLevel();
    // The plain reward claim.
    void EarnCoins();
    // The shop's rewarded coins.
    void EarnCoinsInShop();
    void OpenChestRoom();
    void CloseChestRoom();
    void GoToNextLevelWithAd();
    // Once per screen (m_SecurityOnNextClicked, cleared by the next menu entry).
    void RequestAd();
    void NextButton();
    void NextLevel();
    void RetryLevel();
    void SpriteBurstSpawner_OnAllSpritesReachedDestination();
    // The rewarded ad closed: the doubled claim, the level skip, or the clicks given back.
    void BaseRewardedAd_OnAfterClose(bool completed);

    // ---- coins (ICoinInterface) ----
    CoinAnimation_Spread* CoinAnimationSpread() const override { return m_CoinAnimationSpread.Get(); }
    // The coin label counts to the saved balance after its delay.
    void UpdateCoinCount() override;

    Corvane::FloatingTextSpawner* FloatingTextChestCoinsSpawner() const {
        return m_FloatingTextChestCoinsSpawner.Get();
    }
    std::int32_t RewardedAdCoinMultiplier() const { return m_RewardedAdCoinMultiplier; }
    ICoinAnimation* CoinAnimation() const;

    void VisitFields(engine::FieldVisitor& v);

private:
    void SubscribeStartGesture();
    void OnStartGesture(engine::Vector2 position);
    void OnStartMove(engine::Vector2 position, engine::Vector2 delta);
    void TryLockInput();
    void CheckBrickUnlock();
    void CheckAds();
    void OnInterstitialClosed();
    // Settings shown again while their delayed hide was still waiting: the hide is dropped by
    // then; the closing animation stops and the opening one plays again.
    void ReopenSettingsPanel();
    engine::Routine CO_LockInput();
    engine::Routine CO_OpenChestRoomAfterDelay();

    engine::Handle<engine::Component> m_CoinAnimation;  // an ICoinAnimation
};
