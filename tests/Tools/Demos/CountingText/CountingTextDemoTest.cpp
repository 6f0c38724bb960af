// The counting-label demo: its duration label and a count from 50 to a typed number.
#include <gtest/gtest.h>

#include "Tools/Demos/CountingText/DEMO_CountingText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using Corvane::Widgets::DEMO_CountingText;

// Two edges are pinned here. 1.25 is exact in binary and lies halfway between two results, and it
// must come out as 1.2, not 1.3. 0.04 rounds to 0.0 and loses its leading zero as well, giving
// ".0s".
TEST(CountingTextDemo, DurationTextHasOneDecimalAndNoLeadingZero) {
    EXPECT_EQ(DEMO_CountingText::DurationText(0.5f), ".5s");
    EXPECT_EQ(DEMO_CountingText::DurationText(2.0f), "2.0s");
    EXPECT_EQ(DEMO_CountingText::DurationText(1.25f), "1.2s");
    EXPECT_EQ(DEMO_CountingText::DurationText(0.04f), ".0s");
}

TEST(CountingTextDemo, CountsFromFiftyToTheTypedNumberOverTheSlidersTime) {
    engine::World world;
    auto make = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go;
    };
    engine::GameObject* counter = make("Counter");
    counter->AddComponent<engine::Text>();
    auto* label = counter->AddComponent<Corvane::CountingText>();
    auto* field = make("Target")->AddComponent<engine::InputField>();
    auto* slider = make("Duration")->AddComponent<engine::Slider>();
    slider->SetMinValue(0.1f);
    slider->SetMaxValue(5.0f);
    slider->SetValue(2.0f);
    auto* durationText = make("DurationLabel")->AddComponent<engine::Text>();
    auto* demo = make("Demo")->AddComponent<DEMO_CountingText>();
    demo->m_TargetValue = field;
    demo->m_Duration = slider;
    demo->m_DurationText = durationText;
    demo->m_CountingText = label;
    // The first frame puts the starting 50 in the counter and the slider's 2.0 in the duration
    // label.
    world.RunFrames(1, 1.0f / 64.0f);
    EXPECT_EQ(label->Value(), 50.0);
    EXPECT_EQ(durationText->text(), "2.0s");
    field->SetText("12x");
    demo->Go();  // not a whole number: nothing counts
    // Eight frames would be enough to see a count move, so a value still at 50 shows that none
    // began.
    world.RunFrames(8, 1.0f / 64.0f);
    EXPECT_EQ(label->Value(), 50.0);
    field->SetText("120");
    demo->Go();
    // 64 frames of 1/64 s make one second, half of the slider's two: 50 + 70 / 2 = 85. A frame
    // adds about 0.55, so the tolerance of 3 covers a few frames either way.
    world.RunFrames(64, 1.0f / 64.0f);
    EXPECT_NEAR(label->Value(), 85.0, 3.0);
    // 130 frames in all, two more than the 128 that two seconds take, so the count must have
    // stopped exactly on 120.
    world.RunFrames(66, 1.0f / 64.0f);
    EXPECT_EQ(label->Value(), 120.0);
    slider->SetValue(0.5f);
    // No frame runs in between: the label must follow the slider's change at once.
    EXPECT_EQ(durationText->text(), ".5s");
}

}  // namespace
