/*
 * Drives Input with queued events and checks the touch, mouse and key state seen after each poll.
 * Queue only stores an event; Poll applies what is stored and moves phases and edges on by one
 * frame, so each test alternates the two. Touches and the mouse mirror each other, and both sides
 * are checked. The last test covers Screen's fallback values.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

// Input's state is static, so it is reset on both sides of every test. The clock is simulated and
// advances a sixtieth of a second per poll, which keeps the tests independent of real time.
struct InputTest : ::testing::Test {
    double now = 0.0;
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Poll() {
        now += 1.0 / 60.0;
        Input::Poll(now);
    }
    static void Touch(T type, int finger, float x, float y) { Input::Queue(InputEvent::Touch(type, finger, {x, y})); }
};

}  // namespace

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedThenDisappears) {
    Touch(T::TouchDown, 3, 10, 20);
    Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Touch(T::TouchMove, 3, 15, 18);
    Touch(T::TouchMove, 3, 16, 25);  // two moves in one poll: one delta from the previous poll
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position at the last poll, (10, 20), to the latest one, (16, 25), which
    // gives (6, 5); the point in between does not matter.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(6, 5));

    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Touch(T::TouchUp, 3, 16, 25);
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one poll, and the next removes it.
    Poll();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ATapInsideOnePollReportsBeganThenEnded) {
    Touch(T::TouchDown, 0, 5, 5);
    // Down and up arrive together, yet a caller that looks once per frame must see both phases, so
    // the end is held back until the next poll.
    Touch(T::TouchUp, 0, 5, 5);
    Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Poll();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesKeepTheOrderTheirFingersWentDown) {
    Touch(T::TouchDown, 7, 1, 1);
    Poll();
    Touch(T::TouchDown, 2, 2, 2);
    Poll();
    ASSERT_EQ(Input::touchCount(), 2);
    // Order follows arrival, not finger number: 7 went down before 2 and keeps index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // A cancelled touch is likewise still listed for the poll that reports it, under its own
    // phase.
    Touch(T::TouchCancel, 7, 1, 1);
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseIsTheFirstTouchAndTouchesFeedMouseButtonZero) {
    // A pressed mouse button appears as a touch with finger 0, so code that reads only touches
    // works with a mouse too.
    Input::Queue(InputEvent::Mouse(T::MouseDown, 0, {100, 200}));
    Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::Queue(InputEvent::Mouse(T::MouseMove, 0, {110, 200}));
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::Queue(InputEvent::Mouse(T::MouseUp, 0, {110, 200}));
    Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Clears the mouse-made touch, so the second half begins with nothing held.
    Input::Reset();
    Touch(T::TouchDown, 4, 30, 40);
    Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(Input::touchCount(), 1);  // the mouse does not add a second touch
}

TEST_F(InputTest, KeysReportHeldDownAndUpEdgesForOneFrame) {
    Input::Queue(InputEvent::Key(T::KeyDown, KeyCode::Escape));
    Poll();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Poll();
    // The down edge lasts one poll, while the held state lasts until the key goes up.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    Input::Queue(InputEvent::Key(T::KeyUp, KeyCode::Escape));
    Poll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // None never counts as held.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST(Screen, DpiIsNeverZeroAndSafeAreaDefaultsToTheWholeScreen) {
    Screen::SetSize(720, 1280);
    Screen::SetDpi(0.0f);
    // Zero means the density is unknown; the fallback keeps code that divides by dpi working.
    EXPECT_EQ(Screen::dpi(), Screen::kFallbackDpi);
    Screen::SetDpi(440.0f);
    EXPECT_EQ(Screen::dpi(), 440.0f);
    EXPECT_EQ(Screen::safeArea().width, 720.0f);
    Screen::SetSafeArea(Rect(0, 50, 720, 1180));
    EXPECT_EQ(Screen::safeArea().y, 50.0f);
    // An empty rectangle and a zero dpi undo the values set above, because Screen is shared with
    // other tests.
    Screen::SetSafeArea(Rect());
    Screen::SetDpi(0.0f);
}
