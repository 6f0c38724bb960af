/*
 * Checks the helpers that slide, pop and recolour UI elements, by stepping a simulated world frame
 * by frame and reading the element back. The fixture builds a canvas with one panel; most cases
 * start a tween, run part of its duration to compare an in-between value, then run past the end.
 * Eases are set to linear where a fraction of the way is calculated, since another ease would give
 * a different value at that time. Off-screen positions are checked separately, by comparing
 * world-space edges of panel and canvas for several sides and pivots.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

#include "Corvane/Modules/Swoop/SwoopExtensions.h"
#include "Corvane/Modules/Swoop/SwoopPresets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace Corvane;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class SwoopExtensionsTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        canvas = MakeCanvas();
        // The anchored position (50, 80) and the size (200, 100) set here are the numbers that
        // later expectations count on.
        element = MakeRect("Panel", canvas->transform(), Vector2(50, 80), Vector2(200, 100));
        rect = RT(element);
        Frame();
    }
    // Moves the canvas from its initial mode to camera rendering. The frame at the end lets the
    // canvas take up the new mode before a test reads any corners.
    void UseCamera() {
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        Frame();
    }
    // World-space bounds of a rect: min x, min y, max x, max y.
    static std::array<float, 4> Bounds(const RectTransform* r) {
        const auto c = r->GetWorldCorners();
        // Starts from the first corner instead of zeros, so a rect lying wholly to one side of the
        // origin is not stretched to include it.
        std::array<float, 4> b{c[0].x, c[0].y, c[0].x, c[0].y};
        for (const Vector3& p : c) {
            b[0] = std::min(b[0], p.x);
            b[1] = std::min(b[1], p.y);
            b[2] = std::max(b[2], p.x);
            b[3] = std::max(b[3], p.y);
        }
        return b;
    }
    // Adds a half before truncating, so that a quotient falling just below a whole number still
    // gives the intended count: 0.15 s is 9 frames even if the division yields 8.9999.
    void Run(float seconds) { m_world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* element = nullptr;
    RectTransform* rect = nullptr;
};

struct SideCase {
    const char* name;
    SwoopScreenDirection direction;
    Vector2 pivot;
    bool camera;
};
// GoogleTest finds this by argument lookup and prints the case name on failure in place of the raw
// bytes of the struct.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class OffScreen : public SwoopExtensionsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(OffScreen, PutsTheFarEdgeOnTheCanvasEdgeAndLeavesTheElementInPlace) {
    const SideCase& c = GetParam();
    if (c.camera) UseCamera();
    // The pivot is changed before the reference values are read, so that they describe the rect
    // exactly as the call receives it.
    rect->SetPivot(c.pivot);
    Frame();
    const Vector3 home = rect->position();
    const Vector2 anchoredHome = rect->anchoredPosition();
    const auto before = Bounds(rect);
    // The call gives back a position without leaving the rect moved, so both the world and the
    // anchored position are compared exactly.
    const Vector3 out = SwoopExtensions::GetOutOfScreenAnchoredPosition(rect, c.direction);
    EXPECT_EQ(rect->position(), home);
    EXPECT_EQ(rect->anchoredPosition(), anchoredHome);

    const auto canvasBounds = Bounds(static_cast<RectTransform*>(canvas->transform()));
    rect->SetAnchoredPosition3D(out);
    const auto after = Bounds(rect);
    // Scales with the canvas width in world units, because a canvas drawn through a camera can
    // have a very different world size from an overlay one.
    const float tolerance = 1e-3f * (canvasBounds[2] - canvasBounds[0]);
    // The edge nearest the canvas has to touch its border: going left, the right edge of the panel
    // lands on the left edge of the canvas, so the panel is just out of view.
    switch (c.direction) {
        case SwoopScreenDirection::Left: EXPECT_NEAR(after[2], canvasBounds[0], tolerance); break;
        case SwoopScreenDirection::Right: EXPECT_NEAR(after[0], canvasBounds[2], tolerance); break;
        case SwoopScreenDirection::Up: EXPECT_NEAR(after[1], canvasBounds[3], tolerance); break;
        case SwoopScreenDirection::Down: EXPECT_NEAR(after[3], canvasBounds[1], tolerance); break;
    }
    const bool horizontal = c.direction == SwoopScreenDirection::Left || c.direction == SwoopScreenDirection::Right;
    // The other axis stays.
    EXPECT_NEAR(horizontal ? after[1] : after[0], horizontal ? before[1] : before[0], tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, OffScreen,
    ::testing::Values(SideCase{"LeftCentre", SwoopScreenDirection::Left, {0.5f, 0.5f}, false},
                      SideCase{"RightCentre", SwoopScreenDirection::Right, {0.5f, 0.5f}, false},
                      SideCase{"UpCentre", SwoopScreenDirection::Up, {0.5f, 0.5f}, false},
                      SideCase{"DownCentre", SwoopScreenDirection::Down, {0.5f, 0.5f}, false},
                      SideCase{"LeftTopLeft", SwoopScreenDirection::Left, {0.0f, 1.0f}, false},
                      SideCase{"RightTopLeft", SwoopScreenDirection::Right, {0.0f, 1.0f}, false},
                      SideCase{"UpTopLeft", SwoopScreenDirection::Up, {0.0f, 1.0f}, false},
                      SideCase{"DownTopLeft", SwoopScreenDirection::Down, {0.0f, 1.0f}, false},
                      SideCase{"LeftCentreCamera", SwoopScreenDirection::Left, {0.5f, 0.5f}, true},
                      SideCase{"RightTopLeftCamera", SwoopScreenDirection::Right, {0.0f, 1.0f}, true},
                      SideCase{"UpCentreCamera", SwoopScreenDirection::Up, {0.5f, 0.5f}, true},
                      SideCase{"DownTopLeftCamera", SwoopScreenDirection::Down, {0.0f, 1.0f}, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SwoopExtensionsTest, AnUnknownDirectionLeavesThePosition) {
    // A value that matches no side yields the current anchored position, (50, 80), and does not
    // throw.
    const Vector3 out = SwoopExtensions::GetOutOfScreenAnchoredPosition(rect, static_cast<SwoopScreenDirection>(7));
    EXPECT_NEAR(out.x, 50.0f, 1e-3f);
    EXPECT_NEAR(out.y, 80.0f, 1e-3f);
}

TEST_F(SwoopExtensionsTest, SlidingOutEndsHiddenAndBackInPlace) {
    const Vector3 home = rect->position();
    const Vector3 out = SwoopExtensions::GetOutOfScreenAnchoredPosition(rect, SwoopScreenDirection::Left);
    SwoopExtensions::DOMoveOutOfScreen(rect, SwoopScreenDirection::Left, 0.3f).SetEase(engine::Ease::Linear);
    // Nine of eighteen frames, so a linear move is halfway between x = 50 and the off-screen x.
    Run(0.15f);
    EXPECT_NEAR(rect->anchoredPosition().x, (50.0f + out.x) / 2.0f, 1.0f);
    // The total of 0.35 s passes the 0.3 s duration. On completion the element is deactivated and
    // put back at its starting place, ready to be shown again.
    Run(0.2f);
    EXPECT_FALSE(element->activeSelf());
    EXPECT_EQ(rect->position(), home);
}

TEST_F(SwoopExtensionsTest, SlidingInStartsOffScreenShowsTheElementAndEndsWhereItWas) {
    element->SetActive(false);
    // Worked out before the tween starts, while the panel still stands at its resting place.
    const Vector3 out = SwoopExtensions::GetOutOfScreenAnchoredPosition(rect, SwoopScreenDirection::Up);
    SwoopPresets::DOPreset_MoveInScreen_OutBack(rect, SwoopScreenDirection::Up).SetEase(engine::Ease::Linear);
    // One step of 0.03 s is a tenth of a 0.3 s move, so y should have covered 0.1 of the distance
    // from the off-screen y to 80. The linear ease replaces the preset's own.
    m_world.RunFrames(1, 0.03f);
    EXPECT_TRUE(element->activeSelf());
    EXPECT_NEAR(rect->anchoredPosition().y, out.y + 0.1f * (80.0f - out.y), 1.0f);
    Run(0.3f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 80));
}

TEST_F(SwoopExtensionsTest, TheSequenceFormWorksOutTheOffScreenStartWhenItPlays) {
    engine::Sequence s = SwoopPresets::DOPreset_MoveInScreen_OutBack_ForSequence(rect, SwoopScreenDirection::Left);
    (void)s;
    rect->SetSizeDelta(Vector2(400, 100));  // a layout change before it plays
    const Vector3 out = SwoopExtensions::GetOutOfScreenAnchoredPosition(rect, SwoopScreenDirection::Left);
    // The step is tiny, so the sequence starts but has hardly moved and x still shows its starting
    // point. A start worked out when the sequence was built would miss the tolerance of 2 by far.
    m_world.RunFrames(1, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().x, out.x, 2.0f);  // the size change moved it by 100
    Run(0.4f);
    EXPECT_NEAR(rect->anchoredPosition().x, 50.0f, 1e-3f);
}

TEST_F(SwoopExtensionsTest, AnchorPathTakesAResolutionBelowOneAsOne) {
    const std::vector<Vector3> path = {{300, 80, 0}, {300, 500, 0}, {-200, 500, 0}};
    // The twin begins at the same place with the same size and follows the same points with
    // resolution 1, so any difference comes from how the resolution 0 is treated.
    engine::GameObject* twin = MakeRect("Twin", canvas->transform(), Vector2(50, 80), Vector2(200, 100));
    SwoopExtensions::DOAnchorPath(rect, path, 1.0f, engine::PathType::CatmullRom, SwoopPathMode::Full3D, 0)
        .SetEase(engine::Ease::Linear);
    engine::PathOptions one;
    one.type = engine::PathType::CatmullRom;
    one.resolution = 1;
    RectTransform* other = RT(twin);
    engine::Tweens::Path([other] { return Vector3(other->anchoredPosition().x, other->anchoredPosition().y, 0); },
                         [other](Vector3 v) { other->SetAnchoredPosition(Vector2(v.x, v.y)); }, path, 1.0f, one)
        .SetEase(engine::Ease::Linear);
    // Compared in the middle of the path, where the resolution could matter; at the end both would
    // reach the last point anyway.
    Run(0.4f);
    EXPECT_NEAR(rect->anchoredPosition().x, other->anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, other->anchoredPosition().y, 1e-3f);
    Run(0.7f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-200, 500));
}

TEST_F(SwoopExtensionsTest, GradientsAndShadowColoursRunOverTheirDurationOrSetTheEndAtOnce) {
    engine::Gradient g;
    g.SetKeys({{Color::white, 0.0f}, {Color::black, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    engine::Image* image = element->AddComponent<engine::Image>();
    SwoopExtensions::DOGradient(image, g, 2.0f).SetEase(engine::Ease::Linear);
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    SwoopExtensions::DOGradient(sprite, g, 0.0f);
    EXPECT_EQ(sprite->color(), Color::black);  // no duration: the end at once
    auto* shadow = MakeRect("Label", canvas->transform())->AddComponent<engine::Shadow>();
    shadow->SetEffectColor(Color(0, 0, 0, 1));
    SwoopExtensions::DOColor(shadow, Color(1, 0, 0, 1), 2.0f).SetEase(engine::Ease::Linear);
    // Half of the 2 s duration: white to black gives 0.5 grey on the image, and black to red gives
    // 0.5 red on the shadow.
    Run(1.0f);
    EXPECT_NEAR(image->color().r, 0.5f, 0.01f);
    EXPECT_NEAR(image->color().b, 0.5f, 0.01f);
    EXPECT_NEAR(shadow->effectColor().r, 0.5f, 0.01f);
    Run(1.1f);
    EXPECT_EQ(image->color(), Color::black);
    EXPECT_EQ(shadow->effectColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(sprite->color(), Color::black);
}

TEST_F(SwoopExtensionsTest, ThePopStartsFromZeroWhenItPlaysAndTheScaleDownHides) {
    element->SetActive(false);
    SwoopPresets::DOPreset_ScaleUp_Elastic(rect);
    EXPECT_EQ(rect->localScale(), Vector3::one);  // nothing happens before it plays
    EXPECT_FALSE(element->activeSelf());
    m_world.RunFrames(1, 0.01f);
    EXPECT_TRUE(element->activeSelf());
    // A small scale after 0.01 s shows that the pop dropped to zero when it began, as it stood at
    // one before the frame.
    EXPECT_LT(rect->localScale().x, 0.5f);
    Run(0.7f);
    EXPECT_EQ(rect->localScale(), Vector3::one);

    SwoopPresets::DOPreset_ScaleDown_InBack(rect);
    // Unlike the slide out, the scale down does not restore its value: the object ends inactive
    // with scale zero.
    Run(0.4f);
    EXPECT_EQ(rect->localScale(), Vector3::zero);
    EXPECT_FALSE(element->activeSelf());
}

}  // namespace
