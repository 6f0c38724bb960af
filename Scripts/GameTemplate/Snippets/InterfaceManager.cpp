/*
 * Shows the screens that belong to each state and turns gestures and button presses into requests
 * to the game manager. Control runs in a circle: a handler calls a hook such as InGame, the state
 * manager announces the new state, and Load switches the screens. Handlers therefore leave the
 * main screens to Load. Two flags guard the way out of the win and lose screens: one stops a
 * repeated press, the other holds back a new level until the interstitial is over.
 */
#include "Scripts/GameTemplate/Snippets/InterfaceManager.h"

#include <stdexcept>
#include <string>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/Snippets/GameManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/core/Journal.h"

namespace Hollowmere::GameTemplate::Snippets {

namespace {

// The sample game manager drives every state change; a button without one is a setup error.
GameManager& Game(const InterfaceManager& ui) {
    GameManager* game = GameManager::Instance();
    if (!game)
        throw std::logic_error("[InterfaceManager] No sample game manager in the scene (" +
                               engine::ContentScenes::Where(*ui.gameObject()) + ")");
    return *game;
}

// Null without a current record, which callers check; a record of another type throws
// InvalidCastError.
std::shared_ptr<Data> Record() { return SaveSystem::BaseData::GetInstance<Data>(); }

}  // namespace

void InterfaceManager::Start() {
    // The handle holds a component, not the interface, so CoinAnimation() casts back on each use
    // and gives null when there is none.
    m_CoinAnimation = dynamic_cast<engine::Component*>(gameObject()->GetComponent<ICoinAnimation>());
    if (StateManager* states = StateManager::Instance()) states->UpdateStateChange.Add(this, &InterfaceManager::Load);
    // Just the chosen gesture is subscribed. Move events carry two vectors, so they need the
    // OnStartMove adapter.
    switch (m_GestureToStart) {
        case GestureToStart::MOVE: Corvane::SimpleGameControls::OnMove.Add(this, &InterfaceManager::OnStartMove); break;
        case GestureToStart::RELEASE:
            Corvane::SimpleGameControls::OnRelease.Add(this, &InterfaceManager::OnStartGesture);
            break;
        case GestureToStart::TAP:
            Corvane::SimpleGameControls::OnPress.Add(this, &InterfaceManager::OnStartGesture);
            break;
    }
    if (const auto data = Record())
        if (ICoinAnimation* coins = CoinAnimation()) coins->SetCoinText(data->coins);
}

ICoinAnimation* InterfaceManager::CoinAnimation() const { return dynamic_cast<ICoinAnimation*>(m_CoinAnimation.Get()); }

void InterfaceManager::Load(State state) {
    engine::Journal(m_LoadedStates, state);
    auto show = [this](const engine::Handle<engine::GameObject>& screen, bool active, float delay = 0.0f) {
        SetActiveAfter(screen.Get(), active, delay);
    };
    switch (state) {
        case State::MENU:
            // Reaching the menu re-arms the next button for the following win or lose screen.
            m_SecurityOnNextClicked = false;
            show(m_CNV_MENU, true);
            show(m_CNV_LEVEL, true);
            show(m_CNV_COINS, true);
            // The delay keeps the panel active while the closing animation started by
            // CloseSettings plays.
            show(m_CNV_SETTINGS, false, kSettingsHideDelay);
            show(m_CNV_WIN, false);
            show(m_CNV_LOSE, false);
            show(m_CNV_INGAME, false);
            break;
        // The level and coin screens are not listed, so they stay as the previous state left them.
        case State::INGAME:
            show(m_CNV_INGAME, true);
            show(m_CNV_SETTINGS, false);
            show(m_CNV_WIN, false);
            show(m_CNV_LOSE, false);
            show(m_CNV_MENU, false);
            break;
        case State::WIN:
            show(m_CNV_WIN, true);
            show(m_CNV_LEVEL, false);
            show(m_CNV_SETTINGS, false);
            show(m_CNV_INGAME, false);
            show(m_CNV_LOSE, false);
            show(m_CNV_MENU, false);
            if (ICoinAnimation* coins = CoinAnimation()) {
                const GameManager* game = GameManager::Instance();
                // The animation gets the size of the win and then the balance in the record; this
                // method itself adds nothing to the record.
                coins->Play(game ? game->m_CoinPerWin : 0);
                if (const auto data = Record()) coins->IncreaseCoinCount(data->coins);
            }
            break;
        case State::LOSE:
            show(m_CNV_LOSE, true);
            show(m_CNV_COINS, false);
            show(m_CNV_SETTINGS, false);
            show(m_CNV_LEVEL, false);
            show(m_CNV_INGAME, false);
            show(m_CNV_WIN, false);
            show(m_CNV_MENU, false);
            break;
        // The menu, level and coin screens are left alone, so they stay up with the panel when it
        // is opened from the menu.
        case State::SETTINGS:
            show(m_CNV_SETTINGS, true);
            show(m_CNV_LOSE, false);
            show(m_CNV_INGAME, false);
            show(m_CNV_WIN, false);
            break;
        default: break;
    }
}

void InterfaceManager::OnStartGesture(engine::Vector2) {
    const GameManager* game = GameManager::Instance();
    // While an interstitial is pending the menu is already showing, so the state check below would
    // not be enough to stop a level from starting.
    if (m_SecurityOnPlayBeforeInterFinished || !game || !game->GetGameType()) return;
    const StateManager* states = game->GetGameType()->m_StateManager.Get();
    if (states && states->currentState == State::MENU) StartGame();
}

void InterfaceManager::OnStartMove(engine::Vector2 position, engine::Vector2) { OnStartGesture(position); }

void InterfaceManager::StartGame() { Game(*this).InGame(); }

void InterfaceManager::OpenSettings() {
    Game(*this).InSettings();
    // Allows the next close; CloseSettings sets the flag again so that a second press during the
    // animation does nothing.
    m_SecurityOnSettingClose = false;
    // The last closing animation left the panel at its final scale.
    if (engine::GameObject* panel = m_CNV_SETTINGS.Get())
        if (auto* disappear = panel->GetComponent<Corvane::SwoopDisappear>()) disappear->Stop();
}

void InterfaceManager::CloseSettings() {
    if (m_SecurityOnSettingClose) return;
    m_SecurityOnSettingClose = true;
    // Entering the menu first schedules the delayed hiding of the panel; the animations then play
    // on it while it is still active.
    Game(*this).InMenu();
    if (engine::GameObject* panel = m_CNV_SETTINGS.Get()) {
        if (auto* disappear = panel->GetComponent<Corvane::SwoopDisappear>()) disappear->Play();
        if (auto* color = panel->GetComponent<Corvane::SwoopColor>())
            color->Play(color->FinalColor(), color->InitialColor());
    }
}

void InterfaceManager::ShowGDPR() {
    const Corvane::MobileToolkitManager* toolkit = Corvane::MobileToolkitManager::Instance();
    Corvane::GDPRPrivacy::InstantiatePanel(toolkit ? toolkit->GetProjectType() : Corvane::ProjectType::Production);
}

void InterfaceManager::NextLevel() { Game(*this).InMenu(); }
void InterfaceManager::RetryLevel() { Game(*this).InMenu(); }

// Both branches enter the menu. InMenu clears hasWin, so a second call after a win takes the retry
// branch.
void InterfaceManager::NextButton() {
    if (Game(*this).HasWin())
        NextLevel();
    else
        RetryLevel();
}

void InterfaceManager::RequestAd() {
    if (m_SecurityOnNextClicked) return;
    m_SecurityOnNextClicked = true;
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::LightImpact);
    const auto data = Record();
    // After a win the level has already moved on, so the index compared is the next level's. With
    // m_LevelBeforeFirstAd at 3, index 3 shows no ad and index 4 can.
    if (Corvane::AdManager::WillInterstitialBeShown() && data && data->level > m_LevelBeforeFirstAd) {
        // Set before NextButton, which brings up the menu where a gesture could otherwise start a
        // level ahead of the ad.
        m_SecurityOnPlayBeforeInterFinished = true;
        NextButton();
        StartCoroutine(CO_ShowAdAfterDelay());
        return;
    }
    NextButton();
}

engine::Routine InterfaceManager::CO_ShowAdAfterDelay() {
    co_await engine::WaitForSeconds(m_DelayBetweenNextAd);
    // Subscribed before the ad is requested, so a close reported early is not missed. When ShowAd
    // returns false, the handler is called directly; otherwise the start gesture would stay
    // blocked.
    Corvane::BaseInterstitialAd::OnAfterClose.Add(this, &InterfaceManager::OnInterstitialClosed);
    if (!Corvane::AdManager::ShowAd(Corvane::AdType::Interstitial)) OnInterstitialClosed();
}

void InterfaceManager::OnInterstitialClosed() {
    // Each request subscribes anew, so leaving the handler attached would make later closes run it
    // more than once.
    Corvane::BaseInterstitialAd::OnAfterClose.Remove(this, &InterfaceManager::OnInterstitialClosed);
    m_SecurityOnPlayBeforeInterFinished = false;
    NextButton();
}

void InterfaceManager::VisitFields(engine::FieldVisitor& v) {
    BaseInterfaceManager::VisitFields(v);
    v("m_GestureToStart", m_GestureToStart);
    v("m_SecurityOnSettingClose", m_SecurityOnSettingClose);
    v("m_SecurityOnPlayBeforeInterFinished", m_SecurityOnPlayBeforeInterFinished);
}

}  // namespace Hollowmere::GameTemplate::Snippets
