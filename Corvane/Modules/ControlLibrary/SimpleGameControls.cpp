/*
 * Filters the input reports down to one followed finger and passes them on through static events,
 * without their time stamps. A press sets m_inputID, the other finger handlers compare against it,
 * and a release or reset sets it back to -1. Since -1 means none, real input ids must never be -1.
 */
#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"

namespace Corvane {

SimpleGameControls::~SimpleGameControls() = default;

void SimpleGameControls::ResetInputs() {
    Controllable::ResetInputs();
    m_inputID = -1;
    // Raised last, so receivers already read InputID as -1.
    OnReset.Invoke();
}

void SimpleGameControls::OnInputPressed(int inputId, engine::Vector2 position, float) {
    // A finger turned away here stays ignored: if finger 1 lands while 0 is followed, its moves
    // are dropped even after 0 lifts.
    if (ControlManager::IsPointerOverUIObject(position) || m_inputID != -1) return;
    m_inputID = inputId;
    OnPress.Invoke(position);
}

void SimpleGameControls::OnInputHeld(int inputId, engine::Vector2 position, float) {
    if (inputId == m_inputID) OnHeld.Invoke(position);
}

void SimpleGameControls::OnInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float) {
    if (inputId == m_inputID) OnMove.Invoke(position, delta);
}

void SimpleGameControls::OnInputReleased(int inputId, engine::Vector2 position, float) {
    if (inputId != m_inputID) return;
    m_inputID = -1;
    OnRelease.Invoke(position);
}

void SimpleGameControls::OnTapInput(int inputId, engine::Vector2 position, float) {
    // Matches only while the finger is still followed, so a tap has to be reported before
    // OnInputReleased clears the id.
    if (inputId == m_inputID) OnTap.Invoke(position);
}

void SimpleGameControls::OnDoubleTapInput(int inputId, engine::Vector2 position, float) {
    if (inputId == m_inputID) OnDoubleTap.Invoke(position);
}

void SimpleGameControls::OnSwipeInput(int inputId, engine::Vector2 direction, float) {
    if (inputId == m_inputID) OnSwipe.Invoke(direction);
}

// Attitude belongs to no finger, so it passes without the id check.
void SimpleGameControls::OnAttitudeChanged(engine::Quaternion orientation, float) { OnGyro.Invoke(orientation); }

}  // namespace Corvane
