/*
 * Checks a flash that switches a canvas on, moves its image's alpha along a curve and switches the
 * canvas off again. The flash is either made from content by the global call or built in the scene
 * by MakeFlash. Run steps the world and records the alpha of each lit frame, so a test can compare
 * a whole fade. Type registration and the content root come first, as making a flash from its
 * template depends on both.
 */
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "Corvane/Widgets/Flash/FlashTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace {

using Corvane::FlashEffect;

struct FlashEffectTest : ::testing::Test {
    // The body runs after the members are built, so the world already exists when its content
    // service is asked for.
    FlashEffectTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Corvane::RegisterFlashTypes();
        world.Service<engine::ContentService>().UseContentRoot("assets");
    }
    engine::Log::Capture log;
    engine::World world;

    // A flash built in the scene as the template would be.
    FlashEffect* MakeFlash() {
        // FlashEffect is added last, when the canvas and image it works with are already there.
        // The canvas is off from then until a flash starts.
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Flash");
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<FlashEffect>();
    }
    // The image's alpha at each frame while the canvas is on, and the alpha the frame it went off.
    struct Trace {
        std::vector<float> alphas;
        // Stays at -1, which is no valid alpha, if the canvas never went off within the frame
        // limit.
        float last = -1.0f;
        // Counts from the start of Run, including frames spent waiting for the delay.
        int framesToOff = 0;
    };
    Trace Run(FlashEffect* flash, float dt, int maxFrames = 200) {
        Trace t;
        for (int i = 0; i < maxFrames; ++i) {
            world.RunFrames(1, dt);
            // An unlit frame means two things: before the first recorded alpha it belongs to the
            // delay and is skipped, afterwards it is the end of the flash.
            if (!flash->canvas()->enabled()) {
                if (!t.alphas.empty()) {
                    t.last = flash->image()->color().a;
                    t.framesToOff = i + 1;
                    return t;
                }
                continue;
            }
            t.alphas.push_back(flash->image()->color().a);
        }
        return t;
    }
};

TEST_F(FlashEffectTest, GlobalFlashMakesTheFlashFromTheTemplateAndFadesWhiteLinearly) {
    // The test must start without a flash, or the call below would not have to make one.
    ASSERT_EQ(FlashEffect::Instance(), nullptr);
    FlashEffect::GlobalFlash();
    FlashEffect* flash = FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(flash->image(), nullptr);
    ASSERT_NE(flash->canvas(), nullptr);
    EXPECT_FALSE(flash->canvas()->enabled());  // the zero delay still waits a frame

    const Trace t = Run(flash, 0.05f);
    // Clock 0, 0.05, ... 0.5 (float steps may stop one short of 0.5): alpha 1 - clock / 0.5.
    ASSERT_GE(t.alphas.size(), 10u);
    ASSERT_LE(t.alphas.size(), 11u);
    // The default flash lasts 0.5 s, so each 0.05 s frame takes off 0.1: the fourth alpha, at i =
    // 3, is 0.7.
    for (std::size_t i = 0; i < t.alphas.size(); ++i) EXPECT_NEAR(t.alphas[i], 1.0f - 0.1f * i, 1e-4f) << i;
    EXPECT_EQ(t.last, 0.0f);
    EXPECT_EQ(flash->image()->color().r, 1.0f);
    EXPECT_EQ(flash->image()->color().b, 1.0f);

    // A second global flash reuses the scene's flash.
    FlashEffect::GlobalFlash(0.1f, engine::Color::red);
    // 0.04 s is well inside the 0.1 s flash, so the canvas is still on. Green at 0 shows that red
    // has replaced the white of the first flash.
    world.RunFrames(2, 0.02f);
    EXPECT_EQ(engine::FindObjectsOfType<FlashEffect>().size(), 1u);
    EXPECT_TRUE(flash->canvas()->enabled());
    EXPECT_EQ(flash->image()->color().g, 0.0f);
}

TEST_F(FlashEffectTest, AFlashUsesItsFieldsForWhatIsOmittedAndEndsOnTheCurvesLastValue) {
    FlashEffect* flash = MakeFlash();
    EXPECT_FALSE(flash->canvas()->enabled());
    flash->m_Color = engine::Color(0.0f, 0.5f, 1.0f, 1.0f);
    flash->m_Delay = 0.1f;
    // The curve runs over 0 to 1, the share of the duration that has passed, so a 0.2 s flash
    // still goes the whole way from 0.2 to 0.6.
    flash->m_AlphaAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.6f);
    // Only the duration is given; colour, delay and curve come from the fields above.
    flash->Flash(0.2f);

    world.RunFrames(4, 0.02f);  // 0.08 s of the delay
    EXPECT_FALSE(flash->canvas()->enabled());
    const Trace t = Run(flash, 0.02f);
    ASSERT_FALSE(t.alphas.empty());
    EXPECT_NEAR(t.alphas.front(), 0.2f, 1e-5f);
    EXPECT_NEAR(t.last, 0.6f, 1e-6f);
    EXPECT_EQ(flash->image()->color().g, 0.5f);
}

TEST_F(FlashEffectTest, ANewFlashStartsOverAndAZeroDurationShowsTheEndAtOnce) {
    FlashEffect* flash = MakeFlash();
    flash->Flash(1.0f);
    // About 0.4 s into a 1 s fade, so alpha is near 0.6.
    world.RunFrames(20, 0.02f);
    EXPECT_LT(flash->image()->color().a, 0.7f);
    flash->Flash(1.0f);
    world.RunFrames(1, 0.02f);
    // Back at full alpha, so the first fade is no longer writing to the image.
    EXPECT_EQ(flash->image()->color().a, 1.0f);

    flash->Flash(0.0f);
    world.RunFrames(1, 0.02f);
    EXPECT_FALSE(flash->canvas()->enabled());
    EXPECT_EQ(flash->image()->color().a, 0.0f);  // curve(1), never curve(0 / 0)
}

TEST_F(FlashEffectTest, StaticFlashWarnsThenFlashes) {
    FlashEffect* flash = MakeFlash();
    FlashEffect::StaticFlash();
    EXPECT_TRUE(log.Contains(FlashEffect::kStaticFlashWarning));
    // One frame is enough, as the default delay is zero.
    world.RunFrames(1, 0.02f);
    EXPECT_TRUE(flash->canvas()->enabled());
}

}  // namespace
