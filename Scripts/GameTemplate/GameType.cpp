/*
 * Fills the asset's run-time links. The loader is kept as an engine::Object, and
 * InterfaceManager() casts it back.
 */
#include "Scripts/GameTemplate/GameType.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Hollowmere::GameTemplate {

void GameType::Init(StateManager* stateManager, IUILoader* interfaceManager) {
    m_StateManager = stateManager;
    // A null loader clears the link silently; a failed cast clears it with an error.
    engine::Object* loader = dynamic_cast<engine::Object*>(interfaceManager);
    if (interfaceManager && !loader) Debug::LogError("[GameType] The interface loader is not an engine object");
    m_InterfaceManager = loader;
}

}  // namespace Hollowmere::GameTemplate
