#pragma once
// Turns touches and the mouse into UI events, once per frame in the UI event phase.
//
// - One event system is current (the first enabled one, or the one made current); a disabled
//   one does nothing. current() is the current world's.
// - Ray casts go over every canvas, topmost first (see RaycastAll); the first hit is what a
//   pointer is over.
// - Touches (pointer id = finger id) are processed when there are any; otherwise the mouse
//   (-1 left, -2 right, -3 middle): hover, presses (when the mouse is not also the first touch)
//   and the wheel.
// - A press sends pointer down to the nearest handler up from the object hit (the click handler
//   counts as pressed when no down handler takes it), selects nothing new (the pressed widget
//   selects itself), finds the nearest drag handler and sends it initialize-potential-drag.
//   Moving past the drag threshold (squared distance from the press position; pixelDragThreshold
//   scaled by dpi / 160 on denser screens) begins the drag: the pressed object gets pointer up
//   and no click; drag follows every move; release sends end drag (and drop to the object under
//   the pointer). A release without a drag sends pointer up, and click when the release is over
//   the pressed object. Enter and exit follow the object under each pointer, along the
//   hierarchy; a released touch exits everything.
// - IsPointerOverGameObject(id): the last position of that pointer hit a UI object.
// - The selected object gets update-selected each frame, submit on Return and cancel on Escape
//   unless it used the update-selected event.
// - ProcessPointer injects one pointer's state directly (replays and tests); injected input
//   through engine/input takes the device path instead.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;
class Graphic;

class EventSystem : public UIBehaviour {
public:
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    EventSystem() = default;
    // Copies the settings; pointers and the selection start empty.
    EventSystem(const EventSystem& other)
        : UIBehaviour(other),
          m_FirstSelected(other.m_FirstSelected),
          m_DragThreshold(other.m_DragThreshold),
          m_sendNavigationEvents(other.m_sendNavigationEvents) {}

    // The current world's current event system, or nullptr.
    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
    bool alreadySelecting() const { return m_selecting; }
    GameObject* firstSelectedGameObject() const { return m_FirstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* go) { m_FirstSelected = go; }
    int pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels < 0 ? 0 : pixels; }
    // The threshold drags are measured against, in pixels.
    float dragThresholdPixels() const;
    bool sendNavigationEvents() const { return m_sendNavigationEvents; }
    void SetSendNavigationEvents(bool on) { m_sendNavigationEvents = on; }

    bool IsPointerOverGameObject(int pointerId = kMouseLeft) const;
    // Every UI hit at a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // The pointer's data, or nullptr when that pointer was never seen.
    PointerEventData* GetPointerData(int pointerId);

    // The frame's processing (the UI event phase calls it).
    void Process();
    // One pointer: moved to position, pressed and / or released this step.
    void ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, Vector2 scroll = Vector2::zero);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void VisitFields(FieldVisitor& v);

    Handle<GameObject> m_FirstSelected;
    int m_DragThreshold = 10;
    bool m_sendNavigationEvents = true;

private:
    PointerEventData& PointerData(int pointerId, bool& created);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void Raycast(PointerEventData& data) const;
    double Now() const;

    struct Candidate {
        Graphic* graphic;
        int depth;
    };

    std::map<int, std::unique_ptr<PointerEventData>> m_pointers;
    // Scratch lists kept for their capacity: a ray cast a frame allocates nothing.
    mutable std::vector<Candidate> m_hits;
    mutable std::vector<RaycastResult> m_results;
    std::vector<Touch> m_touches;
    Handle<GameObject> m_selected;
    bool m_selecting = false;
    Vector2 m_lastMouse;
    bool m_mouseSeen = false;
};

}  // namespace engine
