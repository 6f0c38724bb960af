#pragma once
// The sample game's screens: which are shown in each state (every switch through
// SetActiveAfter, so on a later frame), the start gesture in the menu, the settings buttons,
// and next or retry after a level with a delayed interstitial.
//
// RequestAd, once per end screen (cleared by the next menu entry): a light haptic; then, when an
// interstitial is due and the saved index is above m_LevelBeforeFirstAd, the menu and the next
// (or same) level at once with the start gesture blocked, and m_DelayBetweenNextAd seconds later
// the interstitial. Its close unblocks the start and goes to the menu once more (as a retry,
// since the first menu entry cleared hasWin). When the interstitial does not show after all,
// that close step runs at once, so the start is never left blocked. With no interstitial due,
// the menu at once.
//
// Before its first frame (ahead of the game manager's): finds the coin animation on its own
// object, subscribes Load to the state changes and the start gesture, and shows the saved
// balance.
#include <vector>

#include "Scripts/Coins/ICoinAnimation.h"
#include "Scripts/GameTemplate/BaseInterfaceManager.h"
#include "Scripts/GameTemplate/IUILoader.h"
#include "Scripts/GameTemplate/Snippets/GestureToStart.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Routine.h"

namespace Hollowmere::GameTemplate::Snippets {

class InterfaceManager : public BaseInterfaceManager<InterfaceManager>, public IUILoader {
public:
    static constexpr int kExecutionOrder = -200;
    // How long after a menu entry the settings panel stays, so its closing animation can end.
    static constexpr float kSettingsHideDelay = 0.5f;

    GestureToStart m_GestureToStart = GestureToStart::TAP;
    bool m_SecurityOnSettingClose = false;
    bool m_SecurityOnPlayBeforeInterFinished = false;

    // Every state Load was given, latest last (a journal).
    std::vector<State> m_LoadedStates;

    void Start() override;

    void Load(State state) override;

    void StartGame();
    // Also puts back the panel's scale that its last closing animation left.
    void OpenSettings();
    // Once per opening: back to the menu, with the panel's closing animation.
    void CloseSettings();
    void ShowGDPR();
    void NextLevel();
    void RetryLevel();
    // NextLevel after a win, RetryLevel otherwise.
    void NextButton();
    void RequestAd();

    ICoinAnimation* CoinAnimation() const;

    void VisitFields(engine::FieldVisitor& v);

private:
    void OnStartGesture(engine::Vector2 position);
    void OnStartMove(engine::Vector2 position, engine::Vector2 delta);
    engine::Routine CO_ShowAdAfterDelay();
    void OnInterstitialClosed();

    engine::Handle<engine::Component> m_CoinAnimation;  // an ICoinAnimation
};

}  // namespace Hollowmere::GameTemplate::Snippets
