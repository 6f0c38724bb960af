// Scene "graffiti" as a user plays it: the red swatch, a stroke, the blue swatch, a second stroke:
// the spray shows under the finger only while it is down, the wall's texture holds each stroke in
// its swatch's colour and nothing elsewhere, and CLEAR wipes it.
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

#include "Tools/Demos/Graffiti/GraffitiDemo.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using Corvane::Graffiti::Demo::GraffitiDemo;
using engine::Color;

// Swatches at y 110: red x 95, blue x 485; CLEAR at 630.
constexpr const char* kScript = R"(
10 down 0 95 110
11 up 0 95 110
20 down 0 150 900
22 move 0 200 880
24 move 0 250 860
26 move 0 300 840
28 move 0 350 820
30 move 0 400 800
32 move 0 450 780
34 move 0 500 760
36 up 0 500 760
50 down 0 485 110
51 up 0 485 110
60 down 0 150 600
62 move 0 250 600
64 move 0 350 600
66 move 0 450 600
68 move 0 550 600
70 up 0 550 600
90 down 0 630 110
91 up 0 630 110
)";

Color Swatch(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Image>()->color(); }

// The wall's texture at a screen point (it is half the screen's size).
Color Painted(engine::RenderTexture& wall, int x, int y) { return wall.ReadCpu().Get(x / 2, y / 2); }

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.15f && std::abs(a.g - b.g) < 0.15f && std::abs(a.b - b.b) < 0.15f;
}

TEST(GraffitiScene, StrokesInTheSwatchesColoursThenCleared) {
    demotest::DemoPlay play("graffiti", kScript, true);
    play.RunTo(1);
    auto* demo = engine::GameObject::Find("Demo")->GetComponent<GraffitiDemo>();
    ASSERT_NE(demo, nullptr);
    engine::GameObject* spray = demo->m_Spray.Get();
    engine::RenderTexture* wall = demo->m_GraffitiTexture.Get();
    ASSERT_TRUE(spray && wall);
    ASSERT_EQ(engine::Camera::main()->targetTexture(), nullptr);
    EXPECT_FALSE(spray->activeSelf());
    const Color red = Swatch("Canvas/Colors/Red"), blue = Swatch("Canvas/Colors/Blue");
    const float sprayZ = spray->transform()->position().z;

    play.RunTo(12);
    EXPECT_EQ(spray->GetComponent<engine::SpriteRenderer>()->color(), red);
    play.RunTo(27);
    EXPECT_TRUE(spray->activeSelf());
    const engine::Vector3 finger = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(300, 840, 0));
    EXPECT_NEAR(spray->transform()->position().x, finger.x, 1e-3f);
    EXPECT_NEAR(spray->transform()->position().y, finger.y, 1e-3f);
    EXPECT_EQ(spray->transform()->position().z, sprayZ) << "the spray keeps its depth";
    play.RunTo(38);
    EXPECT_FALSE(spray->activeSelf());
    play.RunTo(52);
    EXPECT_EQ(spray->GetComponent<engine::SpriteRenderer>()->color(), blue);

    play.ShotAt(80, "graffiti");
    if (!play.gl()) GTEST_SKIP() << "no offscreen OpenGL ES context: the painting is not drawn";
    for (int x = 150; x <= 500; x += 50)
        EXPECT_TRUE(Near(Painted(*wall, x, 900 - (x - 150) * 2 / 5), red)) << "red at " << x;
    for (int x = 150; x <= 550; x += 100) EXPECT_TRUE(Near(Painted(*wall, x, 600), blue)) << "blue at " << x;
    for (const auto& [x, y] : {std::pair{600, 1000}, std::pair{100, 300}, std::pair{360, 720}})
        EXPECT_LT(Painted(*wall, x, y).a, 0.01f) << "untouched at " << x << ", " << y;
    play.RunTo(95);
    EXPECT_LT(Painted(*wall, 350, 600).a, 0.01f) << "CLEAR wiped the strokes";
}

}  // namespace
