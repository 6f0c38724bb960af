/*
 * Sets the container active each frame to the opposite of the control lock.
 */
#include "Scripts/Game/Interface/TapToPlay.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"

void TapToPlay::Update() {
    if (engine::GameObject* container = m_Container.Get())
        container->SetActive(!Corvane::ControlManager::Instance().Locked());
}
