#pragma once
// What UI event handlers receive.
//
// BaseEventData: the event system, the selected object, and `used` (a handler that consumed
// the event says so). PointerEventData: one pointer (a finger, or the mouse: -1 left, -2 right,
// -3 middle), its position in screen pixels (bottom-left origin), the objects it is over,
// pressed and dragging, the ray-cast results, and the click bookkeeping.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;
    float distance = 0.0f;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas
    int index = 0;  // place in the list of hits
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : m_system(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return m_system; }
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* go);

    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

private:
    EventSystem* m_system;
    bool m_used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    double clickTime = 0.0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* pointerEnter() const { return m_enter.Get(); }
    void SetPointerEnter(GameObject* go) { m_enter = go; }
    // Setting the pressed object keeps the previous one as lastPress.
    GameObject* pointerPress() const { return m_press.Get(); }
    void SetPointerPress(GameObject* go);
    GameObject* lastPress() const { return m_lastPress.Get(); }
    GameObject* rawPointerPress() const { return m_rawPress.Get(); }
    void SetRawPointerPress(GameObject* go) { m_rawPress = go; }
    GameObject* pointerDrag() const { return m_drag.Get(); }
    void SetPointerDrag(GameObject* go) { m_drag = go; }
    // Objects the pointer is over, innermost first (live ones).
    std::vector<GameObject*> hovered() const;
    std::vector<Handle<GameObject>>& hoveredHandles() { return m_hovered; }

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

private:
    Handle<GameObject> m_enter;
    Handle<GameObject> m_press;
    Handle<GameObject> m_lastPress;
    Handle<GameObject> m_rawPress;
    Handle<GameObject> m_drag;
    std::vector<Handle<GameObject>> m_hovered;
};

}  // namespace engine
