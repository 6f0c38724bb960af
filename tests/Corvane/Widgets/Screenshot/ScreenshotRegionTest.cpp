/*
 * Paints known colours onto a null render device and checks which pixels a ScreenshotRegion copies
 * back. The fixture gives device and screen one size and owns a root canvas; Paint fills pixel
 * rectangles, Region places a component under the canvas, and AllOf judges the copy. Painting has
 * to come before a shot, which reads what is on the device at that moment. The corner mapping used
 * for camera canvases is also checked alone, as arithmetic that needs no world.
 */
#include <functional>
#include <gtest/gtest.h>

#include "Corvane/Widgets/Screenshot/ScreenshotRegion.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using Corvane::ScreenshotRegion;
using engine::Color;
using engine::GameObject;
using engine::RectInt;
using engine::RectTransform;
using engine::Vector2;

constexpr int kWidth = 100, kHeight = 200;

// A screen of 100 x 200 pixels on the null device, painted by hand, under one root canvas.
struct ScreenshotTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    engine::Canvas* canvas = nullptr;

    ScreenshotTest() {
        engine::Graphics::SetDevice(engine::CreateNullDevice({kWidth, kHeight}));
        engine::Screen::SetSize(kWidth, kHeight);
        canvas = GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<engine::Canvas>();
    }
    // A destructor's body runs before the members are destroyed, so the device goes while the
    // world and its canvas still exist.
    ~ScreenshotTest() override { engine::Graphics::SetDevice(nullptr); }

    static void Paint(RectInt area, Color color) {
        engine::RenderDevice& device = engine::Graphics::device();
        device.SetRenderTarget(nullptr);
        // Clear takes no area of its own, so the rectangle has to be set as the viewport first.
        device.SetViewport(area);
        device.Clear(false, true, color);
    }
    // A rectangle placed in canvas units from the canvas's bottom-left corner.
    ScreenshotRegion* Region(Vector2 at, Vector2 size) {
        // No test has run a frame when it calls this, so the root rect is driven by hand before a
        // child is placed against it.
        canvas->DriveRootRect();
        GameObject* go = GameObject::CreateWith<RectTransform>("Region", canvas->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        // With anchors and pivot at zero, the size delta is the full size and the anchored
        // position is the offset between the two bottom-left corners.
        rect->SetAnchors(Vector2::zero, Vector2::zero);
        rect->SetPivot(Vector2::zero);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return go->AddComponent<ScreenshotRegion>();
    }
    // Compares exactly, with no tolerance. A texture without pixels would pass, so the tests check
    // the rectangle as well.
    static bool AllOf(const engine::Texture2D& texture, Color color) {
        for (const Color& c : texture.GetPixels())
            if (!(c == color)) return false;
        return true;
    }
};

TEST_F(ScreenshotTest, CopiesThePixelsUnderAnOverlayRectangleIntoOneReusedTexture) {
    Paint({0, 0, kWidth, kHeight}, Color::black);
    Paint({10, 20, 30, 40}, Color::red);
    ScreenshotRegion* region = Region({10, 20}, {30, 40});
    engine::Texture2D* shot = region->TakeScreenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(*region->screenshotRect(), RectInt(10, 20, 30, 40));
    EXPECT_EQ(shot->width(), 30);
    EXPECT_EQ(shot->height(), 40);
    EXPECT_FALSE(shot->mipChain());
    EXPECT_TRUE(AllOf(*shot, Color::red));

    // New content, same texture; a moved rectangle keeps its first region.
    Paint({10, 20, 30, 40}, Color::blue);
    // A region computed afresh would be (50, 50, 30, 40), which lies wholly on black, and the blue
    // check below would fail.
    static_cast<RectTransform*>(region->transform())->SetAnchoredPosition({50, 50});
    EXPECT_EQ(region->TakeScreenshot(), shot);
    EXPECT_EQ(*region->screenshotRect(), RectInt(10, 20, 30, 40));
    EXPECT_TRUE(AllOf(*shot, Color::blue));
}

TEST_F(ScreenshotTest, ARectanglePartlyOffTheScreenIsClampedAndOneWhollyOffGivesNothing) {
    Paint({0, 0, kWidth, kHeight}, Color::green);
    // 80 + 40 = 120 is cut to the width of 100 and leaves 20; 190 + 30 = 220 is cut to the height
    // of 200 and leaves 10.
    ScreenshotRegion* edge = Region({80, 190}, {40, 30});
    ASSERT_NE(edge->TakeScreenshot(), nullptr);
    EXPECT_EQ(*edge->screenshotRect(), RectInt(80, 190, 20, 10));
    EXPECT_TRUE(AllOf(*edge->texture(), Color::green));

    // Begins at x = 150 on a screen 100 wide, so clamping leaves no pixel to copy.
    ScreenshotRegion* away = Region({150, 10}, {20, 20});
    EXPECT_EQ(away->TakeScreenshot(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ScreenshotRegion] The region of Region is off the screen"));
}

TEST(ScreenshotCornerTest, CameraCornersMapFromTheOrthographicViewToPixels) {
    struct Case {
        engine::Vector3 corner;
        Vector2 pixels;
    };
    // Orthographic size 5, aspect 0.5: the view spans x in [-2.5, 2.5] and y in [-5, 5].
    const Case cases[] = {
        {{-2.5f, -5, 0}, {0, 0}}, {{2.5f, 5, 0}, {100, 200}}, {{0, 0, 0}, {50, 100}}, {{-2, -4, 3}, {10, 20}}};
    for (const Case& c : cases) {
        // For the corner (-2, -4, 3): x is (-2 + 2.5) / 5 x 100 = 10 and y is (-4 + 5) / 10 x 200
        // = 20. The depth of 3 has no effect.
        const Vector2 p = ScreenshotRegion::CameraCornerToScreen(c.corner, 5.0f, 0.5f, kWidth, kHeight);
        EXPECT_NEAR(p.x, c.pixels.x, 1e-4f);
        EXPECT_NEAR(p.y, c.pixels.y, 1e-4f);
    }
}

TEST_F(ScreenshotTest, ACameraCanvasRegionIsFoundThroughItsCamera) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(0.5f);
    // Mode and camera are set before Region is called, because Region drives the root rect and
    // places the rectangle against it.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Paint({0, 0, kWidth, kHeight}, Color::black);
    Paint({12, 24, 30, 40}, Color::red);
    ScreenshotRegion* region = Region({12, 24}, {30, 40});
    ASSERT_NE(region->TakeScreenshot(), nullptr);
    EXPECT_EQ(*region->screenshotRect(), RectInt(12, 24, 30, 40));
    EXPECT_TRUE(AllOf(*region->texture(), Color::red));
}

TEST_F(ScreenshotTest, TheCallbackFormShootsAtTheEndOfTheFrame) {
    Paint({0, 0, kWidth, kHeight}, Color::red);
    ScreenshotRegion* region = Region({0, 0}, {10, 10});
    engine::Texture2D* received = nullptr;
    int calls = 0;
    // The callback writes to locals by reference, which is sound because the frame that calls it
    // runs inside this test.
    region->StartCoroutine(region->TakeScreenshotWithCallback([&](engine::Texture2D* t) {
        received = t;
        ++calls;
    }));
    // Starting the coroutine must not shoot at once; the picture waits until a frame has been run.
    EXPECT_EQ(calls, 0);
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received, region->texture());
}

}  // namespace
