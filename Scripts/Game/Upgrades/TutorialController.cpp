/*
 * Drives the mask by scale tweens: Start records its open scale, a launch takes it to
 * m_TargetSize, and a purchase scales it back and then hides the overlay. m_IsTutorial links the
 * two halves, so a purchase made outside a tutorial leaves the overlay alone. Whether to launch is
 * worked out afresh at each attempt from the save, the balance and the button.
 */
#include "Scripts/Game/Upgrades/TutorialController.h"

#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

void TutorialController::Start() {
    engine::Transform* mask = m_Mask.Get();
    if (mask) {
        if (const engine::Transform* target = m_Target.Get()) mask->SetPosition(target->position());
        // Must be read before the launch at the end of Start begins to tween the scale, because
        // this is the size the mask returns to after the purchase.
        const engine::Vector3 scale = mask->localScale();
        m_CurrentSize = engine::Vector2(scale.x, scale.y);
    }
    if (StateManager* states = StateManager::Instance())
        states->UpdateStateChange.Add(this, &TutorialController::OnStateChange);
    if (UpgradeButton* button = m_UpgradeButton.Get())
        button->OnUpgrade.Add(this, &TutorialController::UpgradeButtonOnOnBuyUpgrade);
    LaunchTutorialUpgradeButton();
}

bool TutorialController::ShouldLaunch(const UpgradeButton& button) {
    // Tested first, so the level, price and balance are read only once a record exists.
    if (!Hollowmere::GameTemplate::SaveSystem::BaseData::HasInstance()) return false;
    return UpgradeButtonController::PanelUnlocked() && button.GetLevelSkill() == 1 &&
           Coins::Enough(button.GetUpgradePrice());
}

void TutorialController::LaunchTutorialUpgradeButton() {
    const UpgradeButton* button = m_UpgradeButton.Get();
    if (!button || !ShouldLaunch(*button)) return;
    m_IsTutorial = true;
    if (engine::GameObject* overlay = m_Container.Get()) overlay->SetActive(true);
    if (engine::Transform* mask = m_Mask.Get())
        engine::Tweens::Scale(mask, engine::Vector3(m_TargetSize.x, m_TargetSize.y, 0.0f), m_TargetSizeDuration)
            .SetDelay(m_TargetSizeDelay)
            .SetEase(engine::Ease::Linear)
            .SetId(SWOOP_SCALE_ID);
}

void TutorialController::OnStateChange(State state) {
    const StateManager* states = StateManager::Instance();
    // Needs previousState to hold the state just left by the time listeners run.
    if (state == State::MENU && states && states->previousState == State::WIN) LaunchTutorialUpgradeButton();
}

void TutorialController::UpgradeButtonOnOnBuyUpgrade() {
    if (!m_IsTutorial) return;
    // Ends a closing tween that is still running or waiting out its delay; otherwise two tweens
    // would drive the same scale.
    engine::Tweens::Kill(SWOOP_SCALE_ID);
    m_IsTutorial = false;
    engine::Transform* mask = m_Mask.Get();
    // With no mask there is no tween whose completion could hide the overlay, so it is hidden at
    // once.
    if (!mask) {
        if (engine::GameObject* overlay = m_Container.Get()) overlay->SetActive(false);
        return;
    }
    // The overlay stays active until the mask is fully open. The callback holds its own copy of
    // the handle instead of this controller, and resolves it only on completion.
    engine::Tweens::Scale(mask, engine::Vector3(m_CurrentSize.x, m_CurrentSize.y, 0.0f), m_TargetSizeDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([overlay = m_Container] {
            if (engine::GameObject* container = overlay.Get()) container->SetActive(false);
        });
}

void TutorialController::VisitFields(engine::FieldVisitor& v) {
    v("m_Container", m_Container);
    v("m_Mask", m_Mask);
    v("m_Target", m_Target);
    v("m_UpgradeButton", m_UpgradeButton);
    v("m_TargetSize", m_TargetSize);
    v("m_TargetSizeDuration", m_TargetSizeDuration);
    v("m_TargetSizeDelay", m_TargetSizeDelay);
    v("m_CurrentSize", m_CurrentSize);
    v("m_IsTutorial", m_IsTutorial);
}
