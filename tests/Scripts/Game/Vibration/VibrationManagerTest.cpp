/*
 * Drives the scene's vibration manager and compares the exact list of haptic calls that reach the
 * platform layer. A continuous haptic takes a lock; a one-shot interrupts it, and while the lock
 * is held the continuous one is started again after a delay. The tests follow that cycle through
 * the player's switch, device support, repeated one-shots and leaving the application. The call
 * log and the support flag are static, so the fixture clears the one and restores the other.
 */
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "Scripts/Game/Vibration/VibrationManager.h"
#include "engine/platform/Haptics.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using namespace gametest;
using engine::HapticCall;
using Kind = engine::HapticCall::Kind;

// What Hold() must produce. The type is None although Hold() passes LightImpact: the type given
// does not show up in the continuous call.
const HapticCall kHeld{Kind::StartContinuous, HapticType::None, 0.5f, 0.2f, 10.0f};

class VibrationManagerTest : public GameSceneTest {
protected:
    VibrationManagerTest() {
        BuildScene();
        Step();
        // Building the scene and its first frame may leave calls behind; the tests compare whole
        // lists, so they begin with an empty one.
        engine::Haptics::ClearCalls();
    }
    // Support is a static setting and would otherwise stay off for the tests that run after an
    // unsupported case.
    ~VibrationManagerTest() override { engine::Haptics::SetSupported(true); }
    static const std::vector<HapticCall>& Calls() { return engine::Haptics::Calls(); }
    void Hold() { vibrations->StartContinuousVibration(0.5f, 0.2f, 10.0f, HapticType::LightImpact); }
    // Adding 0.5 before the cast rounds to the nearest frame; a quotient of 14.9999 gives 15
    // frames instead of 14.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};

struct SwitchCase {
    const char* name;
    bool vibrations;
    bool supported;
    // A held continuous haptic, then a one-shot, then the restart delay.
    std::vector<HapticCall> expected;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class VibrationSwitch : public VibrationManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

// The 0.3 s wait outlasts the restart delay, so a due restart is in the list before the stop. The
// lock must be free at the end in each case, even where no call went out.
TEST_P(VibrationSwitch, OneShotAndRestartFollowTheSwitchAndTheDevice) {
    game->data->vibrations = GetParam().vibrations;
    engine::Haptics::SetSupported(GetParam().supported);
    Hold();
    vibrations->Vibration(HapticType::SoftImpact);
    Wait(0.3f);
    vibrations->StopContinuousVibrations();
    EXPECT_EQ(Calls(), GetParam().expected);
    EXPECT_FALSE(vibrations->ContinuousLock().IsLock());
}

// With the switch off on a supported device the stop still goes out: the switch silences starts
// and one-shots, while stopping depends on support alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, VibrationSwitch,
    ::testing::Values(SwitchCase{"OnSupported",
                                 true,
                                 true,
                                 {kHeld, {Kind::OneShot, HapticType::SoftImpact}, kHeld, {Kind::StopContinuous}}},
                      // No continuous haptic without haptics, but the plain vibration stands in for the one-shot.
                      SwitchCase{"OnUnsupported", true, false, {{Kind::Vibrate}}},
                      SwitchCase{"OffSupported", false, true, {{Kind::StopContinuous}}},
                      SwitchCase{"OffUnsupported", false, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VibrationManagerTest, OneShotsInQuickSuccessionLeaveOneRestartAfterTheLast) {
    Hold();
    engine::Haptics::ClearCalls();
    for (int i = 0; i < 3; ++i) {
        vibrations->Vibration(HapticType::MediumImpact);
        // Shorter than the restart delay, so each new one-shot pushes the restart back before it
        // can fire.
        Wait(0.1f);
    }
    EXPECT_EQ(Calls().size(), 3u);  // no restart while they keep coming
    Wait(0.1f);
    EXPECT_EQ(Calls().size(), 3u);  // 0.2 s after the last
    Wait(0.1f);
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls().back(), kHeld);  // the full duration again
    // A further second shows that the three one-shots left one restart between them, not one each.
    Wait(1.0f);
    EXPECT_EQ(Calls().size(), 4u);
}

// The lock is taken even though no call goes out. That is why the one-shot after switching on is
// followed by a start of the haptic asked for earlier.
TEST_F(VibrationManagerTest, WithTheSwitchOffTheHeldHapticIsStillRememberedForWhenItComesBackOn) {
    game->data->vibrations = false;
    Hold();
    vibrations->Vibration(HapticType::MediumImpact);
    Wait(0.5f);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(vibrations->ContinuousLock().IsLock());
    game->data->vibrations = true;
    vibrations->Vibration(HapticType::MediumImpact);
    Wait(0.3f);
    EXPECT_EQ(Calls(), (std::vector<HapticCall>{{Kind::OneShot, HapticType::MediumImpact}, kHeld}));
}

// Holding twice counts once, so a single stop frees the lock and the next one-shot brings no
// restart. The plain MultiLock below shows the same: a repeated name is ignored, the order of
// adding is kept, and releasing an unknown name changes nothing.
TEST_F(VibrationManagerTest, TheLockIsASet) {
    Hold();
    Hold();
    EXPECT_EQ(vibrations->ContinuousLock().LockCount(), 1);
    vibrations->StopContinuousVibrations();
    EXPECT_FALSE(vibrations->ContinuousLock().IsLock());
    engine::Haptics::ClearCalls();
    vibrations->Vibration(HapticType::Selection);
    Wait(0.5f);
    EXPECT_EQ(Calls(), (std::vector<HapticCall>{{Kind::OneShot, HapticType::Selection}}));

    MultiLock lock;
    lock.AddLock("a");
    lock.AddLock("b");
    lock.AddLock("a");
    EXPECT_EQ(lock.Locks(), (std::vector<std::string>{"a", "b"}));
    lock.ReleaseLock("c");
    lock.ReleaseLock("a");
    EXPECT_EQ(lock.LockCount(), 1);
    lock.ReleaseAllLock();
    EXPECT_FALSE(lock.IsLock());
}

TEST_F(VibrationManagerTest, FocusLossPauseAndQuitStopTheHeldHapticAndNothingRestartsOnReturn) {
    const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
        {"focus", [&] { world.QueueFocus(false); }},
        {"pause", [&] { world.QueuePause(true); }},
        {"quit", [&] { vibrations->OnApplicationQuit(); }},
    };
    for (const auto& [name, leave] : leaves) {
        Hold();
        vibrations->Vibration(HapticType::LightImpact);  // a restart is pending
        engine::Haptics::ClearCalls();
        leave();
        // Focus and pause changes are queued and need this frame to be delivered; quit is called
        // directly.
        Step();
        world.QueuePause(false);
        world.QueueFocus(true);
        // Long enough for the pending restart to have fired, had leaving not cancelled it.
        Wait(0.5f);
        EXPECT_EQ(Calls(), (std::vector<HapticCall>{{Kind::StopContinuous}})) << name;
        EXPECT_FALSE(vibrations->ContinuousLock().IsLock()) << name;
    }
}

// The static setter changes the manager in the scene. With a delay of 1 s there is just the
// one-shot after 0.5 s, and the restart has joined it by 1.1 s.
TEST_F(VibrationManagerTest, TheRestartDelayCanBeSetOnTheScenesManager) {
    VibrationManager::SetRestartVibrationDelay(1.0f);
    EXPECT_FLOAT_EQ(vibrations->m_RestartVibrationDelay, 1.0f);
    Hold();
    engine::Haptics::ClearCalls();
    vibrations->Vibration(HapticType::LightImpact);
    Wait(0.5f);
    EXPECT_EQ(Calls().size(), 1u);
    Wait(0.6f);
    EXPECT_EQ(Calls().size(), 2u);
}

}  // namespace
