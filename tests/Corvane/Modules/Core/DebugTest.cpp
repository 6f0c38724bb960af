#include <gtest/gtest.h>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/debugdraw/DebugDraw.h"

using engine::LogLevel;

TEST(Debug, WarningsAndErrorsPassThroughUnchanged) {
    engine::Log::Capture capture;
    Debug::LogWarning("[Tag] as given");
    Debug::LogError("plain");
    Debug::LogWarningFormat("[Fmt] {0} of {1:F1}", 3, 2.25);
    Debug::LogException(std::runtime_error("bad"));
    ASSERT_EQ(capture.Count(), 4u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].text, "[Tag] as given");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Entries()[2].text, "[Fmt] 3 of 2.3");
    EXPECT_EQ(capture.Entries()[3].level, LogLevel::Exception);
}

TEST(Debug, CatJoinsTheTextOfEveryArgumentAndEmptyOnesAddNothing) {
    engine::Log::Capture capture;
    const char* nothing = nullptr;
    Debug::LogErrorCat("count ", "", 42, nothing, std::string(""), 1.5f, true);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "count 421.5True");
}

TEST(Debug, InfoCallsLogInDebugBuilds) {
    engine::Log::Capture capture;
    DEBUG_LOG("hello");
    DEBUG_LOG_CAT("a", 1);
    DEBUG_LOG_FORMAT("{0}!", "x");
    if (Debug::isDebugBuild()) {
        ASSERT_EQ(capture.Count(LogLevel::Info), 3u);
        EXPECT_EQ(capture.Entries()[1].text, "a1");
        EXPECT_EQ(capture.Entries()[2].text, "x!");
    } else {
        EXPECT_EQ(capture.Count(), 0u);
    }
}

TEST(Debug, AssertsDoNothingAndLinesGoToTheDebugDrawList) {
    engine::Log::Capture capture;
    int evaluated = 0;
    [[maybe_unused]] auto check = [&evaluated] { return ++evaluated > 100; };
    DEBUG_ASSERT(check(), "never shown");
    DEBUG_ASSERT_CAT(check(), "never ", evaluated);
    // Without the assertion switch the calls are gone, arguments and all.
    EXPECT_EQ(evaluated, engine::build::kAssertions ? 2 : 0);
    Debug::Assert(false, "never shown");
    Debug::LogAssertion("never shown");
    EXPECT_EQ(capture.Count(), 0u);
    engine::DebugDraw::Clear();
    Debug::DrawLine(engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1), engine::Color::red, 2.0f);
    ASSERT_EQ(engine::DebugDraw::Lines().size(), 1u);
    EXPECT_EQ(engine::DebugDraw::Lines()[0].color, engine::Color::red);
    engine::DebugDraw::Clear();
}
