/*
 * Turns the frame's touches or mouse state into handler calls on UI objects. Process reads the
 * input and passes each pointer to ProcessPointer, which casts a ray at the new position and then
 * runs press, move, drag and scroll in that order. All four work on the one PointerEventData kept
 * for that pointer id between frames. Handlers can destroy objects, even this system, so handles
 * are checked between steps. The selection is shared by all pointers and changes only through
 * SetSelectedGameObject, which refuses nested changes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/CanvasBatches.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {

EventSystem* EventSystem::current() {
    UIWorld* ui = UIWorld::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
    // Without a world there is nothing to set, and the call does nothing.
    if (World::TryCurrent()) UIWorld::Current().SetCurrentEventSystem(system);
}

float EventSystem::dragThresholdPixels() const {
    // Ten pixels are a thumb's slip on a phone of 160 dpi; denser screens need proportionally more.
    const float density = Screen::dpi() / Screen::kFallbackDpi;
    // With a threshold of 10, a 320 dpi screen gives 20 pixels; a 96 dpi screen gives a density of
    // 0.6, which is held at 1, so 10.
    return static_cast<float>(m_DragThreshold) * (density > 1.0f ? density : 1.0f);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
    // A select or deselect handler that changes the selection lands here again. Refusing it keeps
    // the outer call's pair of events matched to one change.
    if (m_selecting) {
        Log::Error(
            "Attempting to select '" + (go ? go->name() : std::string("null")) + "' while already selecting an object.",
            this);
        return;
    }
    if (m_selected.Get() == go) return;
    BaseEventData local(this);
    BaseEventData& d = data ? *data : local;
    m_selecting = true;
    GameObject* previous = m_selected.Get();
    // The old object hears of it while it is still the current selection; the new one only after
    // m_selected names it. Swapping these lines would show handlers the wrong selection.
    ExecuteEvents::Execute(previous, d, ExecuteEvents::deselectHandler);
    m_selected = go;
    ExecuteEvents::Execute(go, d, ExecuteEvents::selectHandler);
    m_selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    // Answers from the hit stored when the pointer was last processed; no new ray is cast.
    return it != m_pointers.end() && it->second->pointerCurrentRaycast.isValid();
}

PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::PointerData(int pointerId, bool& created) {
    // An unseen id gets an empty slot here, which is how a pointer's first appearance is told from
    // later ones.
    auto& slot = m_pointers[pointerId];
    created = !slot;
    if (!slot) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = pointerId;
    }
    return *slot;
}

void EventSystem::RaycastAll(Vector2 sp, std::vector<RaycastResult>& results) const {
    results.clear();
    UIWorld* ui = UIWorld::Find();
    if (!ui) return;
    // The scratch list is taken for the call (a graphic's own test could cast again).
    std::vector<Candidate> hits = std::move(m_hits);
    Camera* mainCamera = nullptr;
    bool mainLooked = false;
    // The ray through the point from the camera last asked for, made once for every rect tested
    // through that camera (nullptr: the overlay's).
    const Camera* rayCamera = nullptr;
    Ray ray;
    bool rayMade = false;
    auto rayFrom = [&](const Camera* camera) -> const Ray& {
        if (!rayMade || rayCamera != camera) {
            ray = RectTransformUtility::ScreenPointToRay(camera, sp);
            rayCamera = camera;
            rayMade = true;
        }
        return ray;
    };
    // Units come topmost first and the hits within each are reversed below, so the whole result
    // list is topmost first without a sort.
    for (Canvas* unit : ui->UnitsTopmostFirst()) {
        Canvas* root = unit->rootCanvas();
        auto* raycaster = root->raycaster();
        // Only a disabled raycaster takes its canvas out. A canvas with no raycaster is still
        // tested, with reversed graphics ignored.
        if (raycaster && !raycaster->isActiveAndEnabled()) continue;
        const bool ignoreReversed = raycaster ? raycaster->ignoreReversedGraphics() : true;
        // World canvases without a camera of their own all take the main camera: looked up once.
        Camera* cam = nullptr;
        if (root->renderMode() == RenderMode::WorldSpace && !root->worldCamera()) {
            if (!mainLooked) mainCamera = Camera::main();
            mainLooked = true;
            cam = mainCamera;
        } else {
            cam = unit->eventCamera();
        }
        // A camera that draws to part of the screen takes no hits outside that part.
        if (cam && !cam->pixelRect().Contains(sp)) continue;
        hits.clear();
        // Keeps a graphic only if it passes every test: it takes ray casts, is not culled, its
        // rect meets the ray, each mask over it lets the point through, and its own Raycast
        // agrees.
        auto consider = [&](Graphic& g, int d, bool blocksRaycasts, const RectMask2D* const* masks,
                            std::size_t maskCount) {
            if (!g.raycastTarget() || !blocksRaycasts) return;
            const CanvasRenderer* cr = g.canvasRenderer();
            if (cr && cr->cull()) return;
            const RectTransform* rt = g.rectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsRay(*rt, rayFrom(cam))) return;
            for (std::size_t i = 0; i < maskCount; ++i)
                if (!masks[i]->IsRaycastLocationValid(sp, cam)) return;
            if (!g.Raycast(sp, cam)) return;
            // The dot product of the two forward directions is positive while the graphic faces
            // the camera. Turned by 90 degrees or more, it gives zero or less and the graphic is
            // dropped. Without a camera there is no such test.
            if (cam && ignoreReversed && Vector3::Dot(cam->transform()->forward(), g.transform()->forward()) <= 0.0f)
                return;
            hits.push_back(Candidate{&g, d});
        };
        // A unit whose last gather still holds has its graphics listed already.
        const detail::CanvasBatches& gathered = unit->batches();
        if (gathered.Current(*unit)) {
            const std::vector<detail::WalkedGraphic>& walked = gathered.walked();
            for (std::size_t i = 0; i < walked.size(); ++i) {
                const detail::WalkedGraphic& w = walked[i];
                // The index in the gathered list serves as depth and matches the count in the walk
                // below, since both also number graphics that fail the tests.
                consider(*w.graphic, static_cast<int>(i), w.blocksRaycasts, gathered.walkedMasks(w), w.maskCount);
            }
        } else {
            int depth = 0;
            detail::WalkCanvas(*unit, [&](Graphic& g, const detail::CanvasWalkState& s) {
                const int d = depth++;
                consider(g, d, s.blocksRaycasts, s.masks.data(), s.masks.size());
            });
        }
        // Hits were collected in draw order, so going backwards puts the last drawn first: depths
        // 2, 5, 9 are reported as 9, 5, 2.
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            Graphic& g = *it->graphic;
            RaycastResult r;
            r.gameObject = g.gameObject();
            r.graphic = &g;
            r.canvas = unit;
            r.depth = it->depth;
            r.sortingOrder = unit->effectiveSortingOrder();
            r.screenPosition = sp;
            r.worldNormal = -g.transform()->forward();
            Vector3 world;
            if (RectTransformUtility::RayToWorldPointInRectangle(*g.rectTransform(), rayFrom(cam), world))
                r.worldPosition = world;
            if (cam) {
                r.distance = Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward());
                if (r.distance < 0.0f) continue;  // behind the camera
            }
            // The index runs on over all canvases, and hits skipped as behind the camera leave no
            // gap in it.
            r.index = static_cast<int>(results.size());
            results.push_back(r);
        }
    }
    hits.clear();
    m_hits = std::move(hits);
}

void EventSystem::Raycast(PointerEventData& data) const {
    // Moving the member out gives a nested cast its own list instead of overwriting this one; the
    // capacity goes back at the end.
    std::vector<RaycastResult> results = std::move(m_results);
    RaycastAll(data.position, results);
    if (results.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = results.front();
    results.clear();
    m_results = std::move(results);
}

double EventSystem::Now() const {
    World* w = gameObject() ? gameObject()->world() : World::TryCurrent();
    // Unscaled time keeps the repeated-click window in real seconds when game time is slowed or
    // paused.
    return w ? w->time().unscaledTime : 0.0;
}

void EventSystem::Process() {
    BaseEventData base(this);
    if (GameObject* selected = m_selected.Get())
        ExecuteEvents::Execute(selected, base, ExecuteEvents::updateSelectedHandler);
    if (Input::touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
    if (base.used() || !m_sendNavigationEvents) return;
    // Read again, because the pointer events just sent may have changed the selection.
    if (GameObject* selected = m_selected.Get()) {
        BaseEventData d(this);
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
            ExecuteEvents::Execute(selected, d, ExecuteEvents::submitHandler);
        if (Input::GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute(selected, d, ExecuteEvents::cancelHandler);
    }
}

void EventSystem::ProcessTouches() {
    // Copied: a handler may queue input. The copy keeps its capacity, so a frame allocates nothing.
    const Handle<EventSystem> self(this);
    std::vector<Touch> touches = std::move(m_touches);
    touches.assign(Input::touches().begin(), Input::touches().end());
    for (const Touch& t : touches) {
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, pressed, released);
    }
    // A handler may have destroyed this system, so the list is given back only if the handle still
    // holds.
    if (self) m_touches = std::move(touches);
}

void EventSystem::ProcessMouse() {
    // Once a mouse has been seen it is processed even while reported absent.
    if (!Input::mousePresent() && !m_mouseSeen) return;
    m_mouseSeen = true;
    const Vector3 mp = Input::mousePosition();
    const Vector2 position(mp.x, mp.y);
    for (int button = 0; button < 3; ++button) {
        const bool pressed = Input::GetMouseButtonDown(button);
        const bool released = Input::GetMouseButtonUp(button);
        const int id = -1 - button;
        // The left pointer runs every frame because it carries the hover. The other two run only
        // when pressed, released, or still holding a pressed object.
        if (button > 0 && !pressed && !released && !(GetPointerData(id) && GetPointerData(id)->pointerPress()))
            continue;
        // Only the left pointer gets the wheel; otherwise one turn could be sent up to three times
        // in a frame.
        ProcessPointer(id, position, pressed, released, button == 0 ? Input::mouseScrollDelta() : Vector2::zero);
    }
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, Vector2 scroll) {
    bool created = false;
    PointerEventData& data = PointerData(pointerId, created);
    const Handle<EventSystem> self(this);
    // The data is reused from frame to frame, so a used mark from the last event must not carry
    // over.
    data.Reset();
    data.button = pointerId == kMouseRight    ? PointerEventData::InputButton::Right
                  : pointerId == kMouseMiddle ? PointerEventData::InputButton::Middle
                                              : PointerEventData::InputButton::Left;
    // A finger id can return somewhere else. If finger 0 lifts at (100, 100) and lands at (500,
    // 300), the delta is zero, not a jump of (400, 200).
    data.delta = created || (pressed && pointerId >= 0) ? Vector2::zero : position - data.position;
    data.position = position;
    data.scrollDelta = scroll;
    Raycast(data);
    const bool touch = pointerId >= 0;
    const bool hovers = touch || pointerId == kMouseLeft;
    ProcessPress(data, pressed, released, touch);
    if (!self) return;
    // A released touch has already exited everything in ProcessPress; moving it here would enter
    // the objects under the lifted finger again.
    if (hovers && (!touch || !released)) ProcessMove(data);
    if (!self) return;
    if (!released) ProcessDrag(data);
    if (!self) return;
    if (data.IsScrolling())
        ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), data,
                                        ExecuteEvents::scrollHandler);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    const bool hovers = isTouch || data.pointerId == kMouseLeft;
    if (pressed) {
        data.eligibleForClick = true;
        // With no delta, ProcessDrag returns at once, so a drag cannot begin in the step of the
        // press.
        data.delta = Vector2::zero;
        data.dragging = false;
        // Set back before the initialize-potential-drag event below, so a handler can switch the
        // threshold off for this press alone.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Comes before pointer down, so a selection made by the down handler is not cleared again.
        DeselectIfSelectionChanged(current, data);
        // A finger lands without hovering first, so the object is entered before it hears of the
        // press.
        if (hovers && data.pointerEnter() != current) HandlePointerExitAndEnter(data, current);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(current, data, ExecuteEvents::pointerDownHandler);
        // An object that handles only clicks still has to be remembered as pressed, or the release
        // would find nothing to click.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const double now = Now();
        if (newPressed && newPressed == data.lastPress()) {
            // Measured from press to press: on one object, presses at 1.0, 1.2 and 1.6 seconds
            // give click counts of 1, 2 and 1.
            if (now - data.clickTime < 0.3)
                ++data.clickCount;
            else
                data.clickCount = 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        // Must follow the comparison with lastPress above, because this call overwrites it.
        data.SetPointerPress(newPressed);
        data.SetRawPointerPress(current);
        data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(current));
        if (GameObject* drag = data.pointerDrag())
            ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
    }
    // Not an else: a tap shorter than a frame arrives pressed and released in one step and still
    // clicks.
    if (released) {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        // Looked up again because the pointer up handler may have destroyed the object.
        current = data.pointerCurrentRaycast.gameObject.Get();
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Compares click handlers, not the objects hit, so pressing a button's label and releasing
        // over its background still clicks the button.
        if (data.pointerPress() && data.pointerPress() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerClickHandler);
        else if (data.pointerDrag() && data.dragging)
            ExecuteEvents::ExecuteHierarchy(current, data, ExecuteEvents::dropHandler);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
        // Comes after drop, so the target hears of the drop while pointerDrag is still set and the
        // drag has not ended.
        if (data.pointerDrag() && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::endDragHandler);
        data.dragging = false;
        data.SetPointerDrag(nullptr);
        if (isTouch)
            HandlePointerExitAndEnter(data, nullptr);
        else if (hovers && current != data.pointerEnter())
            HandlePointerExitAndEnter(data, current);
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    // Enter and exit are settled first, so the move event goes to the objects under the pointer
    // now.
    HandlePointerExitAndEnter(data, target);
    if (data.IsPointerMoving())
        for (GameObject* go : data.hovered()) ExecuteEvents::Execute(go, data, ExecuteEvents::pointerMoveHandler);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    // Drag events need movement in this step; a pointer held still sends none.
    if (!data.IsPointerMoving() || !data.pointerDrag()) return;
    if (!data.dragging) {
        const float threshold = dragThresholdPixels();
        // Compared as squares, from the press position, so slow movement adds up. At a threshold
        // of 10, an offset of (6, 8) gives 36 + 64 = 100 and starts the drag.
        const bool start =
            !data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::beginDragHandler);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // When the press belongs to another object than the drag, such as a button inside a scrolling
    // list, it ends here. Otherwise the release could still click the button.
    if (data.pointerPress() && data.pointerPress() != data.pointerDrag()) {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    // Also reached in the step that began the drag, so the first drag event follows begin drag
    // directly.
    ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::dragHandler);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    auto& hovered = data.hoveredHandles();
    // Also taken when the entered object has been destroyed: no common parent can be found from
    // it, so whatever is still hovered exits and the new chain is entered from the start.
    if (!newEnter || !data.pointerEnter()) {
        // Copied, because the member list is cleared before the exit handlers run.
        const std::vector<Handle<GameObject>> leaving = hovered;
        hovered.clear();
        for (const auto& h : leaving) ExecuteEvents::Execute(h.Get(), data, ExecuteEvents::pointerExitHandler);
        if (!newEnter) {
            data.SetPointerEnter(nullptr);
            return;
        }
    }
    if (data.pointerEnter() == newEnter) return;
    // The nearest object above both the old and the new target keeps the pointer.
    GameObject* common = nullptr;
    if (GameObject* old = data.pointerEnter()) {
        for (GameObject* a = old; a && !common; a = a->parentObject())
            for (GameObject* b = newEnter; b; b = b->parentObject())
                if (a == b) {
                    common = a;
                    break;
                }
        // Going from Panel/A/Label to Panel/B, the common parent is Panel: Label and A exit, B
        // enters, and Panel hears nothing.
        for (GameObject* go = old; go && go != common; go = go->parentObject()) {
            const Handle<GameObject> keep(go);
            // Removes handles whose objects are gone along with the one being left.
            std::erase_if(hovered, [go](const Handle<GameObject>& h) { return h.Get() == go || !h; });
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
            // The exit handler may have destroyed this object, and then its parent can no longer
            // be read.
            if (!keep) break;
        }
    }
    data.SetPointerEnter(newEnter);
    std::vector<GameObject*> entering;
    for (GameObject* go = newEnter; go && go != common; go = go->parentObject()) entering.push_back(go);
    // The whole chain is turned into handles before the first enter handler runs, since that
    // handler may destroy objects further up.
    std::vector<Handle<GameObject>> handles(entering.begin(), entering.end());
    for (const auto& h : handles) {
        GameObject* go = h.Get();
        if (!go) continue;
        hovered.push_back(h);
        ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler);
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Compares the nearest select handler, so pressing a label inside the selected widget keeps
    // the selection. Pressing empty space finds no handler and clears it.
    if (selectHandler != m_selected.Get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::OnEnable() { UIWorld::Current().AddEventSystem(this); }

void EventSystem::OnDisable() {
    // The exits go out before the pointers are forgotten; afterwards nothing would know which
    // objects were hovered.
    for (auto& [id, data] : m_pointers) HandlePointerExitAndEnter(*data, nullptr);
    m_pointers.clear();
    // Find may return null, in which case there is no list to leave.
    if (UIWorld* ui = UIWorld::Find()) ui->RemoveEventSystem(this);
}

void EventSystem::Start() {
    // Goes through the setter, so the first object gets its select event like a later selection.
    if (GameObject* first = m_FirstSelected.Get()) SetSelectedGameObject(first);
}

// Only the settings are visited; pointers and the current selection are runtime state and stay
// out.
void EventSystem::VisitFields(FieldVisitor& v) {
    v("m_FirstSelected", m_FirstSelected);
    v("m_sendNavigationEvents", m_sendNavigationEvents);
    v("m_DragThreshold", m_DragThreshold);
}

}  // namespace engine
