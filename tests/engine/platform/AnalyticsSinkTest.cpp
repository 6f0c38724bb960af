/*
 * Checks that an event passed to the analytics sink lands in a list in memory and, while writing
 * is on, as one JSON line in a log file. The sink and Application are used through static calls,
 * so the fixture sets up a fresh data folder before a test and puts the shared state back after
 * it. A fixed clock makes the time text exact, which lets tests compare whole lines and work out
 * file sizes from the length of one line.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/compat/WallClock.h"
#include "engine/core/Journal.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TestFolder.h"

namespace {

using engine::AnalyticsParameters;
using engine::AnalyticsSink;

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: the suites run in parallel processes.
        engine::ApplicationConfig config;
        config.dataFolder = engine::testing::FreshTestFolder();
        engine::Application::Configure(config);
        data = engine::Application::dataFolder();
        AnalyticsSink::ClearEvents();
    }
    void TearDown() override {
        // The log is erased before Application is reset, while the test's own data folder is still
        // the configured one.
        AnalyticsSink::EraseLog();
        AnalyticsSink::ClearEvents();
        // One test turns writing off, and the setting is static, so it would carry over to a later
        // test in the same process.
        AnalyticsSink::SetWriteLog(true);
        engine::Application::Reset();
    }
    engine::DataFolder data{""};
    // 2026-12-28 01:02:03.456 UTC
    engine::WallClock::Override clock{[] { return engine::WallClockReading{639340165234560000LL, 0}; }};
};

TEST_F(AnalyticsSinkTest, EachEventIsALineWithItsParametersInOrder) {
    AnalyticsSink::CustomEvent("session_start");
    // The keys are out of alphabetical order, so a writer that sorted them would fail. The values
    // probe the number forms: 1 << 40 does not fit in 32 bits, and 0.1f must be written as 0.1 and
    // not with the digits it gains as a double.
    AnalyticsSink::CustomEvent("mixed", AnalyticsParameters{{"z_int", 7},
                                                            {"a_long", std::int64_t{1} << 40},
                                                            {"m_float", 0.1f},
                                                            {"b_double", 2.5},
                                                            {"flag", true},
                                                            {"text", std::string("ad \"unit\"")}});
    const std::string text = data.ReadText(AnalyticsSink::kLogName).ValueOr("");
    std::istringstream lines(text);
    std::string first, second, none;
    std::getline(lines, first);
    std::getline(lines, second);
    // A third read must fail, which shows that two events made exactly two lines.
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_EQ(first, R"({"time":"2026-12-28T01:02:03.456Z","name":"session_start","parameters":{}})");
    EXPECT_EQ(second,
              R"({"time":"2026-12-28T01:02:03.456Z","name":"mixed","parameters":{"z_int":7,"a_long":1099511627776,)"
              R"("m_float":0.1,"b_double":2.5,"flag":true,"text":"ad \"unit\""}})");
    // Read back as the recorded list says.
    const auto parsed = nlohmann::ordered_json::parse(second);
    ASSERT_EQ(AnalyticsSink::Events().size(), 2u);
    const auto& recorded = AnalyticsSink::Events()[1];
    EXPECT_EQ(parsed["name"], recorded.name);
    // ordered_json keeps the keys as they stand in the line, where the plain json type would sort
    // them and hide a wrong order. The count after the loop catches parameters missing at the end.
    std::size_t i = 0;
    for (const auto& [key, value] : parsed["parameters"].items()) EXPECT_EQ(key, recorded.parameters[i++].name);
    EXPECT_EQ(i, recorded.parameters.size());
}

TEST_F(AnalyticsSinkTest, TheFileRollsOverKeepingOneOldFile) {
    const std::string padding(1000, 'p');
    const AnalyticsParameters params{{"pad", padding}};
    // The added 1 is the newline. The time text has the length the fixed clock produces, so this
    // equals the bytes one event takes in the file: 1071 with this padding.
    const std::size_t lineSize = AnalyticsSink::JsonLine({"2026-12-28T01:02:03.456Z", "e", params}).size() + 1;
    // Integer division gives the number of whole lines that fit. That many must not roll the file,
    // and the next one must.
    const std::size_t perFile = AnalyticsSink::kRollBytes / lineSize;
    for (std::size_t i = 0; i < perFile; ++i) AnalyticsSink::CustomEvent("e", params);
    EXPECT_FALSE(data.Exists(AnalyticsSink::kRolledLogName));
    AnalyticsSink::CustomEvent("e", params);
    ASSERT_TRUE(data.Exists(AnalyticsSink::kRolledLogName));
    // The old file holds all the full lines, and the event that caused the roll starts the new
    // file alone.
    EXPECT_EQ(data.ReadText(AnalyticsSink::kRolledLogName).ValueOr("").size(), perFile * lineSize);
    EXPECT_EQ(data.ReadText(AnalyticsSink::kLogName).ValueOr("").size(), lineSize);
    // A second roll replaces the old file: never more than two.
    for (std::size_t i = 0; i < perFile; ++i) AnalyticsSink::CustomEvent("e", params);
    // The log already held one line, so perFile - 1 more fill it and the last event rolls it
    // again.
    EXPECT_EQ(data.ReadText(AnalyticsSink::kLogName).ValueOr("").size(), lineSize);
    EXPECT_LE(AnalyticsSink::Events().size(), engine::kJournalLimit);

    // EraseLog returns the names of the files it removed, the current log first, so a second call
    // returns an empty list.
    EXPECT_EQ(AnalyticsSink::EraseLog(),
              (std::vector<std::string>{AnalyticsSink::kLogName, AnalyticsSink::kRolledLogName}));
    EXPECT_FALSE(data.Exists(AnalyticsSink::kLogName));
    EXPECT_TRUE(AnalyticsSink::EraseLog().empty());
}

TEST_F(AnalyticsSinkTest, WithoutTheLogOnlyTheListRecords) {
    // Turning the log off stops the file from being made at all, while the list in memory still
    // records the event.
    AnalyticsSink::SetWriteLog(false);
    AnalyticsSink::CustomEvent("quiet", {{"n", 1}});
    EXPECT_FALSE(data.Exists(AnalyticsSink::kLogName));
    ASSERT_EQ(AnalyticsSink::Events().size(), 1u);
    EXPECT_EQ(AnalyticsSink::Events()[0].parameters, (AnalyticsParameters{{"n", 1}}));
}

}  // namespace
