/*
 * Feeds queued touches and mouse input to the event system and checks which object a ray hits
 * first and which handlers get which events, in what order. Press, Move and Release each queue one
 * touch and run a frame, so it is handled before the next one; TopAt asks for a ray cast directly,
 * without a frame. Recorders write into the fixture's one log, so it shows the order across
 * objects, and tests clear it between gestures. Several tests keep changing one scene, so later
 * expectations rest on earlier steps.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

// Writes "<object>:<event>" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // Note uses this without a check, so it has to be set before the first event arrives; Record
    // does that right after adding the component.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

class EventSystemTest : public UITest {
protected:
    // Screen pixel of a canvas point (the canvas covers the 720 x 1280 screen at scale 1).
    static Vector2 At(float x, float y) { return Vector2(360 + x, 640 + y); }
    // The hits come topmost first, so the front one is the answer. A miss gives an empty string,
    // which is why objects in these tests need names.
    std::string TopAt(Vector2 screen) {
        std::vector<RaycastResult> hits;
        m_events->RaycastAll(screen, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    Recorder* Record(GameObject* go) {
        Recorder* r = go->AddComponent<Recorder>();
        r->log = &m_log;
        return r;
    }
    // Runs a frame after queuing, so a following Move or Release is seen as a separate step of the
    // gesture and not in the same frame.
    void Press(Vector2 p, int finger = 0) {
        Touch(InputEvent::Type::TouchDown, p, finger);
        Frame();
    }
    void Move(Vector2 p, int finger = 0) {
        Touch(InputEvent::Type::TouchMove, p, finger);
        Frame();
    }
    void Release(Vector2 p, int finger = 0) {
        Touch(InputEvent::Type::TouchUp, p, finger);
        Frame();
    }

    void SetUp() override {
        UITest::SetUp();
        // Made before a test can add another system, so this one is the current system when the
        // test body starts.
        m_events = MakeEventSystem();
    }

    EventSystem* m_events = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(EventSystemTest, RayCastsTakeTheTopmostTargetOverCanvasesAndGroups) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Canvas* sameOrderLater = MakeCanvas("Later", 0);
    MakeImage("LowImage", low->transform());
    Image* highImage = MakeImage("HighImage", high->transform());
    MakeImage("LaterImage", sameOrderLater->transform(), Vector2(300, 0));
    MakeImage("LowRight", low->transform(), Vector2(300, 0));
    Image* back = MakeImage("Back", low->transform(), Vector2(0, 300));
    Image* front = MakeImage("Front", low->transform(), Vector2(0, 300));
    // Only 20 wide, so the point (30, 300) misses it and compares Back with Front alone, while (0,
    // 300) lies on all three.
    Image* child = MakeImage("Child", back->transform(), Vector2(0, 0), Vector2(20, 20));
    (void)front;
    (void)child;

    GameObject* camGo = GameObject::Create("Camera");
    Canvas* inCamera = MakeCanvas("InCamera", 100);
    inCamera->SetRenderMode(RenderMode::ScreenSpaceCamera);
    inCamera->SetWorldCamera(camGo->AddComponent<Camera>());
    // No frame runs in this test, so the root rect is brought up to date by hand after the switch
    // to a camera.
    inCamera->DriveRootRect();
    MakeImage("CameraImage", inCamera->transform(), Vector2(-300, 0));
    MakeImage("CameraOnly", inCamera->transform(), Vector2(-300, -300));

    struct Case {
        const char* why;
        Vector2 at;
        const char* top;
    };
    // Images are 100 x 100 unless given a size. At (300, 0) both LaterImage and LowRight are hit;
    // their canvases share order 0, so the later canvas decides, although LowRight was made last.
    const Case cases[] = {
        {"higher sorting order wins", At(0, 0), "HighImage"},
        {"equal order: later canvas in the hierarchy", At(300, 0), "LaterImage"},
        {"later sibling on top", At(30, 300), "Front"},
        {"nothing there", At(-300, 300), ""},
        {"camera canvases under overlays", At(-300, -300), "CameraOnly"},
    };
    for (const Case& c : cases) EXPECT_EQ(TopAt(c.at), c.top) << c.why;

    // Through a non-target, through a group that does not block, blocked again by an inner group
    // that ignores its parents.
    highImage->SetRaycastTarget(false);
    EXPECT_EQ(TopAt(At(0, 0)), "LowImage");
    highImage->SetRaycastTarget(true);
    GameObject* shield = MakeRect("Shield", high->transform(), Vector2::zero, Vector2(700, 1200));
    shield->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // Passing false keeps the local placement, and the shield is centred too, so the image still
    // covers (0, 0) and only the group can change the answer.
    highImage->transform()->SetParent(shield->transform(), false);
    EXPECT_EQ(TopAt(At(0, 0)), "LowImage");
    CanvasGroup* inner = highImage->gameObject()->AddComponent<CanvasGroup>();
    // The inner group blocks by default; once it ignores its parents, the shield's setting no
    // longer reaches the image.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(TopAt(At(0, 0)), "HighImage");

    // A child drawn over its parent; a mask hides what lies outside it.
    EXPECT_EQ(TopAt(At(0, 300)), "Front");
    // Front is a later sibling of Back, so it covers Back's whole subtree, Child included. With it
    // hidden, Child wins over its own parent.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(TopAt(At(0, 300)), "Child");
    back->gameObject()->AddComponent<RectMask2D>();
    RT(child->gameObject())->SetAnchoredPosition(Vector2(45, 0));  // spans 35..55, the mask ends at 50
    // Child reaches x = 55, but Back and its mask end at 50, so 52 hits neither; 40 lies inside
    // both Child and the mask.
    EXPECT_EQ(TopAt(At(52, 300)), "");
    EXPECT_EQ(TopAt(At(40, 300)), "Child");

    // A root canvas with its raycaster switched off takes none.
    low->gameObject()->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    // The same point gave Child just before, so the empty answer comes from the raycaster alone.
    EXPECT_EQ(TopAt(At(40, 300)), "");
}

TEST_F(EventSystemTest, ASwitchedOffNestedCanvasTakesNoRay) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform());
    GameObject* panel = MakeRect("Panel", canvas->transform());
    Canvas* nested = panel->AddComponent<Canvas>();
    MakeImage("Front", panel->transform());
    Frame();
    EXPECT_EQ(TopAt(At(0, 0)), "Front");
    // Front must not fall back to the outer canvas: it comes after Back in the hierarchy, so it
    // would still win there. Getting Back shows that the nested canvas's graphics drop out
    // altogether.
    nested->SetEnabled(false);
    Frame();
    EXPECT_EQ(TopAt(At(0, 0)), "Back");
    nested->SetEnabled(true);
    Frame();
    EXPECT_EQ(TopAt(At(0, 0)), "Front");
}

TEST_F(EventSystemTest, RayCastsBetweenFramesFollowChangesSinceTheLastGather) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* under = MakeImage("Under", canvas->transform());
    Image* over = MakeImage("Over", canvas->transform());
    // A plain transform moves without a word: its canvas looks every frame.
    Canvas* loose = MakeCanvas("LooseCanvas", -1);
    GameObject* plain = GameObject::Create("Plain", loose->transform());
    MakeImage("Loose", plain->transform(), Vector2(300, 0), Vector2(50, 50));
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vector2 at;
        const char* top;
    };
    // The rows build on each other, so their order matters. Once Under has moved to (0, 400),
    // nothing lies behind Over at (0, 0), which makes the culled row expect a miss. Later, with
    // Over no longer blocking, the plain parent's shift by -300 brings Loose from x = 300 to 0,
    // where it can be hit although its canvas sorts lowest.
    const Change changes[] = {
        {"as gathered", [] {}, At(0, 0), "Over"},
        {"hidden", [&] { over->gameObject()->SetActive(false); }, At(0, 0), "Under"},
        {"shown", [&] { over->gameObject()->SetActive(true); }, At(0, 0), "Over"},
        {"reordered", [&] { over->transform()->SetAsFirstSibling(); }, At(0, 0), "Under"},
        {"moved away", [&] { RT(under->gameObject())->SetAnchoredPosition(Vector2(0, 400)); }, At(0, 0), "Over"},
        {"culled", [&] { over->canvasRenderer()->SetCull(true); }, At(0, 0), ""},
        {"group stops blocking",
         [&] {
             // The cull is undone first, so that the miss is due to the group alone. In the next
             // row, a padding of 60 on a 100 high image cuts past its middle, so its centre at (0,
             // 400) is masked out.
             over->canvasRenderer()->SetCull(false);
             over->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         At(0, 0), ""},
        {"masked", [&] { under->gameObject()->AddComponent<RectMask2D>()->SetPadding(Vector4(0, 0, 0, 60)); },
         At(0, 400), ""},
        {"plain parent moved", [&] { plain->transform()->SetLocalPosition(Vector3(-300, 0, 0)); }, At(0, 0), "Loose"},
        {"added", [&] { MakeImage("New", canvas->transform(), Vector2(0, -300)); }, At(0, -300), "New"},
        {"destroyed", [&] { DestroyImmediate(canvas->transform()->Find("New")->gameObject()); }, At(0, -300), ""},
    };
    for (const Change& c : changes) {
        Frame();  // the canvas is gathered, and kept while nothing changes
        c.apply();
        // Asked with no frame since the change: an answer taken from what was gathered before it
        // would fail here. The second check makes sure the next gather agrees.
        EXPECT_EQ(TopAt(c.at), c.top) << c.what << ", before the next frame";
        Frame();
        EXPECT_EQ(TopAt(c.at), c.top) << c.what << ", after it";
    }
}

TEST_F(EventSystemTest, PointerEventsBubbleToTheNearestHandler) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->transform(), Vector2::zero, Vector2(400, 400));
    Image* icon = MakeImage("Icon", panel->transform(), Vector2::zero, Vector2(100, 100));
    Record(panel->gameObject());
    Press(At(0, 0));
    // Lifting the finger also takes the pointer off the panel, so each press and release pair in
    // this test starts with an enter and ends with an exit.
    Release(At(0, 0));
    // The icon has no handlers: down, up and click reach the panel; enter and exit visit each
    // object from the one hit to the common parent.
    EXPECT_EQ(m_log, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:potential", "Panel:up",
                                               "Panel:click", "Panel:exit"}));

    // A down handler on the icon takes the press: up and click belong to the pressed object,
    // which has neither.
    m_log.clear();
    class DownOnly : public Component, public IPointerDownHandler {
    public:
        std::vector<std::string>* log = nullptr;
        void OnPointerDown(PointerEventData&) override { log->push_back("Icon:down"); }
    };
    icon->gameObject()->AddComponent<DownOnly>()->log = &m_log;
    Press(At(0, 0));
    Release(At(0, 0));
    // The drag target is looked up apart from the press target. The icon has no drag handler, so
    // the potential drag still goes to the panel although the icon took the down.
    EXPECT_EQ(m_log, (std::vector<std::string>{"Panel:enter", "Icon:down", "Panel:potential", "Panel:exit"}));

    // Released somewhere else: up, but no click.
    m_log.clear();
    // A disabled handler is passed over, so the press bubbles to the panel again as in the first
    // gesture.
    icon->gameObject()->GetComponent<DownOnly>()->SetEnabled(false);
    Press(At(0, 0));
    // The panel spans -200 to 200, so (300, 300) is off it. The position changes with the release
    // itself and no move comes before it, so the expected log has no drag.
    Release(At(300, 300));
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:potential", "Panel:up", "Panel:exit"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndTakesOverThePress) {
    Canvas* canvas = MakeCanvas();
    Image* list = MakeImage("List", canvas->transform(), Vector2::zero, Vector2(600, 600));
    Image* item = MakeImage("Item", list->transform(), Vector2::zero, Vector2(200, 100));
    Record(list->gameObject());
    int clicks = 0;
    // The button takes down, up and click on the item, so the list's recorder logs none of these;
    // it still gets enter and exit as a parent of the object hit.
    item->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(m_events->dragThresholdPixels(), 10.0f);

    Press(At(0, 0));
    Move(At(0, 9));  // 9 px: still a press
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "List:begin"), 0);
    // Crossing the threshold sends begin and the first drag in the same frame; the next move adds
    // the second drag.
    Move(At(0, 10.5f));
    Move(At(0, 30));
    Release(At(0, 30));
    EXPECT_EQ(clicks, 0);
    // On release the drop comes before the end of the drag. The list gets both, being the dragged
    // object and also the nearest drop handler under the pointer.
    EXPECT_EQ(m_log, (std::vector<std::string>{"List:enter", "List:potential", "List:begin", "List:drag", "List:drag",
                                               "List:drop", "List:end", "List:exit"}));

    // Without moving far enough the button gets its click.
    m_log.clear();
    Press(At(0, 0));
    // The distance counts, not the sum of the axes: (6, 6) is about 8.5 pixels long, under the 10
    // needed for a drag.
    Move(At(6, 6));
    Release(At(6, 6));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "List:begin"), 0);

    // Denser screens need a longer slide.
    Screen::SetDpi(480.0f);
    // At 480 dpi the set threshold is scaled by 3: the 10 seen above becomes 30, and a setting of
    // 4 becomes 12.
    EXPECT_FLOAT_EQ(m_events->dragThresholdPixels(), 30.0f);
    m_events->SetPixelDragThreshold(4);
    EXPECT_FLOAT_EQ(m_events->dragThresholdPixels(), 12.0f);
}

TEST_F(EventSystemTest, PointerOverUiIsKeptPerPointerAndTheSelectionFollowsPresses) {
    Canvas* canvas = MakeCanvas();
    Image* buttonImage = MakeImage("Button", canvas->transform(), Vector2::zero, Vector2(200, 100));
    buttonImage->gameObject()->AddComponent<Button>();
    // The touch on empty space goes first, so that the press on the button is the last one to
    // affect the selection.
    Touch(InputEvent::Type::TouchDown, At(300, 500), 2);
    Frame();
    Touch(InputEvent::Type::TouchDown, At(0, 0), 1);
    Frame();
    EXPECT_TRUE(m_events->IsPointerOverGameObject(1));
    EXPECT_FALSE(m_events->IsPointerOverGameObject(2));
    // No touch with id 7 was ever sent; an unknown pointer counts as not over UI.
    EXPECT_FALSE(m_events->IsPointerOverGameObject(7));
    EXPECT_EQ(m_events->currentSelectedGameObject(), buttonImage->gameObject());
    Touch(InputEvent::Type::TouchUp, At(0, 0), 1);
    Touch(InputEvent::Type::TouchUp, At(300, 500), 2);
    Frame();
    // Released over the button: still over UI at its last position.
    EXPECT_TRUE(m_events->IsPointerOverGameObject(1));

    // The mouse is pointer -1 and hovers without pressing.
    Input::SetMouseIsFirstTouch(false);
    Input::Queue(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, At(0, 0)));
    Frame();
    EXPECT_TRUE(m_events->IsPointerOverGameObject());
    Input::Queue(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, At(-300, 0)));
    Frame();
    EXPECT_FALSE(m_events->IsPointerOverGameObject(EventSystem::kMouseLeft));
    // Pressing empty space deselects.
    Input::Queue(InputEvent::Mouse(InputEvent::Type::MouseDown, 0, At(-300, 0)));
    Frame();
    // The button stayed selected through the releases and mouse moves; only this press on nothing
    // clears it.
    EXPECT_EQ(m_events->currentSelectedGameObject(), nullptr);
    // The flag is set through a static call and not on the fixture, so it is put back for later
    // tests. The checks above are EXPECTs, which do not leave the test early and skip this.
    Input::SetMouseIsFirstTouch(true);
}

TEST_F(EventSystemTest, DisabledOrNotCurrentSystemsSendNothing) {
    Canvas* canvas = MakeCanvas();
    Record(MakeImage("Target", canvas->transform())->gameObject());
    EventSystem* second = MakeEventSystem();
    // Adding a second system does not displace the first; the second takes over only when the
    // first is disabled.
    EXPECT_EQ(EventSystem::current(), m_events);
    m_events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Press(At(0, 0));
    Release(At(0, 0));
    EXPECT_TRUE(m_log.empty());
    m_events->SetEnabled(true);
    // Makes the system current explicitly, so the press below does not depend on enabling alone
    // doing so.
    EventSystem::SetCurrent(m_events);
    Press(At(0, 0));
    // The log was empty just before, so any entry comes from this press.
    EXPECT_FALSE(m_log.empty());
}

TEST_F(EventSystemTest, ReplaysExecuteAnyEventAndTriggersForwardIt) {
    Canvas* canvas = MakeCanvas();
    Image* parent = MakeImage("Parent", canvas->transform());
    Image* child = MakeImage("Child", parent->transform());
    Record(parent->gameObject());
    PointerEventData data(m_events);
    data.position = At(0, 0);
    // Execute reaches only the object named; ExecuteHierarchy the first handler above it.
    EXPECT_FALSE(ExecuteEvents::Execute(child->gameObject(), data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child->gameObject(), data, ExecuteEvents::dragHandler),
              parent->gameObject());
    // The single entry also shows that the failed Execute on the child did not bubble its click up
    // to the parent.
    EXPECT_EQ(m_log, std::vector<std::string>{"Parent:drag"});
    // The wrong kind of data for a pointer handler is an error in the log, not a crash.
    BaseEventData plain(m_events);
    Log::Capture capture;
    // True means that a handler was found, not that it succeeded; the mismatch shows up only as
    // the logged exception.
    EXPECT_TRUE(ExecuteEvents::Execute(parent->gameObject(), plain, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);

    EventTrigger* trigger = child->gameObject()->AddComponent<EventTrigger>();
    std::vector<Vector2> seen;
    // The cast is unchecked. It holds because a pointer click passes PointerEventData to this
    // entry; an entry for an event without pointer data could not use it.
    trigger->EntryFor(EventTriggerType::PointerClick).AddListener([&](BaseEventData& d) {
        seen.push_back(static_cast<PointerEventData&>(d).position);
    });
    trigger->EntryFor(EventTriggerType::Drag);  // an entry without listeners is fine
    Press(At(0, 0));
    Release(At(0, 0));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], At(0, 0));
    // A subclass overrides one handler; the other entries still run.
    class OwnClick : public EventTrigger {
    public:
        int clicks = 0;
        // Replaces the trigger's own click handling and does not call the base, so click entries
        // on this object would not run.
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* own = MakeImage("Own", canvas->transform(), Vector2(300, 0))->gameObject()->AddComponent<OwnClick>();
    // Sends the hand-made data straight to the object, with no touch, ray cast or frame involved.
    ExecuteEvents::Execute(own->gameObject(), data, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(own->clicks, 1);
}

}  // namespace
}  // namespace engine
