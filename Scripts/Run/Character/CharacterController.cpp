/*
 * Holds three subscriptions to the static control events from Awake to OnDestroy, and raises the
 * matching event of this component for each.
 */
#include "Scripts/Run/Character/CharacterController.h"

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"

namespace Run {

void CharacterController::Awake() {
    using Corvane::SimpleGameControls;
    m_Move = SimpleGameControls::OnMove.Subscribe(
        [this](engine::Vector2, engine::Vector2 delta) { OnMove.Invoke(delta); }, this);
    m_Press = SimpleGameControls::OnPress.Subscribe([this](engine::Vector2) { OnPress.Invoke(); }, this);
    m_Release = SimpleGameControls::OnRelease.Subscribe([this](engine::Vector2) { OnRelease.Invoke(); }, this);
}

// The callbacks capture this object, so the static events must not keep them after it is gone.
void CharacterController::OnDestroy() {
    m_Move = {};
    m_Press = {};
    m_Release = {};
}

}  // namespace Run
