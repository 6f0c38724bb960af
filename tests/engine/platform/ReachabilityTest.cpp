/*
 * Checks that an override replaces the reported network state until it is cleared.
 */
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"

namespace {

using engine::NetworkReachability;
using engine::Reachability;

TEST(ReachabilityTest, TheOverrideAnswersUntilCleared) {
    // The real answer depends on the machine, so it is read first and compared at the end, which
    // expects the connection not to change meanwhile.
    const NetworkReachability machine = Reachability::internetReachability();
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::internetReachability(), machine);
}

}  // namespace
