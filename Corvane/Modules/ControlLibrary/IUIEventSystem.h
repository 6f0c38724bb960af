#pragma once
// The control manager's view of the UI event system and of the main UI layer's canvas group.
// The manager asks the engine's UI (EngineUIEventSystem) unless a test hands it another.
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// The pointer events a replayed touch sends to the element its press landed on.
enum class ReplayedPointerEvent { Down, BeginDrag, InitializePotentialDrag, Move, Drag, Click, Up, EndDrag };

class IUIEventSystem {
public:
    virtual ~IUIEventSystem() = default;

    // The object of the top-most hit of a UI raycast at a pixel position (bottom-left origin),
    // or nullptr when no event system is current or nothing is hit.
    virtual engine::GameObject* RaycastTopmost(engine::Vector2 position) = 0;

    // The element the event system has selected (the last pressed selectable), or nullptr.
    virtual engine::GameObject* SelectedObject() = 0;

    // Sets whether the object's canvas group takes pointer hits, adding the group when missing.
    virtual void SetBlocksRaycasts(engine::GameObject& object, bool blocks) = 0;

    // Sends one pointer event at a pixel position to the first of the object and its parents
    // that handles it (as a live touch's events go); a move carries the delta.
    virtual void SendPointerEvent(engine::GameObject& target, ReplayedPointerEvent event, engine::Vector2 position,
                                  engine::Vector2 delta) = 0;
};

}  // namespace Corvane
