// Scene "timeline" as a player sees it: REVEAL slides the card in with its contents while taps
// do nothing, PULSE then plays at once, and input is free again after each sequence.
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopDirector.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Plays the scene frame by frame on the null device. Expectations are tied to frame counts, so
// changing a duration in the timeline means revisiting the Frames calls.
class TimelineScene : public ::testing::Test {
protected:
    // Screen size and dpi are fixed before the scene is built, so the pixel positions used for
    // taps hit the same buttons on every machine.
    TimelineScene() {
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        demos::MakeDemoSetup("timeline").buildScene(app.world());
        Frames(2);
    }
    // The world quits while the graphics device still exists; app itself is destroyed only after
    // this body.
    ~TimelineScene() override {
        app.world().Quit();
        engine::Input::Reset();
        engine::Graphics::Shutdown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    // Press and release fall in separate frames, so a tap itself advances the sequence by two
    // frames.
    void Tap(Vector2 where) {
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
        Frames(1);
    }
    // By path from a root, inactive objects included ("Canvas/Card/Badge").
    static GameObject* Find(std::string_view path) {
        // Only the root is looked up globally. The rest goes through the root's transform, which
        // also reaches the card while it is inactive. Without a slash the root itself is returned.
        const auto slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // The cast is unchecked: the path must exist and name a UI object that has a RectTransform.
    static Vector2 Anchored(const char* path) {
        return static_cast<engine::RectTransform*>(Find(path)->transform())->anchoredPosition();
    }
    std::string Status() const { return Find("Canvas/Status")->GetComponent<engine::Text>()->text(); }

    // Button positions in screen pixels, 170 to either side of the middle of the 720-wide screen.
    const Vector2 kReveal{190, 340};
    const Vector2 kPulse{530, 340};
    engine::Log::Capture log;
    engine::AppWorld app;
};

TEST_F(TimelineScene, RevealLocksInputWhileTheCardComesInAndPulsePlaysFreely) {
    ASSERT_NE(Find("Canvas/Card"), nullptr);
    EXPECT_FALSE(Find("Canvas/Card")->activeSelf());
    Tap(kReveal);
    EXPECT_TRUE(Corvane::ControlManager::Instance().Locked());
    EXPECT_NE(Status().find("Input locked"), std::string::npos);
    // The caption is still fully transparent here because its fade comes later in the sequence
    // than the card's slide.
    Frames(10);
    GameObject* card = Find("Canvas/Card");
    EXPECT_TRUE(card->activeSelf());
    EXPECT_LT(Anchored("Canvas/Card").y, 0.0f);  // still coming up from below
    EXPECT_FLOAT_EQ(Find("Canvas/Card/Caption")->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);

    Tap(kPulse);  // locked: nothing
    // Long enough for a pulse to show: the one played below has visibly grown the star after 10
    // frames.
    Frames(20);
    EXPECT_EQ(Find("Canvas/Star")->transform()->localScale(), Vector3::one);
    EXPECT_EQ(Find("Canvas/Star")->GetComponent<engine::Image>()->color(), engine::Color::white);

    // By now 122 frames have passed since the REVEAL tap: 10, 2 for the ignored tap, 20 and these
    // 90.
    Frames(90);
    EXPECT_FALSE(Corvane::ControlManager::Instance().Locked());
    // This value is static, so anything but 0 would carry over into later tests in the same
    // process.
    EXPECT_EQ(Corvane::SwoopDirector::s_InputLock, 0);
    EXPECT_EQ(Anchored("Canvas/Card"), Vector2(0, 20));
    EXPECT_EQ(Find("Canvas/Card/Badge")->transform()->localScale(), Vector3::one);
    EXPECT_FLOAT_EQ(Find("Canvas/Card/Bar/BarFill")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Find("Canvas/Card/Caption")->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_GT(Find("Sparks")->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    // One and not two: the tap made during the lock was dropped, not kept for later.
    EXPECT_NE(Status().find("finished: 1"), std::string::npos);

    Tap(kPulse);
    Frames(10);
    // Caught in mid-pulse, where the star is enlarged. Input must stay unlocked at this same
    // moment, which is what sets PULSE apart from REVEAL.
    EXPECT_GT(Find("Canvas/Star")->transform()->localScale().x, 1.1f);
    EXPECT_FALSE(Corvane::ControlManager::Instance().Locked());
    Frames(30);
    EXPECT_EQ(Find("Canvas/Star")->GetComponent<engine::Image>()->color(), engine::Color(1, 0.82f, 0.2f, 1));
    EXPECT_NE(Status().find("finished: 2"), std::string::npos);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
