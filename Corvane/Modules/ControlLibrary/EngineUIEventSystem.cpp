#include "Corvane/Modules/ControlLibrary/EngineUIEventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Corvane {

engine::GameObject* EngineUIEventSystem::RaycastTopmost(engine::Vector2 position) {
    engine::EventSystem* current = engine::EventSystem::current();
    if (!current) return nullptr;
    current->RaycastAll(position, m_Results);
    engine::GameObject* hit = m_Results.empty() ? nullptr : m_Results.front().gameObject.Get();
    m_Results.clear();
    return hit;
}

void EngineUIEventSystem::SetBlocksRaycasts(engine::GameObject& object, bool blocks) {
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) group = object.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(blocks);
}

void EngineUIEventSystem::SendPointerEvent(engine::GameObject& target, ReplayedPointerEvent event,
                                           engine::Vector2 position, engine::Vector2 delta) {
    namespace ee = engine::ExecuteEvents;
    engine::PointerEventData data(engine::EventSystem::current());
    data.position = position;
    data.delta = delta;
    switch (event) {
        case ReplayedPointerEvent::Down: ee::Execute(&target, data, ee::pointerDownHandler); break;
        case ReplayedPointerEvent::BeginDrag: ee::Execute(&target, data, ee::beginDragHandler); break;
        case ReplayedPointerEvent::InitializePotentialDrag: ee::Execute(&target, data, ee::initializePotentialDrag); break;
        case ReplayedPointerEvent::Move: ee::ExecuteHierarchy(&target, data, ee::pointerMoveHandler); break;
        case ReplayedPointerEvent::Drag: ee::Execute(&target, data, ee::dragHandler); break;
        case ReplayedPointerEvent::Click: ee::Execute(&target, data, ee::pointerClickHandler); break;
        case ReplayedPointerEvent::Up: ee::Execute(&target, data, ee::pointerUpHandler); break;
        case ReplayedPointerEvent::EndDrag: ee::Execute(&target, data, ee::endDragHandler); break;
    }
}

}  // namespace Corvane
