#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "tests/Corvane/Modules/ControlLibrary/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using Corvane::ControlManager;
using Corvane::SimpleGameControls;
using engine::Vector2;

// The game's controls as the exclusive receiver, every callback written to a journal.
class SimpleGameControlsTest : public ControlsTest {
protected:
    SimpleGameControlsTest() {
        manager().SetExclusiveControllable(controls);
        Listen(SimpleGameControls::OnPress, "press");
        Listen(SimpleGameControls::OnHeld, "held");
        Listen(SimpleGameControls::OnRelease, "release");
        Listen(SimpleGameControls::OnSwipe, "swipe");
        Listen(SimpleGameControls::OnTap, "tap");
        Listen(SimpleGameControls::OnDoubleTap, "double");
        m_Subs.push_back(SimpleGameControls::OnMove.Subscribe(
            [this](Vector2 p, Vector2 d) { journal.push_back("move " + Text(p) + " " + Text(d)); }));
        m_Subs.push_back(SimpleGameControls::OnReset.Subscribe([this] { journal.push_back("reset"); }));
        journal.clear();
    }

    void Listen(engine::Event<Vector2>& event, std::string name) {
        m_Subs.push_back(event.Subscribe([this, name](Vector2 p) { journal.push_back(name + " " + Text(p)); }));
    }

    // Press at `from`, hold for `frames` frames, release at from + offset.
    void Gesture(Vector2 from, Vector2 offset, int frames, int finger = 0) {
        Down(finger, from);
        Step();
        if (frames > 1) Step(frames - 1);
        Up(finger, from + offset);
        Step();
    }

    // The journal without the holds that a finger kept still produces.
    Lines Gestures() const {
        Lines out;
        for (const std::string& line : journal)
            if (line.rfind("held", 0) != 0) out.push_back(line);
        return out;
    }

    SimpleGameControls controls;
    Lines journal;

private:
    std::vector<engine::Subscription> m_Subs;
};

// dpi 160 and the default thresholds: a swipe needs 0.6 cm² (48.8 px) within 0.25 s, a tap less
// than 10 px and less than 0.2 s.
struct GestureCase {
    const char* name;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
    Vector2 offset;
    int frames;           // press to release, in 1/64 s
    const char* gesture;  // "" for none
};

class GestureThresholds : public SimpleGameControlsTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureThresholds, ReleaseIsClassifiedAtTheBoundaries) {
    const GestureCase& c = GetParam();
    const Vector2 from(200, 300);
    Gesture(from, c.offset, c.frames);
    Lines expected{"press " + Text(from)};
    const std::string gesture = c.gesture;
    if (gesture == "swipe") expected.push_back("swipe " + Text(c.offset));
    if (gesture == "tap") expected.push_back("tap " + Text(from + c.offset));
    expected.push_back("release " + Text(from + c.offset));
    EXPECT_EQ(Gestures(), expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, GestureThresholds,
                         ::testing::Values(GestureCase{"TapJustInside", {9.75f, 0}, 12, "tap"},
                                           GestureCase{"TapDistanceIsStrict", {6, 8}, 1, ""},
                                           GestureCase{"TapTimeIsStrict", {0, 0}, 13, ""},
                                           GestureCase{"HeldTooLongInPlace", {0, 0}, 20, ""},
                                           GestureCase{"SwipeAtTheTimeLimit", {49, 0}, 16, "swipe"},
                                           GestureCase{"SwipeTooLate", {49, 0}, 17, ""},
                                           GestureCase{"SwipeTooShort", {48, 0}, 16, ""},
                                           GestureCase{"SwipeDownLeft", {-20, -50}, 4, "swipe"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimpleGameControlsTest, SwipeDistanceBoundIsInclusive) {
    const Vector2 offset(30, 40);
    controls.SetSwipeThresholds(ControlManager::GetCmPosition(offset).sqrMagnitude(), 0.25f, false);
    Gesture({100, 100}, offset, 2);
    EXPECT_EQ(Gestures(), (Lines{"press (100,100)", "swipe (30,40)", "release (130,140)"}));
    journal.clear();
    Gesture({100, 100}, {30, 39.9f}, 2);
    EXPECT_EQ(Gestures(), (Lines{"press (100,100)", "release (130,139.9)"}));
}

TEST_F(SimpleGameControlsTest, TheDistanceArgumentIsAlreadySquared) {
    controls.SetSwipeThresholds(4.0f, 0.3f, true);  // 2 cm, 126 px at 160 dpi
    Gesture({0, 0}, {125, 0}, 4);
    EXPECT_EQ(Gestures(), (Lines{"press (0,0)", "release (125,0)"}));
    journal.clear();
    Gesture({0, 0}, {126, 0}, 4);
    EXPECT_EQ(Gestures(), (Lines{"press (0,0)", "swipe (126,0)", "release (126,0)"}));
}

struct DoubleTapCase {
    const char* name;
    friend void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.name; }
    Vector2 secondTapAt;  // offset of the second tap from the first tap's press
    int frames;           // first press to second release, in 1/64 s (each tap lasts one frame)
    bool isDouble;
};

class DoubleTapThresholds : public SimpleGameControlsTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTapThresholds, MeasuredFromTheFirstPressToTheSecondRelease) {
    const DoubleTapCase& c = GetParam();
    const Vector2 first(400, 400);
    Gesture(first, {}, 1);
    Step(c.frames - 3);
    Gesture(first + c.secondTapAt, {}, 1);
    const Lines got = Gestures();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[1], "tap " + Text(first));
    EXPECT_EQ(got[4], (c.isDouble ? "double " : "tap ") + Text(first + c.secondTapAt));
}

INSTANTIATE_TEST_SUITE_P(Controls, DoubleTapThresholds,
                         ::testing::Values(DoubleTapCase{"Inside", {29.5f, 0}, 20, true},
                                           DoubleTapCase{"DistanceIsStrict", {30, 0}, 10, false},
                                           DoubleTapCase{"TimeIsStrict", {0, 0}, 32, false},
                                           DoubleTapCase{"JustInTime", {0, 0}, 31, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimpleGameControlsTest, TapTapTapGivesTapDoubleTapTap) {
    for (int i = 0; i < 3; ++i) Gesture({50, 50}, {}, 1);
    Lines kinds;
    for (const std::string& line : Gestures())
        if (line.rfind("tap", 0) == 0 || line.rfind("double", 0) == 0) kinds.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(kinds, (Lines{"tap", "double", "tap"}));
}

TEST_F(SimpleGameControlsTest, OnReleaseTheSwipeComesBeforeTheTapAndTheTapBeforeTheRelease) {
    controls.SetSwipeThresholds(0.0001f, 0.25f, false);  // so small that a tap is a swipe too
    Gesture({10, 10}, {5, 0}, 2);
    EXPECT_EQ(Gestures(), (Lines{"press (10,10)", "swipe (5,0)", "tap (15,10)", "release (15,10)"}));
    EXPECT_EQ(controls.InputID(), -1);
}

TEST_F(SimpleGameControlsTest, ASwipeWhileMovingComesBeforeThatMoveAndOnlyOnce) {
    controls.SetSwipeThresholds(0.6f, 0.25f, true);
    Down(0, {100, 100});
    Step();
    MoveTo(0, {160, 100});
    Step();
    MoveTo(0, {220, 100});
    Step();
    Up(0, {220, 100});
    Step();
    EXPECT_EQ(Gestures(), (Lines{"press (100,100)", "swipe (60,0)", "move (160,100) (60,0)", "move (220,100) (60,0)",
                                 "release (220,100)"}));
}

TEST_F(SimpleGameControlsTest, APressOnTheUIIsNotFollowed) {
    FakeUI& ui = InstallUI();
    ui.elements.push_back({engine::Rect(0, 0, 100, 100), engine::GameObject::Create("Button")});
    Down(0, {50, 50});
    Step();
    MoveTo(0, {60, 50});
    Step();
    Up(0, {60, 50});
    Step();
    EXPECT_EQ(journal, Lines{});
    // The finger's own record still tells that its press was on the UI.
    ASSERT_EQ(controls.RecordedInputs().size(), 1u);
    EXPECT_TRUE(controls.RecordedInputs()[0].PressOnUI);
}

TEST_F(SimpleGameControlsTest, OneFingerAtATime) {
    Down(0, {10, 10});
    Step();
    Down(1, {500, 500});
    Step();
    MoveTo(1, {520, 500});
    Step();
    Up(0, {10, 10});
    Step();
    MoveTo(1, {540, 500});
    Step();
    Up(1, {540, 500});
    Step();
    EXPECT_EQ(Gestures(), (Lines{"press (10,10)", "tap (10,10)", "release (10,10)"}));
    journal.clear();
    Gesture({600, 600}, {}, 1, 1);
    EXPECT_EQ(Gestures(), (Lines{"press (600,600)", "tap (600,600)", "release (600,600)"}));
}

TEST_F(SimpleGameControlsTest, AFingerDownAtAResetIsNotFollowedAgainUntilPressedAnew) {
    Down(0, {10, 10});
    Step();
    manager().AddLock("menu");
    manager().ReleaseLock("menu");
    MoveTo(0, {30, 10});
    Step();
    Up(0, {30, 10});
    Step();
    EXPECT_EQ(Gestures(), (Lines{"press (10,10)", "reset"}));
    journal.clear();
    Gesture({300, 300}, {}, 1);
    EXPECT_EQ(Gestures(), (Lines{"press (300,300)", "tap (300,300)", "release (300,300)"}));
}

TEST_F(SimpleGameControlsTest, EveryResetRaisesOnReset) {
    manager().ResetInputs();
    manager().SetExclusiveControllable(controls);
    EXPECT_EQ(journal, (Lines{"reset", "reset", "reset"}));
}

}  // namespace
