/*
 * Owns the game's control object and drives the control manager, which is handed that object by
 * reference, so m_gameControls has to stay alive while it is the receiver.
 */
#include "Corvane/Templates/Core/ControlsManager.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"

namespace Corvane::Templates::Core {

ControlsManager::ControlsManager() = default;
ControlsManager::~ControlsManager() = default;

void ControlsManager::InitializeControls() {
    m_gameControls = std::make_unique<SimpleGameControls>();
    ControlManager::Instance().SetExclusiveControllable(*m_gameControls);
}

void ControlsManager::Update() { ControlManager::Instance().ManualUpdate(); }

}  // namespace Corvane::Templates::Core
