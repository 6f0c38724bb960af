#pragma once
// The control manager's view of the UI event system and of the main UI layer's canvas group.
// The manager asks the engine's UI (EngineUIEventSystem) unless a test hands it another.
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class IUIEventSystem {
public:
    virtual ~IUIEventSystem() = default;

    // The object of the top-most hit of a UI raycast at a pixel position (bottom-left origin),
    // or nullptr when no event system is current or nothing is hit.
    virtual engine::GameObject* RaycastTopmost(engine::Vector2 position) = 0;

    // Sets whether the object's canvas group takes pointer hits, adding the group when missing.
    virtual void SetBlocksRaycasts(engine::GameObject& object, bool blocks) = 0;
};

}  // namespace Corvane
