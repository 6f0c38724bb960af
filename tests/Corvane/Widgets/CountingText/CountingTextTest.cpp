#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Corvane::CountingText;

struct CountingTextTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    CountingText* label = engine::GameObject::Create("Label")->AddComponent<CountingText>();
};

TEST_F(CountingTextTest, CountsFromBaseFrameByFrameAndEndsExactlyOnTheTarget) {
    label->CountFromTo(0, 100, 1.0f);
    std::vector<double> seen{label->Value()};
    while (label->Counting()) {
        world.RunFrames(1, 0.02f);
        seen.push_back(label->Value());
    }
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_EQ(seen.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.size(), 50u);
}

TEST_F(CountingTextTest, CountToStartsFromTheValueReachedAndNeedsOne) {
    label->CountTo(5, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CountingText] No value set. Set a value first or use CountFromTo"));
    EXPECT_FALSE(label->HasValue());

    label->SetValue(0);
    label->CountTo(100, 1.0f);
    world.RunFrames(25, 0.02f);
    const double reached = label->Value();
    EXPECT_GT(reached, 0.0);
    label->CountTo(0, 0.0f);  // a zero duration lands at once and stops the first count
    EXPECT_EQ(label->RecordedCalls().back().from, reached);
    world.RunFrames(5, 0.02f);
    EXPECT_EQ(label->Value(), 0.0);
}

}  // namespace
