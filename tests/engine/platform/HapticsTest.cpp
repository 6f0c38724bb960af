/*
 * Checks that haptic calls land in an in-memory list and, as JSON lines, in haptics.jsonl in the
 * application's data folder. The list, the supported flag and the log switch are static state
 * shared by both tests. Each test therefore clears the list before it starts and puts back what it
 * switched.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Journal.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"

namespace {

using engine::HapticCall;
using engine::Haptics;
using engine::HapticType;
using Kind = engine::HapticCall::Kind;

TEST(HapticsTest, EveryCallIsRecordedAndWrittenAsOneJsonLine) {
    // The file can outlast a run, and the comparison below is against its whole text, so older
    // lines must go first.
    engine::DataFolder data = engine::Application::dataFolder();
    (void)data.Delete("haptics.jsonl");
    Haptics::ClearCalls();
    EXPECT_TRUE(Haptics::supported());  // on by default
    Haptics::OneShot(HapticType::SoftImpact);
    Haptics::Vibrate();
    Haptics::StartContinuous(0.5f, 0.25f, 10.0f);
    Haptics::StopContinuous();
    EXPECT_EQ(Haptics::Calls(), (std::vector<HapticCall>{{Kind::OneShot, HapticType::SoftImpact},
                                                         {Kind::Vibrate},
                                                         {Kind::StartContinuous, HapticType::None, 0.5f, 0.25f, 10.0f},
                                                         {Kind::StopContinuous}}));
    EXPECT_EQ(
        data.ReadText("haptics.jsonl").ValueOr(""),
        "{\"sdk\":\"Haptics\",\"call\":\"oneShot\",\"type\":\"SoftImpact\"}\n"
        "{\"sdk\":\"Haptics\",\"call\":\"vibrate\"}\n"
        "{\"sdk\":\"Haptics\",\"call\":\"startContinuous\",\"intensity\":0.5,\"sharpness\":0.25,\"duration\":10.0}\n"
        "{\"sdk\":\"Haptics\",\"call\":\"stopContinuous\"}\n");
    Haptics::SetSupported(false);
    EXPECT_FALSE(Haptics::supported());
    Haptics::SetSupported(true);
    Haptics::ClearCalls();
}

TEST(HapticsTest, ALongSessionKeepsOnlyTheLatestCalls) {
    Haptics::ClearCalls();
    // With writing off, the loop below fills the list without adding lines to the file.
    Haptics::SetWriteLog(false);
    // Four times the limit forces old entries out. The one Failure after the Selection calls can
    // be told apart, so back() shows that the newest entry survives.
    for (std::size_t i = 0; i < 4 * engine::kJournalLimit; ++i) Haptics::OneShot(HapticType::Selection);
    Haptics::OneShot(HapticType::Failure);
    EXPECT_LE(Haptics::Calls().size(), engine::kJournalLimit);
    EXPECT_EQ(Haptics::Calls().back(), (HapticCall{Kind::OneShot, HapticType::Failure}));
    Haptics::SetWriteLog(true);
    Haptics::ClearCalls();
}

}  // namespace
