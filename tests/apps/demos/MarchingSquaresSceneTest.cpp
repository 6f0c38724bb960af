// Scene "marching-squares" as a user plays it: held left presses dig disks out of the plate, the
// RECTANGLE toggle switches to turned rectangles, and a press off the plate misses; a ray through
// each hole's inside passes, one just beyond its shape hits the plate.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "Tools/Demos/MarchingSquares/MarchingSquaresDebugControls.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using Corvane::MarchingSquares::Demo::MarchingSquaresDebugControls;
using engine::Vector3;

// A press at (300, 800) and a drag at y 700 with disks; RECTANGLE at (360, 200); a press at
// (300, 480) and a drag at y 580 with rectangles.
constexpr const char* kScript = R"(
10 mouse down left 300 800
11 mouse up left 300 800
12 mouse down left 250 700
14 mouse move 300 700
16 mouse move 350 700
18 mouse move 400 700
20 mouse move 450 700
21 mouse up left 450 700
60 mouse down left 360 200
61 mouse up left 360 200
100 mouse down left 300 480
101 mouse up left 300 480
102 mouse down left 250 580
104 mouse move 300 580
106 mouse move 350 580
108 mouse move 400 580
110 mouse move 450 580
111 mouse up left 450 580
)";

// Where the demo's last ray met the plate (the end of its green line), in the plate's space.
bool LastHit(const engine::Transform* plate, Vector3& local) {
    const auto& lines = engine::DebugDraw::Lines();
    if (lines.empty() || lines.back().color != engine::Color::green) return false;
    local = plate->InverseTransformPoint(lines.back().end);
    return true;
}

// Whether a ray along the plate's forward through a point of the plate's plane passes it.
bool Open(const engine::Transform* plate, float x, float y) {
    const Vector3 at = plate->TransformPoint(Vector3(x, y, 0.0f));
    engine::RaycastHit hit;
    return !engine::Physics::Raycast(at - plate->forward() * 3.0f, plate->forward(), hit, 6.0f);
}

struct ShapePoint {
    const char* what;
    float x, y;  // offset from the dig's centre, in the plate's plane
    bool open;
};

// (x, y) turned by `degrees` clockwise: the rectangle dig tests offsets turned counter-clockwise
// against its upright size, so the hole itself stands turned the other way.
ShapePoint Turned(ShapePoint p, float degrees) {
    const float a = -degrees * 3.14159265f / 180.0f;
    return {p.what, p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.open};
}

TEST(MarchingSquaresScene, DisksThenTurnedRectanglesUnderThePointer) {
    engine::DebugDraw::Clear();
    demotest::DemoPlay play("marching-squares", kScript, true);
    play.RunTo(1);
    engine::GameObject* plateObject = engine::GameObject::Find("Plate");
    ASSERT_NE(plateObject, nullptr);
    const engine::Transform* plate = plateObject->transform();
    auto* controls = plateObject->GetComponent<MarchingSquaresDebugControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_NE(controls->DepthComponent(), nullptr);

    play.RunTo(10);
    Vector3 disk;
    ASSERT_TRUE(LastHit(plate, disk));
    const float r = controls->m_CircleRadius;
    for (const ShapePoint& p :
         {ShapePoint{"disk centre", 0, 0, true}, ShapePoint{"inside the radius", 0.7f * r, 0, true},
          ShapePoint{"beyond the radius", 0, 1.4f * r, false},
          ShapePoint{"the bounding square's corner", 0.8f * r, 0.8f * r, false}}) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Open(plate, disk.x + p.x, disk.y + p.y), p.open);
    }
    EXPECT_EQ(controls->m_DigMethod, MarchingSquaresDebugControls::DigMethod::Circle);

    play.RunTo(60);
    EXPECT_EQ(engine::DebugDraw::Lines().back().color, engine::Color::red) << "the toggle lies off the plate";
    play.RunTo(62);
    EXPECT_EQ(controls->m_DigMethod, MarchingSquaresDebugControls::DigMethod::Rectangle);

    play.RunTo(100);
    Vector3 rect;
    ASSERT_TRUE(LastHit(plate, rect));
    const engine::Vector2 half = controls->m_RectangleSize * 0.5f;
    for (const ShapePoint& p : {ShapePoint{"rectangle centre", 0, 0, true},
                                ShapePoint{"near a long side's end", 0.75f * half.x, 0.5f * half.y, true},
                                ShapePoint{"beyond the short side", 1.5f * half.x, 0, false},
                                ShapePoint{"beyond the long side", 0, 1.8f * half.y, false}}) {
        SCOPED_TRACE(p.what);
        const ShapePoint q = Turned(p, controls->m_RectangleRotation);
        EXPECT_EQ(Open(plate, rect.x + q.x, rect.y + q.y), q.open);
    }
    play.ShotAt(115, "marching-squares");
}

}  // namespace
