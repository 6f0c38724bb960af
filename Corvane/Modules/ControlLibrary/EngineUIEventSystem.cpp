#include "Corvane/Modules/ControlLibrary/EngineUIEventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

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

}  // namespace Corvane
