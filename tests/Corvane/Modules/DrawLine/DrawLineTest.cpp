// Finger line drawing as touch scripts, the standalone pump, and drawn pixels on the gles3
// device (offscreen; skipped without GL).
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/DrawLine/DrawLine.h"
#include "engine/input/Screen.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {
namespace {

using engine::Vector2;

// 200 x 200 pixels over a 10 x 10 orthographic view: 20 pixels a unit, (100, 100) the origin.
struct DrawLineScene {
    // Declared first, because the initializer of templateLine already creates an object.
    engine::World world;
    // Detached, so the template itself is not part of the scene; the drawer copies it for its
    // lines.
    engine::GameObject* templateLine = engine::GameObject::CreateDetached("Line");
    DrawLine* drawer = nullptr;

    explicit DrawLineScene(bool region, bool standalone = false) {
        // Set before the camera and canvas are created, since the pixel positions in all the
        // scripts assume this size.
        engine::Screen::SetSize(200, 200);
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform()->SetPosition(engine::Vector3(0, 0, -10));
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        cam->SetTag("MainCamera");
        templateLine->AddComponent<engine::LineRenderer>()->SetPositionCount(2);
        templateLine->AddComponent<engine::EdgeCollider2D>();
        engine::GameObject* go = engine::GameObject::Create("Drawer");
        // Kept inactive while the fields are filled in, so that activation below finds the prefab,
        // the region and the standalone flag already set.
        go->SetActive(false);
        drawer = go->AddComponent<DrawLine>();
        drawer->m_LinePrefab = engine::Handle<engine::GameObject>(templateLine);
        drawer->m_Use2DCollider = true;
        drawer->m_StandaloneControls = standalone;
        if (region) {
            engine::GameObject* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
            canvasGo->AddComponent<engine::Canvas>()->DriveRootRect();
            engine::GameObject* rect =
                engine::GameObject::CreateWith<engine::RectTransform>("Region", canvasGo->transform());
            // 100 x 100 pixels centred on the screen covers 50 to 150 on both axes, so x = 140
            // lies inside and x = 170 outside.
            static_cast<engine::RectTransform*>(rect->transform())->SetSizeDelta(Vector2(100, 100));
            drawer->m_ScreenRegion =
                engine::Handle<engine::RectTransform>(static_cast<engine::RectTransform*>(rect->transform()));
        }
        go->SetActive(true);
        world.RunFrames(1, 0.02f);
    }
    // Drawn lines are children of the drawer, so its child count is the number of lines.
    int Lines() const { return drawer->transform()->childCount(); }
};

// One touch event of a script, with its position in screen pixels.
struct Step {
    char kind;  // 'p'ress, 'm'ove, 'r'elease
    int id;
    float x, y;
};

// A finger script with its settings and the state expected one frame after the last step.
struct ScriptCase {
    const char* name;
    bool region, eraseOnNew, eraseOnRelease;
    std::vector<Step> steps;
    int lines;              // drawn lines left after the frame's destroys
    int points;             // points of the current line (-1: no current line)
    // Falls back to -1 on release even when the line stays current, as
    // EveryStrokeStaysWithoutErasing shows with 3 points and no finger.
    int drawing;            // the drawing finger afterwards
    float startX = 100.0f;  // where the current line began
    // Found by GoogleTest through argument lookup, so failures show the case name instead of raw
    // bytes.
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class DrawLineScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DrawLineScripts, FollowsTheDrawingFinger) {
    const ScriptCase& c = GetParam();
    DrawLineScene scene(c.region);
    // Set after the drawer has been activated, which works as long as the flags are read when a
    // press or release arrives and not cached at start-up.
    scene.drawer->m_EraseOnNewDraw = c.eraseOnNew;
    scene.drawer->m_EraseOnRelease = c.eraseOnRelease;
    for (const Step& s : c.steps) {
        const Vector2 at(s.x, s.y);
        if (s.kind == 'p') scene.drawer->NotifyInputPressed(s.id, at, 0.0f);
        // The delta is zero although the finger moves, so the drawn path has to come from the
        // absolute position.
        if (s.kind == 'm') scene.drawer->NotifyInputMoved(s.id, at, Vector2(), 0.0f);
        if (s.kind == 'r') scene.drawer->NotifyInputReleased(s.id, at, 0.0f);
    }
    // Destruction is deferred to the end of the frame, so an erased line still counts as a child
    // until a frame has run.
    scene.world.RunFrames(1, 0.02f);
    EXPECT_EQ(scene.Lines(), c.lines);
    EXPECT_EQ(scene.drawer->InputID(), c.drawing);
    engine::GameObject* line = scene.drawer->GetCurrentLine();
    if (c.points < 0) {
        EXPECT_EQ(line, nullptr);
        return;
    }
    ASSERT_NE(line, nullptr);
    const auto* renderer = line->GetComponent<engine::LineRenderer>();
    // The drawer, the renderer and the collider hold the points separately, and the checks below
    // require them to agree after every script.
    EXPECT_EQ(static_cast<int>(scene.drawer->FingerPositions().size()), c.points);
    EXPECT_EQ(renderer->positionCount(), c.points);
    EXPECT_EQ(line->GetComponent<engine::EdgeCollider2D>()->points(), scene.drawer->FingerPositions());
    // The renderer shows the points on z = 0; the first lies under the starting finger, at
    // (x - 100) / 20 units.
    for (int i = 0; i < c.points; ++i) {
        const Vector2 p = scene.drawer->FingerPositions()[static_cast<std::size_t>(i)];
        EXPECT_EQ(renderer->GetPosition(i), engine::Vector3(p.x, p.y, 0.0f));
    }
    EXPECT_NEAR(scene.drawer->FingerPositions()[0].x, (c.startX - 100.0f) / 20.0f, 1e-4f);
}

// A press gives two equal points and an accepted move adds one. The limit of a tenth of a unit is
// 2 pixels, measured from the last kept point: 101.9 is 0.095 units from the start and is dropped,
// 102.3 is 0.115 and is kept, and 104.2 is again 0.095 from that, which leaves 3 points. In the
// region script the moves to 170 and 190 are skipped and 140 joins the same line, also 3. A press
// outside the region claims no finger, so a later move inside draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DrawLineScripts,
    ::testing::Values(
        ScriptCase{"FreshLineIsTwoEqualPoints", false, false, false, {{'p', 0, 100, 100}}, 1, 2, 0},
        ScriptCase{"MovesOfAtMostATenthAddNothing",
                   false,
                   false,
                   false,
                   {{'p', 0, 100, 100}, {'m', 0, 101.9f, 100}, {'m', 0, 102.3f, 100}, {'m', 0, 104.2f, 100}},
                   1,
                   3,
                   0},
        ScriptCase{"ASecondFingerIsIgnored",
                   false,
                   false,
                   false,
                   {{'p', 0, 100, 100}, {'p', 1, 60, 60}, {'m', 1, 80, 80}, {'r', 1, 80, 80}, {'m', 0, 120, 100}},
                   1,
                   3,
                   0},
        ScriptCase{"LeavingTheRegionAddsNothingComingBackContinues",
                   true,
                   false,
                   false,
                   {{'p', 0, 100, 100}, {'m', 0, 170, 100}, {'m', 0, 190, 120}, {'m', 0, 140, 100}},
                   1,
                   3,
                   0},
        ScriptCase{"APressOutsideTheRegionStartsNoLine",
                   true,
                   false,
                   false,
                   {{'p', 0, 20, 20}, {'m', 0, 100, 100}},
                   0,
                   -1,
                   -1},
        ScriptCase{"EveryStrokeStaysWithoutErasing",
                   false,
                   false,
                   false,
                   {{'p', 0, 100, 100}, {'r', 0, 100, 100}, {'p', 3, 60, 60}, {'m', 3, 90, 60}, {'r', 3, 90, 60}},
                   2,
                   3,
                   -1,
                   60.0f},
        ScriptCase{"EraseOnNewDrawKeepsTheNewest",
                   false,
                   true,
                   false,
                   {{'p', 0, 100, 100}, {'r', 0, 100, 100}, {'p', 0, 60, 60}, {'m', 0, 90, 60}},
                   1,
                   3,
                   0,
                   60.0f},
        ScriptCase{"EraseOnReleaseKeepsNone",
                   false,
                   false,
                   true,
                   {{'p', 0, 100, 100}, {'m', 0, 140, 100}, {'r', 0, 140, 100}},
                   0,
                   -1,
                   -1}));

TEST(DrawLineStandalone, PumpsTheManagerAndLeavesItWhenDestroyed) {
    // The manager is shared by the whole process, so the counts are compared with the number
    // registered beforehand, not with fixed values.
    ControlManager& manager = ControlManager::Instance();
    const std::size_t before = manager.Controllables().size();
    {
        DrawLineScene scene(false, true);
        // Asserted, because back() on an empty list would be undefined.
        ASSERT_EQ(manager.Controllables().size(), before + 1);
        // The cast converts to the interface base, whose address may differ from that of the
        // DrawLine object.
        EXPECT_EQ(manager.Controllables().back(), static_cast<IControllable*>(scene.drawer));
        // Sent to the manager and not to the drawer, so the finger id 4 below proves that the
        // event was passed on.
        manager.NotifyInputPressed(4, Vector2(100, 100), 0.0f);
        EXPECT_EQ(scene.drawer->InputID(), 4);
        // Takes effect during the next frame, when the drawer drops out of the manager's list. The
        // drawer pointer must not be used after that.
        engine::Destroy(scene.drawer->gameObject());
        scene.world.RunFrames(1, 0.02f);
        EXPECT_EQ(manager.Controllables().size(), before);
    }
    // Checked again once the scene is gone, to show that its teardown does not change the list a
    // second time.
    EXPECT_EQ(manager.Controllables().size(), before);
}

// A perspective camera draws too: its ray meets z = 0 under the finger.
TEST(DrawLinePerspective, PointsLandOnThePlaneUnderTheFinger) {
    DrawLineScene scene(false);
    auto* camera = engine::Camera::main();
    camera->SetOrthographic(false);
    scene.drawer->NotifyInputPressed(0, Vector2(100, 100), 0.0f);
    scene.drawer->NotifyInputMoved(0, Vector2(150, 100), Vector2(), 0.0f);
    // Two points from the press and one from the move. Asserted, since the next line reads the
    // last element.
    ASSERT_EQ(scene.drawer->FingerPositions().size(), 3u);
    const Vector2 end = scene.drawer->FingerPositions().back();
    // A loose bound, as the exact distance depends on the field of view. The precise check
    // projects the point back to the screen and compares it with the finger position of (150,
    // 100).
    EXPECT_GT(end.x, 0.5f);
    const engine::Vector3 back = camera->WorldToScreenPoint(engine::Vector3(end.x, end.y, 0));
    EXPECT_NEAR(back.x, 150.0f, 0.05f);
    EXPECT_NEAR(back.y, 100.0f, 0.05f);
}

TEST(DrawLinePixels, TheLineIsDrawnUnderThePath) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(200, 200), error);
    // A null device means that no context could be made on this machine, which is a reason to skip
    // and not a failure.
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES context: " << error;
    // Graphics takes ownership here. The inner block ends before Shutdown(), so the scene, the
    // render target and the material are gone while the device still exists.
    engine::Graphics::SetDevice(std::move(device));
    {
        DrawLineScene scene(false);
        engine::RenderTexture target(200, 200, 24);
        engine::Camera::main()->SetTargetTexture(&target);
        engine::Camera::main()->SetBackgroundColor(engine::Color::black);
        engine::Material ink(engine::Shader::Find("Unlit/Color"));
        ink.SetColor(engine::Color::white);
        scene.drawer->SetMaterial(&ink);
        // Changed on the template before the press, because lines copy it when they are created.
        // At 20 pixels a unit, 0.4 makes the stroke 8 pixels wide.
        scene.templateLine->GetComponent<engine::LineRenderer>()->SetStartWidth(0.4f);
        scene.templateLine->GetComponent<engine::LineRenderer>()->SetEndWidth(0.4f);
        scene.drawer->NotifyInputPressed(0, Vector2(40, 40), 0.0f);
        // The first move repeats the press position and adds nothing. The others go 10 pixels
        // across and 5 up, about 0.56 units, well over the limit for a new point.
        for (float x = 40; x <= 160; x += 10)
            scene.drawer->NotifyInputMoved(0, Vector2(x, 40 + (x - 40) * 0.5f), Vector2(), 0.0f);
        scene.world.RunFrames(1, 0.02f);
        const auto& pixels = target.ReadCpu();
        // Samples lie on the path itself: at x = 75 the height is 57.5, cut to 57, which is still
        // well within the 8 pixel stroke.
        for (float x = 50; x <= 150; x += 25)
            EXPECT_GT(pixels.Get(static_cast<int>(x), static_cast<int>(40 + (x - 40) * 0.5f)).r, 0.9f) << x;
        // Background samples far from the stroke, which passes at height 95 for x = 150 and at
        // height 45 for x = 50.
        EXPECT_LT(pixels.Get(150, 40).r, 0.1f);
        EXPECT_LT(pixels.Get(50, 150).r, 0.1f);
    }
    engine::Graphics::Shutdown();
}

}  // namespace
}  // namespace Corvane
