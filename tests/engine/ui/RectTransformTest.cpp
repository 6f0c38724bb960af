/*
 * Checks how a RectTransform turns anchors, pivot, size and offsets into a local position and
 * rect, and how a canvas drives its root rect. Most tests hang a child under the 400 x 300 Parent
 * and compare against positions worked out by hand, measured from the parent's pivot. The later
 * tests go through world corners and screen points, with and without a camera, and there
 * DriveRootRect must run after the canvas settings and before anything is read. The last test
 * repeats that drive after each single change to prove that none is missed.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectRect(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class RectTransformTest : public UITest {
protected:
    // A 400 x 300 parent with its pivot at parentPivot.
    RectTransform* Parent(Vector2 parentPivot = Vector2(0.5f, 0.5f)) {
        GameObject* p = MakeRect("Parent", nullptr, Vector2::zero, Vector2(400, 300));
        RT(p)->SetPivot(parentPivot);
        return RT(p);
    }
};

// The first six vectors are input; localPosition and rect are the expected results. localPosition
// is the child's pivot seen from the parent's pivot, and rect is measured from the child's own
// pivot.
struct LayoutCase {
    const char* name;
    Vector2 parentPivot, anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 localPosition;
    engine::Rect rect;
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectAgainstItsParent) {
    const LayoutCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50}},
        {"stretched with margins",
         {0.5f, 0.5f},
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {0, 0},
         {-190, -140, 380, 280}},
        {"top left corner", {0.5f, 0.5f}, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, {-190, 140}, {0, -50, 50, 50}},
        {"bottom band",
         {0.5f, 0.5f},
         {0.25f, 0},
         {0.75f, 0},
         {0.5f, 0},
         {0, 5},
         {0, 40},
         {0, -145},
         {-100, 0, 200, 40}},
        {"right edge", {0.5f, 0.5f}, {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {30, -10}, {195, 0}, {-30, -145, 30, 290}},
        {"parent pivot bottom left",
         {0, 0},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {200, 150},
         {-5, -5, 10, 10}},
        {"parent pivot top right, stretched",
         {1, 1},
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {-400, -300},
         {0, 0, 400, 300}},
    };
    // Worked through for "right edge": the parent spans -200 to 200 and -150 to 150. The anchors
    // meet at x = 200, so the pivot lands at 200 - 5 = 195. The height is the anchor span of 300
    // plus -10, which is 290, and with the pivot halfway up the rect starts at -145.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = Parent(c.parentPivot);
        GameObject* child = GameObject::CreateWith<RectTransform>("Child", parent);
        RectTransform* rt = RT(child);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectNear(Vector2(rt->localPosition().x, rt->localPosition().y), c.localPosition);
        ExpectRect(rt->rect(), c.rect);
        // The offsets name the same corners relative to the anchor corners.
        const Vector2 refMin = parent->rect().min() + Vector2::Scale(parent->rect().size(), c.anchorMin);
        // For "stretched with margins" both sides are (-190, -140): the parent corner (-200, -150)
        // plus an offset of (10, 10), and local position (0, 0) plus the rect's minimum.
        ExpectNear(refMin + rt->offsetMin(), Vector2(rt->localPosition()) + rt->rect().min());
        // Every case builds its own parent, because the parent's pivot differs between cases.
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* parent = Parent();
    GameObject* child = GameObject::CreateWith<RectTransform>("Child", parent);
    RT(child)->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    RT(child)->SetAnchoredPosition(Vector2(-10, -10));
    parent->SetSizeDelta(Vector2(600, 500));
    // The parent's top right corner is now at (300, 250), and the child stays 10 inside it on both
    // axes.
    ExpectNear(Vector2(child->transform()->localPosition()), Vector2(290, 240));
    EXPECT_FLOAT_EQ(RT(child)->anchoredPosition().x, -10.0f);
    // Moving by position instead changes the anchored position, not the anchors.
    child->transform()->SetLocalPosition(Vector3(0, 0, 5));
    // The anchor point is still (300, 250), so a local position of (0, 0) reads as its negative.
    ExpectNear(RT(child)->anchoredPosition(), Vector2(-300, -250));
    EXPECT_FLOAT_EQ(child->transform()->localPosition().z, 5.0f);
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMoveOneSideOnly) {
    RectTransform* parent = Parent();
    RectTransform* rt = RT(GameObject::CreateWith<RectTransform>("Child", parent));
    rt->SetAnchors(Vector2::zero, Vector2::one);
    rt->SetSizeDelta(Vector2::zero);
    // With anchors on the parent's corners and no size delta the child fills 400 x 300. Moving the
    // lower corner in by (10, 20) leaves 390 x 280, and the centred pivot puts the rect's minimum
    // at (-195, -140).
    rt->SetOffsetMin(Vector2(10, 20));
    ExpectRect(rt->rect(), engine::Rect(-195, -140, 390, 280));
    rt->SetOffsetMax(Vector2(-30, -40));
    EXPECT_NEAR(rt->rect().width, 360.0f, 1e-3f);
    // The first offset has to survive the second setter, which may change only the upper corner:
    // 390 - 30 = 360 wide.
    ExpectNear(rt->offsetMin(), Vector2(10, 20));
    ExpectNear(rt->offsetMax(), Vector2(-30, -40));

    struct EdgeCase {
        RectTransform::Edge edge;
        engine::Rect parentSpace;  // the child's rect in the parent's space, on that axis
        int axis;
    };
    const EdgeCase edges[] = {
        {RectTransform::Edge::Left, {-190, 0, 50, 0}, 0},
        {RectTransform::Edge::Right, {140, 0, 50, 0}, 0},
        {RectTransform::Edge::Top, {0, 90, 0, 50}, 1},
        {RectTransform::Edge::Bottom, {0, -140, 0, 50}, 1},
    };
    // The inset is 10 and the size 50, measured inwards from the named edge. Left starts at -200 +
    // 10 = -190, and Right at 200 - 10 - 50 = 140; Top and Bottom work the same way with 150.
    for (const EdgeCase& e : edges) {
        // An off-centre pivot makes sure the inset is taken from the rect's side and not from its
        // pivot.
        rt->SetPivot(Vector2(0.3f, 0.7f));
        rt->SetInsetAndSizeFromParentEdge(e.edge, 10.0f, 50.0f);
        const float lo = rt->localPosition()[e.axis] + rt->rect().min()[e.axis];
        EXPECT_NEAR(lo, e.parentSpace.position()[e.axis], 1e-3f) << static_cast<int>(e.edge);
        EXPECT_NEAR(rt->rect().size()[e.axis], 50.0f, 1e-3f);
    }
}

TEST_F(RectTransformTest, KeepingPlaceLeavesTheWorldCornersWhereTheyWere) {
    RectTransform* parent = Parent();
    // Rotation on both levels and an uneven scale mean that a correction made in the wrong space
    // would move the corners.
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    RectTransform* rt = RT(GameObject::CreateWith<RectTransform>("Child", parent));
    rt->SetSizeDelta(Vector2(80, 40));
    rt->SetAnchoredPosition(Vector2(25, -15));
    rt->SetLocalScale(Vector3(2, 0.5f, 1));
    rt->SetLocalRotation(Quaternion::Euler(0, 0, -50));
    // When pivot is true, a is the new pivot and b is unused; otherwise a and b are the new anchor
    // minimum and maximum.
    struct Change {
        bool pivot;
        Vector2 a, b;
    };
    const Change changes[] = {{true, {0, 0}, {}},
                              {true, {1, 0.25f}, {}},
                              {false, {0, 0}, {1, 1}},
                              {false, {0.2f, 0.9f}, {0.2f, 0.9f}},
                              {false, {1, 0}, {1, 0.5f}}};
    for (const Change& c : changes) {
        // The changes build on one another, so the corners are taken again each round and every
        // step is compared with the pose just before it.
        const auto before = rt->GetWorldCorners();
        if (c.pivot)
            rt->SetPivotKeepingPlace(c.a);
        else
            rt->SetAnchorsKeepingPlace(c.a, c.b);
        const auto after = rt->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            ExpectNear(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], 2e-3f);
    }
    // With point anchors the plain setter keeps the pivot point where it is instead (the rect
    // moves around it).
    rt->SetAnchorsKeepingPlace(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    // Point anchors are needed for this check. Between stretched anchors the reference point
    // depends on the pivot, so the plain setter would move the pivot's place as well.
    const Vector3 pivotWorld = rt->position();
    rt->SetPivot(Vector2(0.5f, 0.5f));
    ExpectNear(rt->position(), pivotWorld);
}

TEST_F(RectTransformTest, InstantiatedUnderAParentLandsAtItsAnchors) {
    RectTransform* parent = Parent();
    GameObject* prefab = GameObject::CreateWith<RectTransform>("Badge");
    RT(prefab)->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    RT(prefab)->SetAnchoredPosition(Vector2(-20, -30));
    // The prefab has no parent, so its anchors only gain a meaning here: the corner (200, 150)
    // plus (-20, -30) gives (180, 120).
    GameObject* copy = Instantiate(prefab, parent, false);
    ExpectNear(RT(copy)->anchoredPosition(), Vector2(-20, -30));
    ExpectNear(Vector2(copy->transform()->localPosition()), Vector2(180, 120));
    // Reparenting that keeps the world pose keeps the world position.
    RectTransform* other = RT(MakeRect("Other", nullptr, Vector2(50, 50), Vector2(10, 10)));
    const Vector3 world = copy->transform()->position();
    // The new parent has another size and place, so local values must be recomputed to hold the
    // world position.
    copy->transform()->SetParent(other, true);
    ExpectNear(copy->transform()->position(), world);
}

TEST_F(RectTransformTest, ScreenWorldAndLocalConversionsRoundTrip) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition(Vector3(3, 2, -10));
    camGo->transform()->SetRotation(Quaternion::Euler(10, 20, 0));
    Camera* perspective = camGo->AddComponent<Camera>();
    GameObject* orthoGo = GameObject::Create("Ortho");
    orthoGo->transform()->SetPosition(Vector3(0, 0, -5));
    Camera* ortho = orthoGo->AddComponent<Camera>();
    ortho->SetOrthographic(true);

    // The camera is passed to the canvas and to each conversion; overlay mode has none and passes
    // null.
    struct Mode {
        RenderMode mode;
        Camera* camera;
    };
    const Mode modes[] = {{RenderMode::ScreenSpaceOverlay, nullptr},
                          {RenderMode::ScreenSpaceCamera, perspective},
                          {RenderMode::ScreenSpaceCamera, ortho},
                          {RenderMode::WorldSpace, perspective}};
    for (const Mode& m : modes) {
        Canvas* canvas = MakeCanvas();
        canvas->SetRenderMode(m.mode);
        canvas->SetWorldCamera(m.camera);
        canvas->SetScaleFactor(1.5f);
        // A world canvas gets its size and pose by hand: 200 x 100 units at scale 0.01 make 2 x 1
        // in the world, turned so that its plane is not square to the axes.
        if (m.mode == RenderMode::WorldSpace) {
            canvas->rectTransform()->SetSizeDelta(Vector2(200, 100));
            canvas->rectTransform()->SetPosition(Vector3(1, 1, 5));
            canvas->rectTransform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
            canvas->rectTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
        }
        canvas->DriveRootRect();
        RectTransform* rt = RT(MakeRect("Panel", canvas->transform(), Vector2(20, 10), Vector2(60, 40)));
        rt->SetLocalRotation(Quaternion::Euler(0, 0, 15));
        // The panel reaches 30 and 20 units from its centre, so the last two points lie inside but
        // near its border, where a small error in the hit test would show.
        for (Vector2 local : {Vector2(0, 0), Vector2(-25, 15), Vector2(29, -19)}) {
            SCOPED_TRACE(static_cast<int>(m.mode));
            const Vector3 world = rt->TransformPoint(Vector3(local.x, local.y, 0));
            const Vector2 screen = RectTransformUtility::WorldToScreenPoint(m.camera, world);
            Vector2 back;
            // The result is read only after success, so a failed conversion ends the test here.
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, m.camera, back));
            ExpectNear(back, local, 0.02f);
            Vector3 worldBack;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, m.camera, worldBack));
            ExpectNear(worldBack, world, 0.02f);
            EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, m.camera));
        }
        // Ten units beyond the panel's right side, along its own rotated axis.
        const Vector2 outside =
            RectTransformUtility::WorldToScreenPoint(m.camera, rt->TransformPoint(Vector3(40, 0, 0)));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, outside, m.camera));
        // Each mode gets a new canvas, while the two cameras are shared by the whole loop and
        // stay.
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectTransformTest, ScreenModesDriveTheRootRect) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2.0f);
    canvas->DriveRootRect();
    // The screen is 720 x 1280 pixels; a scale factor of 2 halves that to 360 x 640 canvas units
    // around a centred pivot.
    ExpectRect(canvas->rectTransform()->rect(), engine::Rect(-180, -320, 360, 640));
    const auto corners = canvas->rectTransform()->GetWorldCorners();
    // In overlay mode world units are screen pixels, so the scale factor cancels out. Corner 0 is
    // the bottom left and corner 2 the top right.
    ExpectNear(corners[0], Vector3(0, 0, 0));
    ExpectNear(corners[2], Vector3(720, 1280, 0));

    GameObject* camGo = GameObject::Create("Camera");
    Camera* camera = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition(Vector3(0, 1, -3));
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    canvas->DriveRootRect();
    // The canvas fills the view at the plane distance: its corners land on the screen's.
    const auto cc = canvas->rectTransform()->GetWorldCorners();
    ExpectNear(Vector2(camera->WorldToScreenPoint(cc[0])), Vector2(0, 0), 0.05f);
    ExpectNear(Vector2(camera->WorldToScreenPoint(cc[2])), Vector2(720, 1280), 0.05f);
    // The z of a screen point is its depth in front of the camera, which must equal the plane
    // distance.
    EXPECT_NEAR(camera->WorldToScreenPoint(cc[1]).z, 10.0f, 1e-3f);
}

// The drive skips its pose work while nothing it reads has moved: every input changed after a
// first drive must still be followed.
TEST_F(RectTransformTest, RootRectFollowsEveryChangeAfterAFirstDrive) {
    GameObject* holder = GameObject::Create("Holder");
    Canvas* canvas = MakeCanvas();
    // The extra parent lets a later step change the space the canvas lives in without touching the
    // canvas itself.
    canvas->transform()->SetParent(holder->transform(), false);
    GameObject* camGo = GameObject::Create("Camera");
    Camera* camera = camGo->AddComponent<Camera>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    RectTransform* rt = canvas->rectTransform();
    // Drives the root and checks that its corners hit the corners of the camera's view at the
    // plane distance. Changes made between the calls add up, and each call must follow a drive
    // that had settled, or it would not prove that the new change was noticed.
    auto fillsView = [&](const char* step) {
        SCOPED_TRACE(step);
        canvas->DriveRootRect();
        canvas->DriveRootRect();  // a second drive with nothing changed keeps it
        const auto cc = rt->GetWorldCorners();
        // Read afresh on every call, so that the resize step is held to the new size.
        const Vector2 size = camera->pixelRect().size();
        ExpectNear(Vector2(camera->WorldToScreenPoint(cc[0])), Vector2(0, 0), 0.05f);
        ExpectNear(Vector2(camera->WorldToScreenPoint(cc[2])), size, 0.05f);
        EXPECT_NEAR(camera->WorldToScreenPoint(cc[1]).z, canvas->planeDistance(), 1e-3f);
    };
    fillsView("first drive");
    camGo->transform()->SetPosition(Vector3(3, 1, -3));
    fillsView("camera moved");
    camGo->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    fillsView("camera turned");
    camera->SetFieldOfView(40.0f);
    fillsView("field of view");
    canvas->SetPlaneDistance(25.0f);
    fillsView("plane distance");
    // The canvas has to make up for the parent's scale and position, as its world corners must
    // still fill the view.
    holder->transform()->SetLocalScale(Vector3(2, 2, 2));
    holder->transform()->SetPosition(Vector3(5, 0, 0));
    fillsView("parent moved and scaled");
    // Here the driven pose itself is overwritten while camera, parent and screen stay as they
    // were. Comparing those inputs alone would skip the work and leave the rect at (100, 100,
    // 100).
    rt->SetPosition(Vector3(100, 100, 100));
    rt->SetLocalScale(Vector3(7, 7, 7));
    fillsView("rect moved by hand");
    Screen::SetSize(400, 300);
    fillsView("screen resized");
    DestroyImmediate(camGo);
    DestroyImmediate(canvas->gameObject());
    DestroyImmediate(holder);
}

}  // namespace
}  // namespace engine
