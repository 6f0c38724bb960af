#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/PCGameController.h"
#include "tests/Corvane/Modules/ControlLibrary/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using engine::InputEvent;

// The mouse controller is not registered by the manager; a test component polls it each frame.
struct MousePoll : engine::Component {
    std::unique_ptr<Corvane::PCGameController> controller;
    void Update() override { controller->ManualUpdate(); }
};

class PCGameControllerTest : public ControlsTest {
protected:
    PCGameControllerTest() {
        engine::Input::SetMouseIsFirstTouch(false);
        engine::GameObject::Create("Mouse")->AddComponent<MousePoll>()->controller =
            std::make_unique<Corvane::PCGameController>(manager());
        manager().AddControllable(receiver);
        journal.clear();
    }
    ~PCGameControllerTest() override { engine::Input::SetMouseIsFirstTouch(true); }

    static void Mouse(InputEvent::Type type, int button, engine::Vector2 p) {
        engine::Input::Queue(InputEvent::Mouse(type, button, p));
    }

    Lines journal;
    Receiver receiver{"M", journal};
};

TEST_F(PCGameControllerTest, LeftButtonMovesEveryHeldFrameButNotOnItsPressFrame) {
    Mouse(InputEvent::Type::MouseDown, 0, {10, 10});
    Step();
    Step();
    Mouse(InputEvent::Type::MouseMove, 0, {14, 13});
    Step();
    Mouse(InputEvent::Type::MouseUp, 0, {14, 13});
    Step();
    EXPECT_EQ(journal, (Lines{
                           "M press 0 (10,10) " + Text(kFrame),
                           "M move 0 (10,10) (0,0) " + Text(2 * kFrame),
                           "M move 0 (14,13) (4,3) " + Text(3 * kFrame),
                           "M release 0 (14,13) " + Text(4 * kFrame),
                       }));
}

TEST_F(PCGameControllerTest, RightButtonHoldsAtItsPressPosition) {
    Mouse(InputEvent::Type::MouseDown, 1, {100, 50});
    Step();
    Mouse(InputEvent::Type::MouseMove, 0, {130, 60});
    Step();
    Mouse(InputEvent::Type::MouseUp, 1, {130, 60});
    Step();
    EXPECT_EQ(journal, (Lines{
                           "M press 1 (100,50) " + Text(kFrame),
                           "M held 1 (100,50) " + Text(2 * kFrame),
                           "M release 1 (130,60) " + Text(3 * kFrame),
                       }));
}

}  // namespace
