/*
 * Checks components that write numbers or a version into Text components. A table covers how a
 * single value is formatted, and the fixture tests follow a count over time, comparing the text
 * shown with the value stored. A count moves on as the world runs frames, and a new count, a set
 * value or a deactivated object ends it early. The last tests cover which Text is written when an
 * object has a rich one, a plain one, both or none.
 */
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/CountingText/SliderText.h"
#include "Corvane/Widgets/CountingText/VersionText.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

using Corvane::CountingText;

// Members are built in this order: the log capture is in place before anything can log, and the
// Text is on the object before the label that writes to it.
struct CountingTextTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Label");
    engine::Text* text = object->AddComponent<engine::Text>();
    CountingText* label = object->AddComponent<CountingText>();

    // std::stod throws on empty text and ignores trailing characters, so use this only once a
    // number without a prefix is shown.
    double Shown() const { return std::stod(text->text()); }
};

struct FormatCase {
    const char* name;
    double value;
    int decimals;
    bool hugeMoney;
    const char* prefix;
    const char* suffix;
    bool upperCase;
    const char* expected;
    // Makes GoogleTest name the case in its output.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

// A separate fixture without members, so the test body builds its own world and label.
class CountingTextFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountingTextFormats, ShowPrefixNumberSuffixThenTheModifier) {
    const FormatCase& c = GetParam();
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Label");
    engine::Text* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<CountingText>();
    label->m_DecimalCount = c.decimals;
    label->m_HugeMoneyMode = c.hugeMoney;
    label->m_Prefix = c.prefix;
    label->m_Suffix = c.suffix;
    if (c.upperCase) {
        // Taking unsigned char matters: std::toupper is undefined for negative values, which a
        // plain char can hold.
        label->SetStringModifier([](const std::string& s) {
            std::string out = s;
            std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return std::toupper(ch); });
            return out;
        });
    }
    // Formatting fields come first because this call writes the text that is checked next.
    label->SetValue(c.value);
    EXPECT_EQ(text->text(), c.expected);
    // The stored value is not rounded: 3.14159 stays whole while the text says 3.14.
    EXPECT_EQ(label->Value(), c.value);
}

// The halves 2.5 and -2.5 tell rounding away from zero from rounding to even, which would give 2
// and -2. In huge money mode 1234567 is 1.234567 million, shown with one decimal as 1.2M, while
// 999 has no suffix to take.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountingTextFormats,
    ::testing::Values(FormatCase{"TwoDecimalsRound", 3.14159, 2, false, "", "", false, "3.14"},
                      FormatCase{"TrailingZerosDropped", 2.5, 2, false, "", "", false, "2.5"},
                      FormatCase{"WholeNumberHasNoPoint", 7, 2, false, "", "", false, "7"},
                      FormatCase{"NoDecimalsRounds", 2.6, 0, false, "", "", false, "3"},
                      FormatCase{"HalvesAwayFromZero", 2.5, 0, false, "", "", false, "3"},
                      FormatCase{"NegativeHalvesAwayFromZero", -2.5, 0, false, "", "", false, "-3"},
                      FormatCase{"RoundsToZeroWithoutSign", -0.4, 0, false, "", "", false, "0"},
                      FormatCase{"LargeWholeNumber", 123456789, 0, false, "", "", false, "123456789"},
                      FormatCase{"HugeMoneyMillions", 1234567, 1, true, "", "", false, "1.2M"},
                      FormatCase{"HugeMoneyBelowAThousand", 999, 1, true, "", "", false, "999"},
                      FormatCase{"PrefixAndSuffix", 12, 0, false, "x", "%", false, "x12%"},
                      FormatCase{"ModifierSeesTheWholeText", 12, 0, false, "x", "", true, "X12"}));

TEST_F(CountingTextTest, CountsFromBaseFrameByFrameAndEndsExactlyOnTheTarget) {
    label->CountFromTo(0, 100, 1.0f);
    // Read before any frame runs, so the call itself must already show the start value.
    std::vector<double> seen{Shown()};
    int frames = 0;
    // The cap of 100 frames ends the loop even if the count never finishes.
    while (label->Counting() && frames < 100) {
        world.RunFrames(1, 0.02f);
        ++frames;
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_EQ(text->text(), "100");
    EXPECT_EQ(label->Value(), 100.0);
    // The shown number may repeat but must never fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // 1 s at 0.02 s a frame is 50 frames, and 100 / 50 gives the two units a frame checked below.
    // The label shows whole numbers by default, so the exact limit of 2.0 isn't upset by float
    // error.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 52);  // the call's own step may come before the first frame's time
    // Two units a frame: no jumps on the way.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end(), [](double a, double b) { return b - a > 2.0; }), seen.end());
}

TEST_F(CountingTextTest, CountToStartsFromTheValueReachedAndNeedsOne) {
    // With no value to start from, the call logs an error and leaves both value and text empty.
    label->CountTo(5, 1.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[CountingText] No value set. Set a value first or use CountFromTo"));
    EXPECT_FALSE(label->HasValue());
    EXPECT_THROW((void)label->Value(), std::bad_optional_access);
    EXPECT_EQ(text->text(), "");

    label->SetValue(0);
    label->CountTo(100, 1.0f);
    // About half of the count, so the value is somewhere near 50.
    world.RunFrames(25, 0.02f);
    const double reached = label->Value();
    EXPECT_GT(reached, 0.0);
    // The new count begins where the old one stood: the value must not jump in the call.
    label->CountTo(0, 1.0f);  // replaces the first count
    EXPECT_EQ(label->Value(), reached);
    world.RunFrames(5, 0.02f);
    EXPECT_LT(label->Value(), reached);
    // 1.2 s is longer than either count, so a first count still running would show up in the final
    // text.
    world.RunFrames(60, 0.02f);
    EXPECT_EQ(text->text(), "0");
}

TEST_F(CountingTextTest, AZeroDurationShowsTheTargetAtOnce) {
    // No frame is run: the target must be shown by the call itself, and the start value 3 must not
    // remain.
    label->CountFromTo(3, 9, 0.0f);
    EXPECT_EQ(text->text(), "9");
    EXPECT_FALSE(label->Counting());
}

TEST_F(CountingTextTest, SetValueDuringACountStopsItAndStays) {
    label->CountFromTo(0, 100, 1.0f);
    world.RunFrames(10, 0.02f);
    label->SetValue(42);
    EXPECT_FALSE(label->Counting());
    // Long enough for the stopped count to have reached 100 had it gone on.
    world.RunFrames(60, 0.02f);
    EXPECT_EQ(text->text(), "42");
    EXPECT_EQ(label->Value(), 42.0);
}

TEST_F(CountingTextTest, ACountStopsWithItsObjectAndTheValueStaysWhereItWas) {
    label->CountFromTo(0, 100, 1.0f);
    world.RunFrames(10, 0.02f);
    object->SetActive(false);
    // Taken right after deactivation, about a fifth of the way, and compared after more time than
    // the count had left.
    const double stopped = label->Value();
    world.RunFrames(60, 0.02f);
    EXPECT_EQ(label->Value(), stopped);
    EXPECT_LT(stopped, 100.0);
}

TEST(NumberLabels, CountingPrefersTheRichTextAndSliderThePlainText) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Both");
    auto* rich = object->AddComponent<engine::Text>();
    auto* plain = object->AddComponent<engine::Text>();
    // Rich text support is on by default, so switching it off is what marks this Text as the plain
    // one.
    plain->SetSupportRichText(false);
    auto* counting = object->AddComponent<CountingText>();
    auto* slider = object->AddComponent<Corvane::SliderText>();

    counting->SetValue(5);
    EXPECT_EQ(rich->text(), "5");
    EXPECT_EQ(plain->text(), "");
    // 0.25 is exact in binary, so this is a true half; rounding to even would give 0.2.
    slider->SetValue(0.25f);
    EXPECT_EQ(plain->text(), "0.3");  // one decimal by default, half away from zero
    EXPECT_EQ(rich->text(), "5");
}

TEST(NumberLabels, APlainOnlyLabelIsWrittenAndASliderWithoutTextLogs) {
    engine::Log::Capture log;
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Plain");
    auto* plain = object->AddComponent<engine::Text>();
    plain->SetSupportRichText(false);
    // CountingText shows no decimals by default, so 2.5 is rounded up to 3.
    object->AddComponent<CountingText>()->SetValue(2.5);
    EXPECT_EQ(plain->text(), "3");

    // The object has no Text at all, and the call must report that and return.
    engine::GameObject::Create("Bare")->AddComponent<Corvane::SliderText>()->SetValue(1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SliderText] A plain or rich text component is missing"));
}

TEST(NumberLabels, VersionTextShowsTheApplicationVersion) {
    engine::World world;
    // No Text is added here, yet one is read below: adding VersionText has to bring its own.
    auto* version = engine::GameObject::Create("Version")->AddComponent<Corvane::VersionText>();
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(version->GetComponent<engine::Text>()->text(), "V " + engine::Application::version());
}

}  // namespace
