/*
 * Event data keeps its objects and canvases behind handles, so these getters answer null, or leave
 * the entry out, once a target is gone.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const { return m_system ? m_system->currentSelectedGameObject() : nullptr; }

void BaseEventData::SetSelectedObject(GameObject* go) {
    if (m_system) m_system->SetSelectedGameObject(go, this);
}

void PointerEventData::SetPointerPress(GameObject* go) {
    if (m_press.Get() == go) return;
    // A release sets null here, which moves the released object into m_lastPress, where the next
    // press looks for it to count repeated clicks.
    m_lastPress = m_press;
    m_press = go;
}

std::vector<GameObject*> PointerEventData::hovered() const {
    std::vector<GameObject*> out;
    for (const auto& h : m_hovered)
        if (GameObject* go = h.Get()) out.push_back(go);
    return out;
}

namespace {
Camera* CameraOf(const RaycastResult& r) {
    Canvas* c = r.canvas.Get();
    return c ? c->eventCamera() : nullptr;
}
}  // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

}  // namespace engine
