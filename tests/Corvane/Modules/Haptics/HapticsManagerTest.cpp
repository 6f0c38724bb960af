/*
 * Checks which calls reach the platform's haptics log for each combination of the user's switch
 * and device support, then the behaviour with no manager present. The log and the support flag are
 * static, so they outlast a test and must be set up and restored around it.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "Corvane/Modules/Haptics/HapticsManager.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::HapticCall;
using Kind = engine::HapticCall::Kind;
using Corvane::HapticsManager;
using Corvane::HapticType;

// One row of the table: the switch, the device's support and the exact calls expected in the log.
struct Case {
    const char* name;
    bool enabled;
    bool supported;
    std::vector<HapticCall> expected;
};
// Found by the test framework through the type's namespace; failures then print the row's name
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HapticsSwitch : public ::testing::TestWithParam<Case> {
protected:
    HapticsSwitch() {
        engine::Haptics::ClearCalls();
        engine::Haptics::SetSupported(GetParam().supported);
    }
    // Support goes back to true because a later test expects a one-shot without setting the flag
    // itself.
    ~HapticsSwitch() override { engine::Haptics::SetSupported(true); }
    engine::World world;
};

TEST_P(HapticsSwitch, PlaysWhatTheSwitchAndTheDeviceAllow) {
    engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
    EXPECT_TRUE(HapticsManager::HapticsEnabled());  // a new instance starts on
    HapticsManager::SetHapticsEnabled(GetParam().enabled);
    HapticsManager::Haptics(HapticType::HeavyImpact);
    EXPECT_EQ(engine::Haptics::Calls(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HapticsSwitch,
    ::testing::Values(Case{"OnSupported", true, true, {HapticCall{Kind::OneShot, HapticType::HeavyImpact}}},
                      Case{"OnUnsupported", true, false, {HapticCall{Kind::Vibrate}}},
                      Case{"OffSupported", false, true, {}}, Case{"OffUnsupported", false, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HapticsManagerTest, WithoutAManagerNothingPlaysAndTheDefaultKindIsALightImpact) {
    engine::World world;
    engine::Haptics::ClearCalls();
    HapticsManager::Haptics();
    EXPECT_FALSE(HapticsManager::HapticsEnabled());
    EXPECT_TRUE(engine::Haptics::Calls().empty());
    engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
    HapticsManager::Haptics();
    // Exactly one call is expected, so the request made before the manager existed was dropped and
    // not held back for later.
    EXPECT_EQ(engine::Haptics::Calls(), (std::vector<HapticCall>{{Kind::OneShot, HapticType::LightImpact}}));
}

}  // namespace
