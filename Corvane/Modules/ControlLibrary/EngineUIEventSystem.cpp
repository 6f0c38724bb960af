/*
 * Answers the control manager's UI questions through whichever engine event system is current at
 * the time of the call. The event system is looked up afresh each time and never stored, so a
 * change of scene needs no handling here. Replayed touches go out through SendPointerEvent, one
 * event per call, and the caller decides their order.
 */
#include "Corvane/Modules/ControlLibrary/EngineUIEventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Corvane {

engine::GameObject* EngineUIEventSystem::RaycastTopmost(engine::Vector2 position) {
    engine::EventSystem* current = engine::EventSystem::current();
    if (!current) return nullptr;
    current->RaycastAll(position, m_results);
    // The object is taken out before the list is cleared, since the front entry is gone
    // afterwards. Get may also give nullptr for the hit.
    engine::GameObject* hit = m_results.empty() ? nullptr : m_results.front().gameObject.Get();
    m_results.clear();
    return hit;
}

engine::GameObject* EngineUIEventSystem::SelectedObject() {
    engine::EventSystem* current = engine::EventSystem::current();
    return current ? current->currentSelectedGameObject() : nullptr;
}

void EngineUIEventSystem::SetBlocksRaycasts(engine::GameObject& object, bool blocks) {
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    // The added group stays on the object, so the next call finds it and only switches the flag.
    if (!group) group = object.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(blocks);
}

void EngineUIEventSystem::SendPointerEvent(engine::GameObject& target, ReplayedPointerEvent event,
                                           engine::Vector2 position, engine::Vector2 delta) {
    namespace ee = engine::ExecuteEvents;
    // The event data is built anew for each call, and only position and delta are filled in.
    // Nothing carries over from a Down to the Drag or Up that follows it.
    engine::PointerEventData data(engine::EventSystem::current());
    data.position = position;
    data.delta = delta;
    // Each event goes to the first of the object and its parents that handles it, as a live
    // touch's do: the hit is often a button's label, and the button must still take the click.
    switch (event) {
        case ReplayedPointerEvent::Down: ee::ExecuteHierarchy(&target, data, ee::pointerDownHandler); break;
        case ReplayedPointerEvent::BeginDrag: ee::ExecuteHierarchy(&target, data, ee::beginDragHandler); break;
        case ReplayedPointerEvent::InitializePotentialDrag:
            ee::ExecuteHierarchy(&target, data, ee::initializePotentialDrag);
            break;
        case ReplayedPointerEvent::Move: ee::ExecuteHierarchy(&target, data, ee::pointerMoveHandler); break;
        case ReplayedPointerEvent::Drag: ee::ExecuteHierarchy(&target, data, ee::dragHandler); break;
        case ReplayedPointerEvent::Click: ee::ExecuteHierarchy(&target, data, ee::pointerClickHandler); break;
        case ReplayedPointerEvent::Up: ee::ExecuteHierarchy(&target, data, ee::pointerUpHandler); break;
        case ReplayedPointerEvent::EndDrag: ee::ExecuteHierarchy(&target, data, ee::endDragHandler); break;
    }
}

}  // namespace Corvane
