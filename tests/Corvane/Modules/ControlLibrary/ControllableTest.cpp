/*
 * Feeds finger notifications by hand to a Controllable subclass and checks the records it keeps
 * and the hooks it calls. Positions and times are plain arguments, so most of the tests need
 * neither a world nor a clock. A press, or a hold or move of an unknown finger, opens a record; a
 * release marks it free but leaves it in the list, and a reset empties the list. The debug string
 * prints those same records.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/Controllable.h"
#include "tests/Corvane/Modules/ControlLibrary/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using engine::Vector2;

// The public Notify methods of the base do the bookkeeping and then reach these protected hooks.
// Only the finger id is logged, so the tests compare which hooks ran and in what order.
class Probe final : public Corvane::Controllable {
public:
    Lines calls;

protected:
    void OnInputPressed(int id, Vector2, float) override { calls.push_back("pressed " + std::to_string(id)); }
    void OnInputHeld(int id, Vector2, float) override { calls.push_back("held " + std::to_string(id)); }
    void OnInputMoved(int id, Vector2, Vector2, float) override { calls.push_back("moved " + std::to_string(id)); }
    void OnInputReleased(int id, Vector2, float) override { calls.push_back("released " + std::to_string(id)); }
    void OnTapInput(int id, Vector2, float) override { calls.push_back("tap " + std::to_string(id)); }
    void OnDoubleTapInput(int id, Vector2, float) override { calls.push_back("double " + std::to_string(id)); }
    void OnSwipeInput(int id, Vector2, float) override {
        calls.push_back("swipe " + std::to_string(id));
        // Clears the records while the base class is still inside the notification that raised the
        // swipe.
        if (resetOnSwipe) ResetInputs();
    }
    void OnAttitudeChanged(engine::Quaternion, float) override { calls.push_back("attitude"); }

public:
    bool resetOnSwipe = false;
};

TEST(Controllable, RecordsForUnknownFingersAndFreedRecords) {
    Probe p;
    p.NotifyInputHeld(4, {1, 2}, 0.5f);
    p.NotifyInputMoved(5, {3, 4}, {1, 1}, 0.5f);
    p.NotifyInputReleased(6, {5, 6}, 0.5f);
    p.NotifyInputPressed(7, {10, 10}, 1.0f);
    p.NotifyInputReleased(7, {10, 10}, 1.5f);
    // Finger 7 stays down for half a second, so its release yields no tap line. The release of the
    // unknown finger 6 is still passed on to the hook.
    EXPECT_EQ(p.calls, (Lines{"held 4", "moved 5", "released 6", "pressed 7", "released 7"}));
    const auto& r = p.RecordedInputs();
    ASSERT_EQ(r.size(), 3u);  // the unknown release made no record
    // A hold for an unknown finger opens its record as if it had begun there: in use, not on the
    // UI, with that position as the initial one.
    EXPECT_EQ(r[0].Id, 4);
    EXPECT_FALSE(r[0].Free);
    EXPECT_FALSE(r[0].PressOnUI);
    EXPECT_EQ(r[0].InitialPosition, Vector2(1, 2));
    EXPECT_EQ(r[1].InitialTimestamp, 0.5f);
    EXPECT_EQ(r[2].Id, 7);
    EXPECT_TRUE(r[2].Free);

    const Corvane::Controllable::TouchInput fresh(9);
    EXPECT_TRUE(fresh.Free);
    EXPECT_EQ(fresh.Position, Vector2());
    EXPECT_EQ(fresh.Timestamp, 0.0f);
}

TEST(Controllable, AHandlerThatResetsDuringAGestureLeavesNoStaleRecord) {
    Probe p;
    p.resetOnSwipe = true;
    p.SetSwipeThresholds(0.0001f, 1.0f, true);
    p.NotifyInputPressed(0, {0, 0}, 0.0f);
    p.NotifyInputMoved(0, {50, 0}, {50, 0}, 0.1f);
    // The swipe hook runs before the move hook and empties the list; the move is still delivered,
    // and no record is put back afterwards.
    EXPECT_TRUE(p.RecordedInputs().empty());
    p.NotifyInputPressed(1, {0, 0}, 0.0f);
    p.NotifyInputReleased(1, {5, 0}, 0.1f);
    // The release still classifies the tap it started on.
    EXPECT_EQ(p.calls, (Lines{"pressed 0", "swipe 0", "moved 0", "pressed 1", "swipe 1", "tap 1", "released 1"}));
}

TEST(Controllable, DebugStringListsRecordsInOrder) {
    Probe p;
    p.NotifyInputPressed(2, {10.25f, 20}, 1.25f);
    p.NotifyInputMoved(2, {12.44f, 20.06f}, {2, 0}, 1.36f);
    p.NotifyInputPressed(0, {5, 5}, 2.0f);
    p.NotifyInputReleased(0, {5, 5}, 2.05f);
    // One decimal is kept and halves round away from zero: 10.25 gives 10.3 and 1.25 gives 1.3,
    // where rounding to even would give 10.2 and 1.2. Finger 2 comes first because records keep
    // the order in which they were opened, not the order of their ids.
    EXPECT_EQ(p.GetDebugString(),
              "[2] IPos=10.3,20.0 | Pos=12.4,20.1 | ITS=1.3 | TS=1.4 \n"
              "[0] FREE\n");
}

TEST(Controllable, DebugStringMarksPressesOnTheUI) {
    engine::World world;
    Corvane::ControlManager& cm = Corvane::ControlManager::Instance();
    auto ui = std::make_unique<FakeUI>();
    ui->elements.push_back({engine::Rect(0, 0, 10, 10), engine::GameObject::Create("Button")});
    cm.SetUIEventSystem(std::move(ui));
    Probe p;
    p.NotifyInputPressed(1, {5, 5}, 0.0f);
    // The UI is taken away before the string is built, so the mark must come from the record,
    // where the press stored it.
    cm.SetUIEventSystem(nullptr);
    EXPECT_EQ(p.GetDebugString(), "[1] IPos=5.0,5.0 | Pos=5.0,5.0 | ITS=0.0 | TS=0.0 | PressOnUI\n");
}

}  // namespace
