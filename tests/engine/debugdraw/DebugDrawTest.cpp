/*
 * Checks how long debug lines stay listed as Advance moves time forward; Clear comes first because
 * the list is shared state.
 */
#include <gtest/gtest.h>

#include "engine/debugdraw/DebugDraw.h"

using namespace engine;

TEST(DebugDraw, LinesLiveForTheirDurationAndAtLeastOneFrame) {
    DebugDraw::Clear();
    DebugDraw::Line(Vector3(0, 0, 0), Vector3(1, 0, 0));
    // The second argument is a direction, so the end is y = 1 + 2 = 3. At 0.02 per step the ray
    // survives 0.04 and is gone at 0.06.
    DebugDraw::Ray(Vector3(0, 1, 0), Vector3(0, 2, 0), Color::red, 0.05f);
    ASSERT_EQ(DebugDraw::Lines().size(), 2u);
    EXPECT_EQ(DebugDraw::Lines()[1].end, Vector3(0, 3, 0));
    DebugDraw::Advance(0.02f);
    ASSERT_EQ(DebugDraw::Lines().size(), 1u);  // the one-frame line is gone
    DebugDraw::Advance(0.02f);
    EXPECT_EQ(DebugDraw::Lines().size(), 1u);
    DebugDraw::Advance(0.02f);
    EXPECT_TRUE(DebugDraw::Lines().empty());
    DebugDraw::Break();  // no debugger attached: nothing happens
}
