// Scene "material-switcher" as a user plays it: HIT held shows the hit material on every slot of
// both renderers, and the authored ones come back half a second after the release; DEAD stays
// until RESET.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Tools/Demos/MaterialSwitcher/DEMO_MaterialSwitcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using engine::GameObject;
using engine::Material;

// Screen pixels from the bottom-left: HIT (530, 390), DEAD (190, 240), RESET (530, 240).
constexpr const char* kScript = R"(
10 down 0 530 390
55 up 0 530 390
140 down 0 190 240
141 up 0 190 240
160 down 0 530 240
161 up 0 530 240
)";

std::vector<Material*> Slots(const char* name) {
    return GameObject::Find(name)->GetComponent<engine::MeshRenderer>()->sharedMaterials();
}

bool AllAre(const std::vector<Material*>& slots, const Material* material) {
    for (Material* m : slots)
        if (m != material) return false;
    return material && !slots.empty();
}

TEST(MaterialSwitcherScene, HitHeldThenReleasedAndDeadUntilReset) {
    demotest::DemoPlay play("material-switcher", kScript, true);
    play.RunTo(1);
    ASSERT_NE(GameObject::Find("Target/Box"), nullptr);
    const std::vector<Material*> authoredBox = Slots("Target/Box");
    const std::vector<Material*> authoredBall = Slots("Target/Ball");
    ASSERT_EQ(authoredBox.size(), 3u);
    ASSERT_EQ(authoredBall.size(), 1u);
    const auto* demo = GameObject::Find("Target")->GetComponent<Corvane::Widgets::Demo::DEMO_MaterialSwitcher>();
    ASSERT_NE(demo, nullptr);
    const Material* hit = demo->m_HitParameters.Material.Get();
    const Material* dead = demo->m_DeadParameters.Material.Get();
    ASSERT_TRUE(hit && dead);
    const engine::Vector3 ball =
        engine::Camera::main()->WorldToScreenPoint(GameObject::Find("Target/Ball")->transform()->position());
    const auto redAtBall = [&](const engine::PixelBuffer& shot) {
        const engine::Color c = shot.Get(static_cast<int>(ball.x), static_cast<int>(ball.y));
        return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f;
    };
    EXPECT_FALSE(redAtBall(play.ShotAt(5, "material-switcher-before"))) << "the ball starts blue";

    // Held from frame 10 to 55: each switch locks for half a second, after which the materials are
    // given back at the end of that frame and the next frame's switch puts the flash on again.
    int hitFrames = 0;
    for (int frame = 12; frame < 55; ++frame) {
        play.RunTo(frame);
        hitFrames += AllAre(Slots("Target/Box"), hit) && AllAre(Slots("Target/Ball"), hit);
    }
    EXPECT_GE(hitFrames, 43 - 2);
    EXPECT_EQ(Slots("Target/Box").size(), 3u);
    const engine::PixelBuffer held = play.ShotAt(50, "material-switcher-held");
    if (play.gl()) {
        EXPECT_TRUE(redAtBall(held));
    }

    // Released at 55: still flashed shortly after, back within half a second and a frame.
    play.RunTo(57);
    EXPECT_TRUE(AllAre(Slots("Target/Ball"), hit));
    play.RunTo(55 + 32);
    EXPECT_EQ(Slots("Target/Box"), authoredBox);
    EXPECT_EQ(Slots("Target/Ball"), authoredBall);
    const engine::PixelBuffer after = play.ShotAt(110, "material-switcher-after");
    if (play.gl()) {
        EXPECT_FALSE(redAtBall(after));
    }

    play.RunTo(150);
    EXPECT_TRUE(AllAre(Slots("Target/Box"), dead));
    play.RunTo(159);
    EXPECT_TRUE(AllAre(Slots("Target/Box"), dead)) << "no reset delay: dead stays";
    play.RunTo(165);
    EXPECT_EQ(Slots("Target/Box"), authoredBox);
}

}  // namespace
