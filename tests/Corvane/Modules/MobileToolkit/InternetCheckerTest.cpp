// The internet checker against a loopback server: answers within the time-out are good, held,
// refused and unresolvable probes are poor, a device without internet is poor at once, the test
// repeats every two minutes, and the connection events follow the first launch.
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/scene/GameObject.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

using namespace Corvane;
using namespace toolkittest;
using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// The step is 1/60 s of engine time per frame, so 114 frames are 1.9 s. The probe itself runs in
// real time against the server, which is why some tests also sleep.
constexpr float kFrame = 1.0f / 60.0f;

struct InternetCheckerTest : ToolkitFixture {
    InternetCheckerTest() {
        // Set before a checker can exist, so that the outcome doesn't hang on the network of the
        // machine running the tests. A test body runs after this constructor and may override it
        // again, as the one for a device without internet does.
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The address goes into the shared settings before AddComponent, since a component added to an
    // active object can wake up inside that call and would then find the previous address.
    InternetChecker* MakeChecker(const std::string& address) {
        AnalyticsSettings::GetSettings()->InternetProbeAddress = address;
        return engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
    }
    // Frames (with a little real time for the server) until the first test completed; the
    // number of frames, or -1.
    int FramesUntilTested() {
        // The limit is real time, not a frame count, because the answer arrives over a socket.
        // Counting starts at 1, so a completed test gives at least 1 and callers can check for a
        // value above 0.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int frames = 1; std::chrono::steady_clock::now() < end; ++frames) {
            world.RunFrames(1, kFrame);
            if (InternetChecker::HasTestedConnection()) return frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    // As a member of the derived fixture the server is destroyed before anything held by
    // ToolkitFixture, and every test starts with an empty request list.
    LoopbackHttpServer server;
};

struct ProbeCase {
    const char* label;
    Reply reply;
    bool good;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.label; }
};

struct InternetCheckerProbes : InternetCheckerTest, ::testing::WithParamInterface<ProbeCase> {};

TEST_P(InternetCheckerProbes, AnyAnswerInTimeIsAGoodConnection) {
    server.Answer("/probe", GetParam().reply);
    MakeChecker(server.Url("/probe"));
    // The quality reads true until a test has finished, so it means something only together with
    // HasTestedConnection().
    EXPECT_TRUE(InternetChecker::HasHQConnection());  // untested
    EXPECT_FALSE(InternetChecker::HasTestedConnection());
    // Has to stop the test on failure: with the untested default of true, the good cases below
    // would pass without any answer.
    ASSERT_GT(FramesUntilTested(), 0);
    EXPECT_EQ(InternetChecker::HasHQConnection(), GetParam().good);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/probe"});
}

INSTANTIATE_TEST_SUITE_P(Loopback, InternetCheckerProbes,
                         ::testing::Values(ProbeCase{"answered", Reply::Status(204), true},
                                           ProbeCase{"server_error", Reply::Status(500, "down"), true},
                                           ProbeCase{"not_found", Reply::Status(404), true},
                                           ProbeCase{"dropped", Reply::Dropped(), false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the labels must differ from each other.
                             return std::string(param.param.label);
                         });

TEST_F(InternetCheckerTest, ARefusedOrUnresolvableProbeIsPoorWithinAFewFrames) {
    for (const std::string& address :
         {LoopbackHttpServer::RefusedUrl("/probe"), std::string("https://probe.invalid/"), std::string()}) {
        auto* checker = MakeChecker(address);
        const int frames = FramesUntilTested();
        // Each pass ends by destroying its checker and running a frame. The tested flag is read
        // statically, so if it outlived the checker, the next address would count as tested in
        // frame 1 and prove nothing.
        ASSERT_GT(frames, 0) << address;
        EXPECT_LT(frames, 60) << address;  // well before the 2 s of a silent probe
        EXPECT_FALSE(InternetChecker::HasHQConnection()) << address;
        engine::Destroy(checker->gameObject());
        Frames(1);
    }
}

TEST_F(InternetCheckerTest, AnAnswerHeldPastTwoSecondsIsPoorAndTheLateAnswerIsIgnored) {
    server.Answer("/probe", Reply::Held());
    MakeChecker(server.Url("/probe"));
    // Frames go on while the answer is held: 1.9 s of them, untested still.
    ASSERT_EQ(world.RunFrames(114, kFrame), 114);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_FALSE(InternetChecker::HasTestedConnection());
    // 114 + 8 = 122 frames, about 2.03 s, which is just past the two-second limit.
    Frames(8);
    EXPECT_TRUE(InternetChecker::HasTestedConnection());
    EXPECT_FALSE(InternetChecker::HasHQConnection());
    server.ReleaseHeld();
    // The order matters: release the answer, give the server's thread real time to send it, then
    // run frames in which the checker could pick it up.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(30);
    EXPECT_FALSE(InternetChecker::HasHQConnection());
}

TEST_F(InternetCheckerTest, TheTestRepeatsEveryTwoMinutesOfRealTime) {
    server.Answer("/probe", Reply::Status(204));
    auto* checker = MakeChecker(server.Url("/probe"));
    ASSERT_GT(FramesUntilTested(), 0);
    EXPECT_TRUE(InternetChecker::HasHQConnection());
    // The reply changes from good to dropped after the first test, so a second result shows up as
    // a flip to poor.
    server.Answer("/probe", Reply::Dropped());
    // 460 frames of 0.25 s. With the few short frames before them the clock is still under 120 s;
    // the next 24 frames add 6 s and cross it, which starts the second probe.
    world.RunFrames(4 * 115, 0.25f);  // 115 s
    EXPECT_EQ(checker->ProbesStarted(), 1);
    world.RunFrames(4 * 6, 0.25f);
    EXPECT_EQ(checker->ProbesStarted(), 2);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (InternetChecker::HasHQConnection() && std::chrono::steady_clock::now() < end) {
        world.RunFrames(1, kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(InternetChecker::HasHQConnection());  // the later test's answer counts
}

TEST_F(InternetCheckerTest, ADeviceWithoutInternetIsPoorAtOnceAndNeverProbed) {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // The server would answer well, so a poor result and an empty request list can come only from
    // the reachability override.
    server.Answer("/probe", Reply::Status(204));
    auto* checker = MakeChecker(server.Url("/probe"));
    Frames(1);
    EXPECT_TRUE(InternetChecker::HasTestedConnection());
    EXPECT_FALSE(InternetChecker::HasHQConnection());
    // 130 s is more than one repeat interval, so the repeated test is shown not to probe either.
    world.RunFrames(4 * 130, 0.25f);
    EXPECT_EQ(checker->ProbesStarted(), 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(InternetCheckerTest, TheFirstLaunchThatTestedSendsBothEventsAndLaterOnesOnlyOne) {
    RegisterRecorder();
    InternetChecker::SendAnalytics();  // no checker: nothing
    EXPECT_TRUE(InternetChecker::HasHQConnection());
    EXPECT_FALSE(InternetChecker::HasTestedConnection());
    server.Answer("/probe", Reply::Status(204));
    for (int launch = 1; launch <= 2; ++launch) {
        // Stands for a restart of the app: the analytics state goes, while the stored preferences
        // stay and carry the first-connection flag into launch 2.
        CvxAnalytics::Reset();
        auto* checker = MakeChecker(server.Url("/probe"));
        CvxAnalytics::Initialize();
        InternetChecker::SendAnalytics();  // untested yet: nothing
        ASSERT_GT(FramesUntilTested(), 0);
        // Drops whatever start-up recorded. The vectors compared below must match in content and
        // order, with the first-connection event ahead of the general one.
        Events().clear();
        InternetChecker::SendAnalytics();
        std::vector<AnalyticsEvent> expected;
        if (launch == 1) expected.push_back({"first_connection_group", {{"high_quality", true}}, {}});
        expected.push_back({"connection_group", {{"high_quality", true}}, {}});
        EXPECT_EQ(Events(), expected) << "launch " << launch;
        // The flag was flushed: a crash now still counts the first connection as done.
        engine::Destroy(checker->gameObject());
        Frames(1);
        // Closing and reopening the same folder makes the second launch read the flag from disk
        // instead of from memory.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseFolder(data.string());
    }
    // Forget-me clears the flag: the next launch is a first connection again.
    EXPECT_EQ(InternetChecker::ForgetStoredValues(), std::vector<std::string>{"InternetChecker_FirstConnectionTest"});
    CvxAnalytics::Reset();
    MakeChecker(server.Url("/probe"));
    CvxAnalytics::Initialize();
    ASSERT_GT(FramesUntilTested(), 0);
    Events().clear();
    InternetChecker::SendAnalytics();
    EXPECT_EQ(Events().size(), 2u);
}

}  // namespace
