// The shine sweep: its geometry, the once-per-sweep event, a disable in the middle, and the
// additive glint drawn by the OpenGL ES device inside its element's mask (skipped without GL).
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Corvane/Widgets/ShinyEffect/ShinyEffect.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {

using Corvane::ShinyEffect;
using engine::Vector2;

constexpr float kFrame = 1.0f / 64.0f;  // exact binary fractions of a second

// Builds a masked element with a ShinyEffect on it and steps the world in frames of 1/64 s. The
// sweep takes one second, so 64 frames are one sweep and a fraction of it falls on a whole frame.
class ShinyEffectTest : public ::testing::Test {
protected:
    ShinyEffectTest() {
        // Registration comes first, ahead of any element that carries the component.
        Corvane::RegisterShinyEffectTypes();
        engine::Screen::SetSize(400, 200);
        // A 64 x 256 shine: white, brightest down its middle column.
        texture = std::make_unique<engine::Texture2D>(64, 256, engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 64; ++x) {
                // The two middle columns, 31 and 32, lie 0.5 from the centre and get an alpha of
                // about 0.998; column 0 gets about 0.001. A single clear peak is what lets the
                // drawing test locate the shine.
                const float d = (static_cast<float>(x) - 31.5f) / 12.0f;
                texture->SetPixel(x, y, engine::Color(1, 1, 1, std::exp(-d * d)));
            }
        // The pixel writes take effect in the texture with Apply, so it follows the loops and
        // precedes the sprite.
        texture->Apply();
        sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, 64, 256));
    }

    // A 200 x 100 dark element in the middle of a 400 x 200 screen.
    ShinyEffect* MakeElement(float endEventTrigger = 1.0f) {
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        engine::GameObject* element = engine::GameObject::Create("Button");
        auto* rect = element->AddComponent<engine::RectTransform>();
        // Passing false keeps the local placement, so the element sits centred on its parent.
        element->transform()->SetParent(canvasGo->transform(), false);
        rect->SetSizeDelta(Vector2(200, 100));
        element->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
        element->AddComponent<engine::RectMask2D>();
        // The element is inactive while the component is added and filled in, so the sprite and
        // the trigger are in place when it is first enabled.
        element->SetActive(false);
        auto* shine = element->AddComponent<ShinyEffect>();
        shine->m_ShinySprite = sprite.get();
        shine->m_EndEventTrigger = endEventTrigger;
        element->SetActive(true);
        return shine;
    }
    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }
    // Measured from the middle of the element, so 0 is the centre and negative values lie to its
    // left.
    static float ShineX(const ShinyEffect& s) { return s.EffectObject()->transform()->localPosition().x; }

    engine::World world;
    // Declared before the sprite, which is made from it and is therefore destroyed first.
    std::unique_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Sprite> sprite;
};

TEST_F(ShinyEffectTest, TheShineIsAsTallAsTheElementAndTravelsPastBothEdges) {
    ShinyEffect* shine = MakeElement();
    engine::GameObject* effect = shine->EffectObject();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "Effect");
    auto* rect = dynamic_cast<engine::RectTransform*>(effect->transform());
    ASSERT_NE(rect, nullptr);
    // The sprite's 64 x 256 is scaled to the element's height of 100, which gives a width of 64 x
    // 100 / 256 = 25.
    EXPECT_FLOAT_EQ(rect->rect().width, 25.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, 100.0f);
    // Element width plus shine width, 200 + 25. Half of it on either side puts the shine just
    // outside the edge at both ends.
    EXPECT_FLOAT_EQ(shine->SpanX(), 225.0f);
    EXPECT_FLOAT_EQ(ShineX(*shine), -112.5f);
    // The instance id keeps the tweens of elements with the same name apart.
    EXPECT_EQ(shine->TweenId(), "Button" + std::to_string(shine->gameObject()->GetInstanceID()));
    Step(32);  // half way, on a straight curve
    // One frame moves the shine by 225 / 64, about 3.5 units, so the tolerance of 4 allows for one
    // frame.
    EXPECT_NEAR(ShineX(*shine), 0.0f, 4.0f);
    Step(31);
    EXPECT_NEAR(ShineX(*shine), 112.5f, 4.0f);
    Step(2);  // the next sweep starts from the left again
    EXPECT_LT(ShineX(*shine), -100.0f);
}

TEST_F(ShinyEffectTest, OnFinishedComesOncePerSweepAtItsFraction) {
    for (float fraction : {0.5f, 1.0f}) {
        SCOPED_TRACE(fraction);
        ShinyEffect* shine = MakeElement(fraction);
        std::vector<int> frames;
        // Serves as the loop counter below and is captured by reference, so the handler records
        // the frame in which it was called.
        int frame = 0;
        engine::Subscription s = shine->OnFinished.Subscribe([&] { frames.push_back(frame); });
        for (frame = 1; frame <= 64 * 3; ++frame) Step();
        ASSERT_EQ(frames.size(), 3u);
        // For 0.5 the events are due near frames 32, 96 and 160; for 1.0 near 64, 128 and 192.
        const int at = static_cast<int>(fraction * 64.0f);
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_NEAR(frames[i], at + 64 * static_cast<int>(i), 2) << i;
        // Destroys the whole canvas, so the next fraction starts without the previous element.
        engine::DestroyImmediate(shine->transform()->parent()->gameObject());
    }
}

TEST_F(ShinyEffectTest, DisablingStopsTheSweepAndEnablingStartsOneFreshSweep) {
    ShinyEffect* shine = MakeElement(0.5f);
    int finished = 0;
    engine::Subscription s = shine->OnFinished.Subscribe([&] { ++finished; });
    // 20 frames stop short of the trigger at frame 32, so no event may have come yet, nor come
    // while disabled.
    Step(20);
    shine->SetEnabled(false);
    const float stopped = ShineX(*shine);
    Step(64);
    EXPECT_EQ(ShineX(*shine), stopped);
    EXPECT_EQ(finished, 0);
    shine->SetEnabled(true);
    // Enabling puts the shine back at the left edge instead of resuming from where it stopped.
    EXPECT_FLOAT_EQ(ShineX(*shine), -112.5f);
    Step(64);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(engine::Tweens::Kill(shine->TweenId()), 1);  // one sweep, never two
}

TEST_F(ShinyEffectTest, ThePopsOfAStarFollowTheSweeps) {
    ShinyEffect* shine = MakeElement(0.5f);
    engine::GameObject* starGo = engine::GameObject::Create("Star");
    starGo->SetActive(false);
    auto* star = starGo->AddComponent<Corvane::ShinyStar>();
    // The star is given its effect while inactive, so the link is there on its first activation.
    star->m_ShinyEffect = shine;
    starGo->SetActive(true);
    // The sweep triggers at frame 32, so frame 33 catches the star at the small start of its pop.
    Step(33);
    EXPECT_LT(starGo->transform()->localScale().x, 0.2f);  // just popped
    // Frame 73 is well after that pop and before the next one, due at frame 96.
    Step(40);
    EXPECT_FLOAT_EQ(starGo->transform()->localScale().x, 1.0f);
    engine::DestroyImmediate(starGo);
    // Runs to frame 137, past the trigger at 96, with the star already gone.
    Step(64);  // a destroyed star is never called
}

// Drawn by the GL device: the brightest column of the element's middle row follows the sweep,
// and the glint never brightens anything outside the element.
TEST_F(ShinyEffectTest, TheGlintIsDrawnAdditivelyInsideTheElement) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(400, 200), error);
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
    // The device is in place before the camera and the element are created.
    engine::Graphics::SetDevice(std::move(device));
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0, 0, 0.5f, 1));
    ShinyEffect* shine = MakeElement();
    // The value only labels the round: each one steps 16 frames more, which adds up to 16, 32 and
    // 48.
    for (int frames : {16, 32, 48}) {
        SCOPED_TRACE(frames);
        // Ends the previous frame before the step, so nothing comes between the last drawing and
        // ReadPixels.
        engine::Graphics::EndFrame();
        Step(16);
        const float x = ShineX(*shine);
        engine::Texture2D shot(400, 200, engine::TextureFormat::RGBA32, false);
        // With no active render texture, ReadPixels takes its pixels from the screen.
        engine::RenderTexture::SetActive(nullptr);
        shot.ReadPixels(engine::Rect(0, 0, 400, 200), 0, 0);
        int brightest = -1;
        float best = -1.0f;
        for (int px = 0; px < 400; ++px) {
            const engine::Color c = shot.GetPixel(px, 100);
            // The element is 200 wide in the middle of 400, so it covers columns 100 to 299.
            if (px < 100 || px >= 300) {
                EXPECT_NEAR(c.r, 0.0f, 0.02f) << px;  // the clear colour, untouched
                EXPECT_NEAR(c.b, 0.5f, 0.02f) << px;
            } else if (c.r > best) {
                best = c.r;
                brightest = px;
            }
        }
        // The element's centre is at column 200. After 16 frames x is about -56, which puts the
        // peak near column 144.
        EXPECT_NEAR(brightest, 200.0f + x, 3.0f);
        EXPECT_GT(best, 0.8f);
        // Even in the first round the shine's left edge is near column 131, clear of column 101.
        EXPECT_NEAR(shot.GetPixel(101, 100).r, 0.1f, 0.05f);  // the dark element away from the glint
    }
    engine::Graphics::Shutdown();
}

}  // namespace
