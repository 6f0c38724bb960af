/*
 * Shows the canvases that belong to each game state and carries the player from the end of a level
 * back to the menu. Load reacts to state changes, while the button methods ask the game manager
 * for them. After a level, control passes through the coin reward, the level progress panel, the
 * chest room and an optional interstitial before MENU is entered again. Boolean guards stop
 * repeated taps from running a step twice, and entering MENU or opening a screen resets them.
 */
#include "Scripts/Game/Interface/InterfaceManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/LevelBasedData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/assets/ContentScenes.h"
#include "engine/compat/IntegerOps.h"
#include "engine/core/Journal.h"

using Hollowmere::GameTemplate::LevelBasedData;
using Hollowmere::GameTemplate::StateManager;
using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

constexpr float kButtonPitch = 0.5f;

// Can be null when no record exists, so callers test it before use.
std::shared_ptr<LevelBasedData> SavedRecord() { return BaseData::GetInstance<LevelBasedData>(); }

// The player's saved level index; 0 without a record.
int SavedLevel() {
    const auto data = SavedRecord();
    return data ? data->level : 0;
}

void MediumImpact() {
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
}

// Button sounds; a null pitch plays the event's own.
void PlaySound(AudioEvents sound, std::optional<float> pitch = {}) { Corvane::AudioManager::Play(sound, false, pitch); }

bool HasWin() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager this is false, which makes NextButton take the retry path.
    return game && game->HasWin();
}

// The game manager drives every state change; a chain step without one is a setup error.
GameManager& Game() {
    GameManager* game = GameManager::Instance();
    if (!game) {
        // There is no game manager object to locate, so the message gives the interface's place in
        // the content, if there is one.
        const InterfaceManager* ui = InterfaceManager::Instance();
        throw std::logic_error(std::string("[InterfaceManager] No game manager in the scene") +
                               (ui ? " (" + engine::ContentScenes::Where(*ui->gameObject()) + ")" : std::string()));
    }
    return *game;
}

int LevelWinCoins(bool withMultiplier) {
    const Run::LevelManager* levels = Run::LevelManager::Instance();
    // No level manager means a reward of 0, not an error.
    return levels ? levels->GetLevelWinCoins(withMultiplier) : 0;
}

}  // namespace

void InterfaceManager::Awake() {
    // The event is static and outlives this component, so OnDestroy has to take the handler off
    // again.
    Corvane::BaseRewardedAd::OnAfterClose.Add(this, &InterfaceManager::BaseRewardedAd_OnAfterClose);
}

void InterfaceManager::OnDestroy() {
    Corvane::BaseRewardedAd::OnAfterClose.Remove(this, &InterfaceManager::BaseRewardedAd_OnAfterClose);
}

void InterfaceManager::Start() {
    // The interface is kept as a component handle and cast back at each use by CoinAnimation, so
    // an absent or destroyed animation shows up there as null.
    m_CoinAnimation = dynamic_cast<engine::Component*>(gameObject()->GetComponent<ICoinAnimation>());
    if (StateManager* states = StateManager::Instance()) states->UpdateStateChange.Add(this, &InterfaceManager::Load);
    SubscribeStartGesture();
    if (const auto data = SavedRecord()) {
        // Shows the saved total directly, since nothing has been earned yet.
        if (ICoinAnimation* coins = CoinAnimation()) coins->SetCoinText(data->coins);
    }
}

ICoinAnimation* InterfaceManager::CoinAnimation() const { return dynamic_cast<ICoinAnimation*>(m_CoinAnimation.Get()); }

// Screens per state. Everything goes through the delayed switch with a zero wait (a later
// frame), but the menu, which shows at once, and the settings panel, which a menu entry hides
// only after its closing animation had time to run.
void InterfaceManager::Load(State state) {
    engine::Journal(m_LoadedStates, state);
    // A canvas that a case does not mention keeps its current visibility: INGAME leaves the level
    // label and coins as the menu set them, and CHEST_ROOM keeps the coins shown by WIN.
    switch (state) {
        case State::MENU:
            SetActiveNow(m_CNV_MENU.Get(), true);
            SetActiveAfter(m_CNV_LEVEL.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_COINS.Get(), true, 0.0f);
            // CloseSettings enters MENU and then starts the closing animation, so hiding the panel
            // at once would cut it off.
            SetActiveAfter(m_CNV_SETTINGS.Get(), false, kSettingsHideDelay);
            SetActiveAfter(m_CNV_WIN.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_LOSE.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_INGAME.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_Shop.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_CHESTROOM.Get(), false, 0.0f);
            // Re-arms the guard in RequestAd, which lets one request through per visit to the end
            // screens.
            m_SecurityOnNextClicked = false;
            if (LevelBrickUnlock* progress = m_LevelBrickUnlockCanvas.Get()) progress->Close();
            // RequestAd leaves the interface disabled, and this is where it becomes usable again.
            SetUIInteractable(true);
            TryLockInput();
            // The coins may have changed since the menu was last shown.
            if (UpgradeButtonController* upgrades = m_UpgradeButtonController.Get()) upgrades->UpdateUpgradeButtons();
            break;
        case State::INGAME:
            SetActiveAfter(m_CNV_INGAME.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_SETTINGS.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_WIN.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_LOSE.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_MENU.Get(), false, 0.0f);
            break;
        case State::WIN:
            SetActiveAfter(m_CNV_WIN.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_COINS.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_LEVEL.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_SETTINGS.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_INGAME.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_LOSE.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_MENU.Get(), false, 0.0f);
            // StartEndLevel showed this canvas without a state change, so the final state has to
            // hide it.
            SetActiveAfter(m_CNV_ENDLEVEL.Get(), false, 0.0f);
            break;
        case State::LOSE:
            SetActiveAfter(m_CNV_LOSE.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_COINS.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_SETTINGS.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_LEVEL.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_INGAME.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_WIN.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_MENU.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_ENDLEVEL.Get(), false, 0.0f);
            break;
        case State::SKIN:
            SetActiveAfter(m_CNV_Shop.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_MENU.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_LEVEL.Get(), false, 0.0f);
            break;
        case State::SETTINGS: {
            // The menu stays visible below.
            const bool hideDropped = SetActiveAfter(m_CNV_SETTINGS.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_LOSE.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_INGAME.Get(), false, 0.0f);
            SetActiveAfter(m_CNV_WIN.Get(), false, 0.0f);
            if (hideDropped) ReopenSettingsPanel();
            break;
        }
        case State::CHEST_ROOM:
            SetActiveAfter(m_CNV_CHESTROOM.Get(), true, 0.0f);
            SetActiveAfter(m_CNV_WIN.Get(), false, 0.0f);
            if (LevelBrickUnlock* progress = m_LevelBrickUnlockCanvas.Get()) progress->Close();
            break;
        default: break;
    }
}

void InterfaceManager::ReopenSettingsPanel() {
    engine::GameObject* panel = m_CNV_SETTINGS.Get();
    if (!panel || !panel->activeSelf()) return;  // hidden already: showing it plays its opening
    // The closing animation may still be running and would make the reopened panel disappear.
    if (auto* disappear = panel->GetComponent<Corvane::SwoopDisappear>()) disappear->Stop();
    // Replaces the reversed colour run that CloseSettings started.
    if (auto* color = panel->GetComponent<Corvane::SwoopColor>()) color->Play();
}

// ---- start gesture ----

void InterfaceManager::SubscribeStartGesture() {
    // Read once, in Start; changing m_GestureToStart afterwards has no effect on the subscription.
    switch (m_GestureToStart) {
        case GestureToStart::TAP:
            Corvane::SimpleGameControls::OnPress.Add(this, &InterfaceManager::OnStartGesture);
            break;
        case GestureToStart::RELEASE:
            Corvane::SimpleGameControls::OnRelease.Add(this, &InterfaceManager::OnStartGesture);
            break;
        case GestureToStart::MOVE: Corvane::SimpleGameControls::OnMove.Add(this, &InterfaceManager::OnStartMove); break;
    }
}

void InterfaceManager::OnStartGesture(engine::Vector2) {
    const StateManager* states = StateManager::Instance();
    // The control events arrive in every state, so a gesture counts only in the menu, with no
    // interstitial open and the short input lock over.
    if (m_SecurityOnPlayBeforeInterFinished || !states || states->currentState != State::MENU || m_LockInput) return;
    StartGame();
}

// Drops the second vector so that a move passes the same checks as a press or release.
void InterfaceManager::OnStartMove(engine::Vector2 position, engine::Vector2) { OnStartGesture(position); }

// From the second level on, the tap that closed the previous screen must not start the run.
void InterfaceManager::TryLockInput() {
    // The saved index counts from 0, so 1 is added: with m_LockInputFirstLevel at 2, index 0 does
    // not lock and index 1 does. The sum is made in 64 bits so that the largest index cannot
    // overflow.
    if (static_cast<std::int64_t>(SavedLevel()) + 1 >= m_LockInputFirstLevel) LockInput();
}

void InterfaceManager::LockInput() { StartCoroutine(CO_LockInput()); }

engine::Routine InterfaceManager::CO_LockInput() {
    m_LockInput = true;
    // While this wait runs, both OnStartGesture and GestureToStartTriggered refuse to start the
    // run.
    co_await engine::WaitForSeconds(m_LockInputTime);
    m_LockInput = false;
}

void InterfaceManager::GestureToStartTriggered() {
    if (!m_LockInput) StartGame();
}

// ---- menu buttons ----

void InterfaceManager::StartGame() { Game().InGame(); }

void InterfaceManager::OpenShop() {
    if (m_ShopOpen) return;
    // Besides blocking a second tap, the flag tells BaseRewardedAd_OnAfterClose to leave a
    // finished ad to the shop.
    m_ShopOpen = true;
    Game().InShop();
    PlaySound(AudioEvents::Button_Open, kButtonPitch);
    MediumImpact();
}

void InterfaceManager::CloseShop() {
    if (!m_ShopOpen) return;
    // Lowered before MENU is entered, so listeners of that change already find the shop closed.
    m_ShopOpen = false;
    Game().InMenu();
    PlaySound(AudioEvents::Button_Back, kButtonPitch);
    MediumImpact();
}

void InterfaceManager::OpenSettings() {
    Game().InSettings();
    MediumImpact();
    PlaySound(AudioEvents::Button_Open);
    // Opening re-arms the close button, which CloseSettings disarms on its first tap.
    m_SecurityOnSettingClose = false;
}

void InterfaceManager::CloseSettings() {
    // A second tap during the closing animation would enter MENU again and restart the animation.
    if (m_SecurityOnSettingClose) return;
    m_SecurityOnSettingClose = true;
    Game().InMenu();
    MediumImpact();
    PlaySound(AudioEvents::Button_Back);
    if (engine::GameObject* panel = m_CNV_SETTINGS.Get()) {
        // The panel is still active here because entering MENU only scheduled its hiding.
        if (auto* disappear = panel->GetComponent<Corvane::SwoopDisappear>()) disappear->Play();
        // Runs the colour change backwards, from its final colour to its initial one.
        if (auto* color = panel->GetComponent<Corvane::SwoopColor>())
            color->Play(color->FinalColor(), color->InitialColor());
    }
}

void InterfaceManager::ShowGDPR() {
    const Corvane::MobileToolkitManager* toolkit = Corvane::MobileToolkitManager::Instance();
    // Without a toolkit the panel is created for the production project type.
    Corvane::GDPRPrivacy::InstantiatePanel(toolkit ? toolkit->GetProjectType() : Corvane::ProjectType::Production);
}

void InterfaceManager::SetUIInteractable(bool interactable) {
    if (engine::CanvasGroup* group = m_MainCanvasGroup.Get()) group->SetInteractable(interactable);
}

// ---- the end of a level ----

void InterfaceManager::StartEndLevel() {
    // These switches are immediate and leave the game state alone; WIN or LOSE later takes the
    // end-level canvas down.
    SetActiveNow(m_CNV_ENDLEVEL.Get(), true);
    SetActiveNow(m_CNV_LEVEL.Get(), false);
    SetActiveNow(m_CNV_INGAME.Get(), false);
}

void InterfaceManager::UpdateCoinCount() {
    ICoinAnimation* coins = CoinAnimation();
    const auto data = SavedRecord();
    // Passes the saved total, not the amount just won.
    if (coins && data) coins->IncreaseCoinCount(data->coins);
}

void InterfaceManager::EarnCoins() {
    ICoinAnimation* coins = CoinAnimation();
    if (!coins) {
        // The reward is lost but the method continues, so the player still moves on to the next
        // level.
        Debug::LogWarning("[InterfaceManager] No coin animation on the interface: the reward cannot be paid");
    } else {
        // Set before Play, so that this burst uses the new number of coins.
        if (CoinAnimation_Spread* spread = m_CoinAnimationSpread.Get()) spread->SetAmountToSpawn(m_AmountToSpawnCoins);
        coins->Play(LevelWinCoins(false));
    }
    UpdateCoinCount();
    MediumImpact();
    CheckBrickUnlock();
}

void InterfaceManager::EarnCoinsInShop() {
    const Run::Library* library = Run::Library::Instance();
    ICoinAnimation* coins = CoinAnimation();
    // Both are needed, for the amount and for the payment, so a missing one ends the method before
    // anything changes.
    if (!library || !coins) {
        Debug::LogWarning("[InterfaceManager] No library or coin animation: the shop reward cannot be paid");
        return;
    }
    if (CoinAnimation_Spread* spread = m_CoinAnimationSpread.Get())
        spread->SetAmountToSpawn(library->m_ShopCoinsRewardedToSpawn);
    coins->Play(library->m_ShopCoinsRewarded);
    // No progress check follows as in EarnCoins, so the player stays in the shop.
    UpdateCoinCount();
}

void InterfaceManager::BaseRewardedAd_OnAfterClose(bool completed) {
    if (!completed) {
        // An ad closed early pays nothing and only makes the interface usable again.
        SetUIInteractable(true);
        return;
    }
    // Those screens pay their own rewarded ads.
    if (m_ChestRoomOpen || m_ShopOpen) return;
    if (HasWin()) {
        // Marks the claim as paid for by an ad, so the way to the next level skips the
        // interstitial. NextLevel clears it.
        m_IsRewarded = true;
        ICoinAnimation* coins = CoinAnimation();
        if (!coins) {
            Debug::LogWarning("[InterfaceManager] No coin animation on the interface: the reward cannot be paid");
        } else {
            if (CoinAnimation_Spread* spread = m_CoinAnimationSpread.Get())
                spread->SetAmountToSpawn(m_RewardedAdAmountToSpawnCoins);
            // The true argument asks for the win coins with the multiplier; EarnCoins passes
            // false.
            coins->Play(LevelWinCoins(true));
        }
        UpdateCoinCount();
        CheckBrickUnlock();
        return;
    }
    // The skip-level ad of the run or lose screen.
    if (const auto data = SavedRecord())
        data->level = std::min(engine::saturating::Add(data->level, 1), LevelBasedData::kMaxLevel);
    MediumImpact();
    // Only returns to the menu. The index was raised just above because a skipped level never went
    // through GameManager's Win.
    NextLevel();
}

void InterfaceManager::CheckBrickUnlock() {
    LevelBrickUnlock* progress = m_LevelBrickUnlockCanvas.Get();
    // An open progress panel takes over from the win screen and the chain waits there. Without a
    // panel or a next unlock, the chain continues by itself after a delay.
    if (progress && progress->HasNextUnlockLevelBrick()) {
        SetActiveNow(m_CNV_WIN.Get(), false);
        progress->Open();
        SetUIInteractable(true);
        return;
    }
    // Blocks further taps during the delay; OpenChestRoom lifts the block when it ends.
    SetUIInteractable(false);
    StartCoroutine(CO_OpenChestRoomAfterDelay());
}

engine::Routine InterfaceManager::CO_OpenChestRoomAfterDelay() {
    co_await engine::WaitForSeconds(m_GoToNextLevelDelay);
    OpenChestRoom();
}

void InterfaceManager::OpenChestRoom() {
    SetUIInteractable(true);
    PlaySound(AudioEvents::Button_Open, kButtonPitch);
    // The chest room opens only with a full set of keys; otherwise the chain goes straight on to
    // the next level.
    if (!Keys::HasMaximumKeys()) {
        GoToNextLevelWithAd();
        return;
    }
    if (m_ChestRoomOpen) return;
    // Also keeps BaseRewardedAd_OnAfterClose from treating an ad watched in the chest room as a
    // doubled claim.
    m_ChestRoomOpen = true;
    Game().InChestRoom();
}

void InterfaceManager::CloseChestRoom() {
    // A repeated tap would otherwise ask for the next level twice.
    if (!m_ChestRoomOpen) return;
    m_ChestRoomOpen = false;
    MediumImpact();
    GoToNextLevelWithAd();
}

void InterfaceManager::GoToNextLevelWithAd() {
    // A doubled claim has had its ad.
    if (m_IsRewarded) {
        NextLevel();
        return;
    }
    RequestAd();
}

void InterfaceManager::RequestAd() {
    if (m_SecurityOnNextClicked) return;
    // Stays set until MENU is entered, so impatient taps cannot start a second ad or a second
    // level change.
    m_SecurityOnNextClicked = true;
    MediumImpact();
    PlaySound(AudioEvents::Button_Open);
    SetUIInteractable(false);
    if (HasWin()) m_IsRewarded = false;
    CheckAds();
}

void InterfaceManager::CheckAds() {
    // After a win the index has already been raised: with m_LevelBeforeFirstAd at 2, winning the
    // second level stores 2 and shows no ad, while winning the third stores 3 and may show one.
    // After a loss the index is still that of the level played.
    if (!Corvane::AdManager::WillInterstitialBeShown() || SavedLevel() <= m_LevelBeforeFirstAd) {
        NextButton();
        return;
    }
    // Keeps a touch from starting the run until the ad has closed.
    m_SecurityOnPlayBeforeInterFinished = true;
    // Subscribed before ShowAd, so a close reported during that call is not missed.
    Corvane::BaseInterstitialAd::OnAfterClose.Add(this, &InterfaceManager::OnInterstitialClosed);
    // An ad that does not start after all would never close: the chain goes on without it.
    if (!Corvane::AdManager::ShowAd(Corvane::AdType::Interstitial)) {
        Debug::LogWarning("[InterfaceManager] The interstitial did not show; going on without it");
        OnInterstitialClosed();
    }
}

void InterfaceManager::OnInterstitialClosed() {
    // The handler serves one ad only; left in place, it would be added again next time and one
    // close would advance the chain twice.
    Corvane::BaseInterstitialAd::OnAfterClose.Remove(this, &InterfaceManager::OnInterstitialClosed);
    m_SecurityOnPlayBeforeInterFinished = false;
    NextButton();
}

void InterfaceManager::NextButton() {
    // Both branches end in MENU. Win has already raised the index, so neither changes it, and a
    // lost level is played again.
    if (HasWin())
        NextLevel();
    else
        RetryLevel();
}

void InterfaceManager::NextLevel() {
    m_IsRewarded = false;
    Game().InMenu();
}

void InterfaceManager::RetryLevel() { Game().InMenu(); }

void InterfaceManager::SpriteBurstSpawner_OnAllSpritesReachedDestination() {
    // A claim already paid for with a rewarded ad skips the interstitial, as in
    // GoToNextLevelWithAd.
    if (m_IsRewarded)
        NextLevel();
    else
        CheckAds();
}

void InterfaceManager::VisitFields(engine::FieldVisitor& v) {
    BaseInterfaceManager::VisitFields(v);
    v("m_CNV_ENDLEVEL", m_CNV_ENDLEVEL);
    v("m_CNV_Shop", m_CNV_Shop);
    v("m_CNV_CHESTROOM", m_CNV_CHESTROOM);
    v("m_LevelBrickUnlockCanvas", m_LevelBrickUnlockCanvas);
    // Must be filled in before Start, which picks the control event from it.
    v("m_GestureToStart", m_GestureToStart);
    v("m_CoinAnimationSpread", m_CoinAnimationSpread);
    v("m_FloatingTextChestCoinsSpawner", m_FloatingTextChestCoinsSpawner);
    v("m_GoToNextLevelDelay", m_GoToNextLevelDelay);
    v("m_MainCanvasGroup", m_MainCanvasGroup);
    v("m_RewardedAdCoinMultiplier", m_RewardedAdCoinMultiplier);
    v("m_AmountToSpawnCoins", m_AmountToSpawnCoins);
    v("m_RewardedAdAmountToSpawnCoins", m_RewardedAdAmountToSpawnCoins);
    v("m_ShopRewardedAdAmountToSpawnCoins", m_ShopRewardedAdAmountToSpawnCoins);
    v("m_UpgradeButtonController", m_UpgradeButtonController);
    v("m_LockInputFirstLevel", m_LockInputFirstLevel);
    v("m_LockInputTime", m_LockInputTime);
    // The guard flags are visited along with the settings, so stored content can give them their
    // starting values.
    v("m_ShopOpen", m_ShopOpen);
    v("m_LockInput", m_LockInput);
    v("m_SecurityOnSettingClose", m_SecurityOnSettingClose);
    v("m_SecurityOnPlayBeforeInterFinished", m_SecurityOnPlayBeforeInterFinished);
    v("m_IsRewarded", m_IsRewarded);
    v("m_ChestRoomOpen", m_ChestRoomOpen);
}
