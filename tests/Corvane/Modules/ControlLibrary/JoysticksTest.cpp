/*
 * Drives two on-screen joysticks by direct calls and checks the direction they report and where
 * they place their parts. Both take a touch point in screen pixels with AnchorOnScreen and then
 * later finger points, with MoveTo or StretchTo, and turn the distance into canvas units. The
 * stretching one is also ticked before its image and material are read, and it goes on shrinking
 * in ticks after Release. The fixtures leave the area inactive until the joystick's fields are
 * set, and activating it has to come before the first touch.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "Corvane/Modules/ControlLibrary/Joysticks/MovableVirtualJoystick.h"
#include "Corvane/Modules/ControlLibrary/Joysticks/StretchableJoystick.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

using Corvane::MovableVirtualJoystick;
using Corvane::StretchableJoystick;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// A 1000 x 1000 area whose bottom-left corner is the screen origin, at a canvas scale; its
// joystick child is anchored at the area's centre, 200 units wide.
struct JoystickFixture {
    // The types are registered before the first object is created. Anchors and pivot of the area
    // are all at its corner, so a screen point divided by the scale is a point in the area:
    // (600,600) at scale 2 is (300,300).
    explicit JoystickFixture(float scale) {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        area = GameObject::CreateWith<RectTransform>("Area");
        auto* rect = static_cast<RectTransform*>(area->transform());
        rect->SetAnchors(Vector2::zero, Vector2::zero);
        rect->SetPivot(Vector2::zero);
        rect->SetSizeDelta(Vector2(1000.0f, 1000.0f));
        rect->SetLocalScale(Vector3(scale, scale, 1.0f));
        child = GameObject::CreateWith<RectTransform>("Joystick", rect);
        childRect = static_cast<RectTransform*>(child->transform());
        childRect->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        childRect->SetPivot(Vector2(0.5f, 0.0f));
        childRect->SetSizeDelta(Vector2(200.0f, 200.0f));
        // Left inactive so that a test can add a joystick and fill its fields before switching the
        // area on.
        area->SetActive(false);
    }
    // Made before the constructor's body runs, so it exists when the objects are created; the
    // fixture holds them only as plain pointers.
    engine::World world;
    GameObject* area = nullptr;
    GameObject* child = nullptr;
    RectTransform* childRect = nullptr;
};

struct MoveCase {
    std::string name;
    float scale;
    bool moveOnAnchor;
    bool moveOutside;
    Vector2 press;  // pixels
    Vector2 drag;   // pixels
    // A fraction of the radius of 100 units, so its length is at most 1. The stick position is the
    // same vector in canvas units: (0.3, 0.4) goes with (30, 40).
    Vector2 direction;
    Vector2 stick;
    Vector2 baseAfter;  // anchored position of the base after the drag
    // Counted from the area's bottom-left corner, while baseAfter counts from its centre at
    // (500,500). A touch at (300,300) is therefore (300,300) here and (-200,-200) there.
    Vector2 anchorAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovableJoystickMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovableJoystickMoves, DirectionKnobAndBase) {
    const MoveCase& c = GetParam();
    JoystickFixture f(c.scale);
    auto* stickObject = GameObject::CreateWith<RectTransform>("Stick", f.childRect);
    auto* joystick = f.area->AddComponent<MovableVirtualJoystick>();
    joystick->m_Joystick = f.childRect;
    joystick->m_Stick = static_cast<RectTransform*>(stickObject->transform());
    joystick->m_MoveJoystickOnAnchor = c.moveOnAnchor;
    joystick->m_MoveJoystickWhenOutsideCircle = c.moveOutside;
    f.area->SetActive(true);
    // Half the joystick's width of 200 canvas units, the same at each canvas scale.
    EXPECT_FLOAT_EQ(joystick->MaxRadius(), 100.0f);

    joystick->AnchorOnScreen(c.press);
    joystick->MoveTo(c.drag);
    EXPECT_TRUE(joystick->IsDragging());
    EXPECT_EQ(joystick->NormalizedDirection(), c.direction);
    EXPECT_EQ(joystick->m_Stick->anchoredPosition(), c.stick);
    EXPECT_EQ(f.childRect->anchoredPosition(), c.baseAfter);
    EXPECT_EQ(joystick->AnchorPosition(), c.anchorAfter);
}

// Past the rim the knob stops at 100 units and the rest of the way can move the anchor. In
// PastTheRimDragsTheBase the finger goes 250 units, so the anchor moves 150 to x = 450 and the
// base to 450 - 500 = -50. In CanvasScaleTwoPastTheRim 500 pixels are the same 250 units, upward.
INSTANTIATE_TEST_SUITE_P(
    Table, MovableJoystickMoves,
    ::testing::Values(
        MoveCase{"HalfwayRight", 1, true, true, {300, 300}, {350, 300}, {0.5f, 0}, {50, 0}, {-200, -200}, {300, 300}},
        MoveCase{"PastTheRimStays", 1, true, false, {300, 300}, {550, 300}, {1, 0}, {100, 0}, {-200, -200}, {300, 300}},
        MoveCase{
            "PastTheRimDragsTheBase", 1, true, true, {300, 300}, {550, 300}, {1, 0}, {100, 0}, {-50, -200}, {450, 300}},
        // The logical anchor follows the finger; the visible base stays where the layout put it.
        MoveCase{
            "PastTheRimWithAFixedBase", 1, false, true, {300, 300}, {550, 300}, {1, 0}, {100, 0}, {0, 0}, {450, 300}},
        MoveCase{"DiagonalUp", 1, true, false, {500, 500}, {530, 540}, {0.3f, 0.4f}, {30, 40}, {0, 0}, {500, 500}},
        MoveCase{"AtTheTouchPoint", 1, true, true, {500, 500}, {500, 500}, {0, 0}, {0, 0}, {0, 0}, {500, 500}},
        // At scale 2, 100 pixels are 50 canvas units and the area's centre is at 1000 pixels.
        MoveCase{"CanvasScaleTwo", 2, true, true, {600, 600}, {700, 600}, {0.5f, 0}, {50, 0}, {-200, -200}, {300, 300}},
        MoveCase{"CanvasScaleTwoPastTheRim",
                 2,
                 true,
                 true,
                 {600, 600},
                 {600, 1100},
                 {0, 1},
                 {0, 100},
                 {-200, -50},
                 {300, 450}}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

TEST(MovableJoystick, EventsReleaseAndGroundDirection) {
    JoystickFixture f(1.0f);
    auto* stickObject = GameObject::CreateWith<RectTransform>("Stick", f.childRect);
    auto* joystick = f.area->AddComponent<MovableVirtualJoystick>();
    joystick->m_Joystick = f.childRect;
    joystick->m_Stick = static_cast<RectTransform*>(stickObject->transform());
    f.area->SetActive(true);
    // Nothing in the test adds this graphic, so the joystick has to bring it to its own object.
    EXPECT_NE(f.area->GetComponent<engine::NonDrawingGraphic>(), nullptr);

    std::string told;
    joystick->OnJoystickPressed.AddFunction([&] { told += "press "; });
    joystick->OnJoystickMove.AddFunction([&](Vector2 d) { told += "move(" + std::to_string(d.y) + ") "; });
    joystick->OnJoystickReleased.AddFunction([&] { told += "release "; });

    engine::PointerEventData data(nullptr);
    data.position = Vector2(500, 500);
    joystick->OnPointerDown(data);
    // 400 units up is far past the rim, so the direction is cut to (0, 1); in 3D the screen's y
    // becomes z, which gives a direction on the ground.
    data.position = Vector2(500, 900);
    joystick->OnDrag(data);
    EXPECT_EQ(joystick->NormalizedDirection3D(), Vector3(0, 0, 1));
    // Listeners hear of a move from this call and only while the joystick is held, so a drag
    // followed by one update gives a single move.
    joystick->ManualUpdate();
    joystick->OnPointerUp(data);
    joystick->ManualUpdate();  // released: nothing
    EXPECT_EQ(told, "press move(1.000000) release ");
    EXPECT_EQ(joystick->NormalizedDirection(), Vector2::zero);
    EXPECT_EQ(joystick->m_Stick->anchoredPosition(), Vector2::zero);

    // Disabling a held joystick tells its listeners of the release; a free one tells nothing.
    told.clear();
    joystick->OnPointerDown(data);
    joystick->SetEnabled(false);
    EXPECT_FALSE(joystick->IsDragging());
    joystick->SetEnabled(true);
    joystick->SetEnabled(false);
    EXPECT_EQ(told, "press release ");
}

// The base is built before the members, so the render types are registered by the time the
// material's initialiser looks up its shader. The image gets this material for itself, which
// allows the joystick to write its stretch there.
struct StretchFixture : JoystickFixture {
    StretchFixture() : JoystickFixture(1.0f), material(engine::Shader::Find("UI/Default")) {
        material.SetFloat("_UnstretchedArea", 0.5f);
        image = child->AddComponent<engine::Image>();
        image->SetMaterial(&material);
        joystick = area->AddComponent<StretchableJoystick>();
        joystick->m_Joystick = childRect;
        area->SetActive(true);
    }
    engine::Material material;
    engine::Image* image = nullptr;
    StretchableJoystick* joystick = nullptr;
};

TEST(StretchableJoystick, StretchesTowardTheFingerAndShrinksBackAfterRelease) {
    StretchFixture f;
    EXPECT_FLOAT_EQ(f.joystick->UnstretchedRatio(), 0.5f);
    // Switched off by hand to show that a touch brings the image back.
    f.image->SetEnabled(false);

    f.joystick->AnchorOnScreen(Vector2(500, 300));  // 200 below the anchor point
    EXPECT_TRUE(f.image->enabled());
    // The finger is 200 units from the touch point, so the height is the width of 200 plus 200.
    // The material's ratio is height over width, 400 / 200 = 2.
    f.joystick->StretchTo(Vector2(500, 500));
    EXPECT_FLOAT_EQ(f.joystick->Height(), 400.0f);
    EXPECT_EQ(f.joystick->NormalizedDirection(), Vector2(0, 1));
    EXPECT_EQ(f.joystick->NormalizedDirection3D(), Vector3(0, 0, 1));
    f.joystick->Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(f.material.GetFloat("_Ratio"), 2.0f);
    // Pointing up, the image sits half its width below the touch point.
    EXPECT_EQ(f.childRect->anchoredPosition(), Vector2(0, -300));

    // The half-width offset turns with the image: it is now 100 to the left of the touch point, at
    // x = 500 - 500 - 100. A tolerance is used because the offset comes from a rotation.
    f.joystick->StretchTo(Vector2(700, 300));  // to the right: the up axis turns right
    EXPECT_EQ(f.joystick->NormalizedDirection(), Vector2(1, 0));
    f.joystick->Tick(1.0f / 60.0f);
    EXPECT_NEAR(f.childRect->anchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_NEAR(f.childRect->anchoredPosition().y, -200.0f, 1e-3f);

    // The direction drops to zero at once, while the height stays for the ticks to shrink.
    f.joystick->Release();
    EXPECT_EQ(f.joystick->NormalizedDirection(), Vector2::zero);
    int frames = 0;
    float last = f.joystick->Height();
    // The excess of 200 is about 5.22 after 20 ticks and 4.35 after 21, when it is inside the
    // margin and the image hides. The limit of 100 ends the loop if that never happens.
    while (f.image->enabled() && frames < 100) {
        f.joystick->Tick(1.0f / 60.0f);
        EXPECT_LT(f.joystick->Height(), last);
        last = f.joystick->Height();
        ++frames;
    }
    EXPECT_EQ(frames, 21);  // 200 units over the width lose a sixth a frame until within 5
    EXPECT_LE(f.joystick->Height() - f.joystick->Width(), StretchableJoystick::kHideMargin);
}

TEST(StretchableJoystick, ADragAtTheTouchPointHasNoDirectionAndTheReleaseHides) {
    StretchFixture f;
    f.joystick->AnchorOnScreen(Vector2(500, 500));
    f.joystick->StretchTo(Vector2(500, 500));
    EXPECT_EQ(f.joystick->NormalizedDirection(), Vector2::zero);
    EXPECT_FLOAT_EQ(f.joystick->Height(), f.joystick->Width());
    // Nothing is stretched, so there is nothing to shrink and the image hides without a tick.
    f.joystick->Release();
    EXPECT_FALSE(f.image->enabled());

    f.joystick->AnchorOnScreen(Vector2(500, 500));
    f.joystick->StretchTo(Vector2(800, 500));
    // Unlike Release, this hides a stretched joystick at once and ends the drag with it.
    f.joystick->ForceHide();
    EXPECT_FALSE(f.image->enabled());
    EXPECT_FALSE(f.joystick->IsDragging());
    EXPECT_EQ(f.joystick->NormalizedDirection(), Vector2::zero);
}

// The image keeps its default material, which other interface elements use too, so a ratio written
// there would change them as well. A stretch of 200 would give a ratio of 2; it has to stay 0, and
// the unstretched part also reads as 0.
TEST(StretchableJoystick, TheSharedUIMaterialIsLeftAlone) {
    JoystickFixture f(1.0f);
    auto* image = f.child->AddComponent<engine::Image>();
    auto* joystick = f.area->AddComponent<StretchableJoystick>();
    joystick->m_Joystick = f.childRect;
    f.area->SetActive(true);
    joystick->AnchorOnScreen(Vector2(500, 500));
    joystick->StretchTo(Vector2(500, 700));
    joystick->Tick(0.0f);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Ratio"), 0.0f);
    EXPECT_FLOAT_EQ(joystick->UnstretchedRatio(), 0.0f);
}

}  // namespace
