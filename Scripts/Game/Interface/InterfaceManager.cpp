#include "Scripts/Game/Interface/InterfaceManager.h"

#include "Scripts/GameTemplate/StateManager.h"

void InterfaceManager::Start() {
    if (auto* states = Hollowmere::GameTemplate::StateManager::Instance())
        states->UpdateStateChange.Add(this, &InterfaceManager::Load);
}
