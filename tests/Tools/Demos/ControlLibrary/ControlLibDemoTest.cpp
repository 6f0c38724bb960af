// The touch-controls demo: the read-out under overlapping locks and the threshold sliders.
#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Tools/Demos/ControlLibrary/ControlLibDemo.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using Corvane::ControlManager;
using Corvane::Controls::Demo::ControlLibDemo;

// Builds the demo with its three labels and switches the controls on. The world is a member and so
// exists before the constructor body creates objects, and it is still alive while the destructor
// body uses the demo.
class ControlLibDemoTest : public ::testing::Test {
protected:
    ControlLibDemoTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        auto text = [](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->AddComponent<engine::RectTransform>();
            return go->AddComponent<engine::Text>();
        };
        demo = engine::GameObject::Create("Demo")->AddComponent<ControlLibDemo>();
        demo->m_DistanceText = text("Distance");
        demo->m_TimeText = text("Time");
        demo->m_DebugText = text("Debug");
        // Done last, once the labels are assigned and the screen has its size.
        demo->OnToggleControls(true);
    }
    // The ControlManager is a shared instance that outlives the fixture. Both locks are released
    // here even if a test stopped halfway, so that none carries over to the next one.
    ~ControlLibDemoTest() override {
        demo->OnToggleControls(false);
        ControlManager::Instance().ReleaseLock("A");
        ControlManager::Instance().ReleaseLock("B");
        engine::Input::Reset();
    }
    // Runs one frame before reading, so the text reflects the toggles made since the last call.
    std::string Shown() {
        world.RunFrames(1, 1.0f / 60.0f);
        return demo->m_DebugText->text();
    }

    engine::World world;
    ControlLibDemo* demo = nullptr;
};

TEST_F(ControlLibDemoTest, OverlappingLocksShowLockedUntilTheLastIsReleased) {
    EXPECT_NE(Shown(), "LOCKED");
    demo->OnToggleLockA(true);
    EXPECT_EQ(Shown(), "LOCKED");
    // Releasing B, which is not held, must not take away A's lock. The holders then go from A to A
    // and B, to B alone, to none; just the last step unlocks.
    demo->OnToggleLockB(false);  // never taken
    EXPECT_EQ(Shown(), "LOCKED");
    demo->OnToggleLockB(true);
    demo->OnToggleLockA(false);
    EXPECT_EQ(Shown(), "LOCKED");
    demo->OnToggleLockB(false);
    EXPECT_EQ(Shown(), demo->Controls()->GetDebugString());
}

TEST_F(ControlLibDemoTest, SlidersSetTheThresholdsAndShowThemWithTwoDecimals) {
    demo->OnDistanceSlider(1.5f);
    // The slider gives centimetres but the field holds the squared distance: 1.5 becomes 2.25. The
    // label still shows the plain 1.50.
    EXPECT_FLOAT_EQ(demo->m_SwipeMinCmDistanceSqr, 2.25f);
    EXPECT_EQ(demo->m_DistanceText->text(), "Swipe Min Dist: 1.50cm");
    demo->OnTimeSlider(0.3f);
    EXPECT_FLOAT_EQ(demo->m_SwipeTimeThreshold, 0.3f);
    EXPECT_EQ(demo->m_TimeText->text(), "Swipe Max Time: 0.30s");
    demo->OnToggleSwipeOnMove(true);
    EXPECT_TRUE(demo->m_SwipeOnMove);
}

}  // namespace
