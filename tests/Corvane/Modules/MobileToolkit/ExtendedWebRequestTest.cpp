// The polled web request with a callback and a blackboard, against the loopback server.
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "Corvane/Modules/MobileToolkit/ExtendedWebRequest.h"
#include "engine/compat/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/http/LoopbackHttpServer.h"

using namespace Corvane;
using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// GoogleTest builds this fixture anew for each test, so server, world, log capture and call
// counter all start fresh. A test has the server answer a path, sends one request, polls it with
// RunUntilDone, then compares what the server received with how often the callback ran.
struct WebRequestTest : ::testing::Test {
    // Polls as an owner does, once a frame, until Update answers true (false after 5 s).
    bool RunUntilDone(ExtendedWebRequest& request) {
        // The answer comes over a real socket, so the limit is real time, not a number of frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            world.RunFrames(1, 1.0f / 60.0f);
            if (request.Update()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    LoopbackHttpServer server;
    engine::World world;
    engine::Log::Capture log;
    int calls = 0;
};

}  // namespace

TEST_F(WebRequestTest, AGetArrivesWithItsHeaderAndCallsBackOnceWithTheAnswer) {
    server.Answer("/config", Reply::Status(200, R"({"a":1})"));
    std::string body;
    // The callback captures body by reference, so body has to be declared before the request and
    // outlive it.
    ExtendedGetWebRequest request(server.Url("/config"), [&](ExtendedWebRequest& r) {
        ++calls;
        body = r.DownloadHandler() + " for " + r.GetBlackboard("package");
    });
    request.SetRequestHeader("X-Client", "runner");
    request.SetBlackboard("package", "com.example");
    // An unsent request must read as not done, or an owner polling it would drop it too early.
    EXPECT_FALSE(request.Update()) << "not sent yet";
    request.SendWebRequest();
    ASSERT_TRUE(RunUntilDone(request));
    // Update goes on answering true after the end, but the callback must not run again: calls
    // stays 1.
    EXPECT_TRUE(request.Update());
    EXPECT_TRUE(request.Update());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, R"({"a":1} for com.example)");
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "GET");
    EXPECT_NE(server.Received()[0].head.find("X-Client: runner"), std::string::npos) << server.Received()[0].head;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(WebRequestTest, APostSendsTheTextAsGivenAsAForm) {
    // A 204 carries no body and still has to complete and call back.
    server.Answer("/submit", Reply::Status(204));
    ExtendedPostWebRequest request(server.Url("/submit"), "name=a b&score=7", [&](ExtendedWebRequest&) { ++calls; });
    request.SendWebRequest();
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "POST");
    // The space and the ampersand arrive unencoded, so any form encoding is up to the caller.
    EXPECT_EQ(server.Received()[0].body, "name=a b&score=7");
    EXPECT_NE(server.Received()[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos)
        << server.Received()[0].head;
}

TEST_F(WebRequestTest, AFailureLogsTheAddressWithoutQueryOrFragmentAndStillCallsBackOnce) {
    // The server has no answer set for this path, which gives the 404 expected below.
    ExtendedGetWebRequest request(server.Url("/missing?token=s3cret#part"), [&](ExtendedWebRequest&) { ++calls; });
    request.SendWebRequest();
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_TRUE(request.Update());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KilnPackageParser] Error while processing web request for " +
                                                          server.Url("/missing") + ": HTTP 404"));
    EXPECT_FALSE(log.Contains("s3cret"));
    EXPECT_FALSE(log.Contains("part"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(WebRequestTest, MisuseIsAnErrorAndChangesNothing) {
    ExtendedGetWebRequest request(server.Url("/x"), {});
    request.SetBlackboard("key", "first");
    // A blackboard key can be set once; the refused second value leaves "first" in place.
    EXPECT_THROW(request.SetBlackboard("key", "second"), engine::ArgumentError);
    EXPECT_EQ(request.GetBlackboard("key"), "first");
    EXPECT_THROW(request.GetBlackboard("other"), engine::KeyNotFoundError);
    request.SendWebRequest();
    // Sending closes the request: headers must be set before it, and it cannot be sent twice.
    EXPECT_THROW(request.SetRequestHeader("X-Late", "1"), engine::InvalidOperationError);
    EXPECT_THROW(request.SendWebRequest(), engine::InvalidOperationError);
    ASSERT_TRUE(RunUntilDone(request));  // no callback to call
}
