/*
 * Registers itself with the control manager for its lifetime and drives that manager's updates,
 * ignoring the input it receives.
 */
#include "Scripts/GameTemplate/Snippets/InputManager.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"

namespace Hollowmere::GameTemplate::Snippets {

void InputManager::Awake() {
    instance = this;
    Corvane::ControlManager::Instance().AddControllable(*this);
}

void InputManager::Update() { Corvane::ControlManager::Instance().ManualUpdate(); }

void InputManager::OnDestroy() {
    Corvane::ControlManager::Instance().RemoveControllable(*this);
    // A newer instance may have taken the handle, which must then stay.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Hollowmere::GameTemplate::Snippets
