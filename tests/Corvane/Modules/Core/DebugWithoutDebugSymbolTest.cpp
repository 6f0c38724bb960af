// Compiled as a build without DEBUG would be: info calls vanish, arguments included.
#undef DEBUG
#include <gtest/gtest.h>

#include "Corvane/Modules/Core/Debug.h"

namespace {
int g_evaluations = 0;
std::string Costly() {
    ++g_evaluations;
    return "costly";
}
}  // namespace

TEST(DebugWithoutDebugSymbol, InfoCallsDoNotEvaluateTheirArguments) {
    engine::Log::Capture capture;
    DEBUG_LOG(Costly());
    DEBUG_LOG_INFO(Costly());
    DEBUG_LOG_CAT(Costly(), 1);
    DEBUG_LOG_INFO_CAT(Costly());
    DEBUG_LOG_FORMAT("{0}", Costly());
    EXPECT_EQ(g_evaluations, 0);
    EXPECT_EQ(capture.Count(), 0u);
    Debug::LogWarning(Costly());  // warnings stay
    EXPECT_EQ(g_evaluations, 1);
}
