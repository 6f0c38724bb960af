/*
 * Runs web requests against an HTTP server on the loopback interface and checks how and when each
 * one ends. Apart from an abort, the end of a request is waited for by running World frames, so
 * each test keeps a World alive and steps it. A table covers what the server can answer; the later
 * tests cover refused addresses, held answers, time-outs, dropped requests and the sending of a
 * body.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>

#include "engine/platform/WebRequest.h"
#include "engine/scene/World.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using engine::WebRequest;
using engine::WebRequests;
using engine::testing::LoopbackHttpServer;
using Result = WebRequest::Result;
using Reply = LoopbackHttpServer::Reply;

engine::WebRequestOptions Options(double timeoutSeconds) {
    engine::WebRequestOptions o;
    o.timeoutSeconds = timeoutSeconds;
    return o;
}

// Frames until the request is done, a millisecond of real time apart so the loopback server's
// threads get their turn; gives the number of frames it took (-1 when 5 s passed).
int RunUntilDone(engine::World& world, const WebRequest& request) {
    // The steady clock is not moved by changes to the system time, so the limit stays 5 s of real
    // time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Counting starts at 1, so even a request finished by the first frame gives a value above 0,
    // which is what the callers test for.
    for (int frames = 1; std::chrono::steady_clock::now() < end; ++frames) {
        world.RunFrames(1, 1.0f / 60.0f);
        if (request.isDone()) return frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// The label also becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct AnswerCase {
    const char* label;
    LoopbackHttpServer::Reply reply;
    Result result;
    long code;
    std::string text;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }
};

class WebRequestAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WebRequestAnswers, AreDeliveredInALaterFrame) {
    const AnswerCase& c = GetParam();
    LoopbackHttpServer server;
    server.Answer("/doc", c.reply);
    engine::World world;
    WebRequest request = WebRequests::Get(server.Url("/doc"));
    EXPECT_FALSE(request.isDone());  // never inside the call that started it
    ASSERT_GT(RunUntilDone(world, request), 0);
    EXPECT_EQ(request.result(), c.result);
    EXPECT_EQ(request.responseCode(), c.code);
    EXPECT_EQ(request.text(), c.text);
    // An HTTP error status is still an answer: 404 and 500 give ProtocolError with their code and
    // body, but an empty error().
    EXPECT_EQ(request.error().empty(), c.result != Result::ConnectionError);
    EXPECT_EQ(WebRequests::Current().Running(), 0u);
}

// The too_large case sends 2 << 20 bytes, which is 2 MiB. The request must then fail as a whole,
// with code 0 and no text, and not hand over a shortened body.
INSTANTIATE_TEST_SUITE_P(
    Loopback, WebRequestAnswers,
    ::testing::Values(AnswerCase{"ok", Reply::Status(200, R"({"a":1})"), Result::Success, 200, R"({"a":1})"},
                      AnswerCase{"no_content", Reply::Status(204), Result::Success, 204, ""},
                      AnswerCase{"not_found", Reply::Status(404, "gone"), Result::ProtocolError, 404, "gone"},
                      AnswerCase{"server_error", Reply::Status(500, "boom"), Result::ProtocolError, 500, "boom"},
                      AnswerCase{"slow", Reply::Delayed(0.05), Result::Success, 200, ""},
                      AnswerCase{"dropped", Reply::Dropped(), Result::ConnectionError, 0, ""},
                      AnswerCase{"too_large", Reply::Status(200, std::string(2 << 20, 'x')), Result::ConnectionError, 0,
                                 ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.label); });

TEST(WebRequestTest, RefusedAndForbiddenAddressesFailInALaterFrame) {
    LoopbackHttpServer server;
    engine::World world;
    for (const std::string& url : {LoopbackHttpServer::RefusedUrl("/x"), std::string("file:///etc/passwd"),
                                   std::string("ftp://127.0.0.1/"), std::string("not an address")}) {
        WebRequest request = WebRequests::Get(url);
        EXPECT_FALSE(request.isDone()) << url;
        ASSERT_GT(RunUntilDone(world, request), 0) << url;
        EXPECT_EQ(request.result(), Result::ConnectionError) << url;
        EXPECT_FALSE(request.error().empty()) << url;
    }
    // The server runs only to show that none of the four addresses led to it.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebRequestTest, FramesGoOnWhileAnAnswerIsHeld) {
    LoopbackHttpServer server;
    server.Answer("/held", Reply::Held("late"));
    engine::World world;
    WebRequest request = WebRequests::Get(server.Url("/held"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has seen the request. Otherwise the 120 frames below could pass
    // before the transfer had begun and would prove nothing about a held answer.
    while (server.Requests().empty() && std::chrono::steady_clock::now() < end) {
        world.RunFrames(1, 1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(world.RunFrames(120, 1.0f / 60.0f), 120);
    EXPECT_FALSE(request.isDone());
    server.ReleaseHeld();
    ASSERT_GT(RunUntilDone(world, request), 0);
    EXPECT_EQ(request.text(), "late");
}

TEST(WebRequestTest, TimeOutAbortAndAbandonEndTheTransfer) {
    LoopbackHttpServer server;
    server.Answer("/held", Reply::Held());
    engine::World world;
    // The limit of 0.2 s is far below the 5 s after which RunUntilDone gives up, so a frame count
    // above 0 means the time-out ended the request.
    WebRequest timed = WebRequests::Get(server.Url("/held"), Options(0.2));
    ASSERT_GT(RunUntilDone(world, timed), 0);
    EXPECT_EQ(timed.result(), Result::ConnectionError);

    WebRequest aborted = WebRequests::Get(server.Url("/held"));
    // An abort takes effect within the call, with no frame in between.
    aborted.Abort();
    EXPECT_TRUE(aborted.isDone());
    EXPECT_EQ(aborted.result(), Result::Aborted);
    { WebRequest dropped = WebRequests::Get(server.Url("/held")); }
    // After one frame neither the aborted transfer nor the one whose handle went out of scope just
    // above may still be counted as running.
    world.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(WebRequests::Current().Running(), 0u);
}

TEST(WebRequestTest, PostSendsItsBodyAndHeaders) {
    LoopbackHttpServer server;
    server.Answer("/form", Reply::Status(201, "made"));
    engine::World world;
    WebRequest request = WebRequests::Post(server.Url("/form"), "a=1&b=2", [] {
        engine::WebRequestOptions o;
        o.headers = {{"X-Test", "yes"}};
        return o;
    }());
    ASSERT_GT(RunUntilDone(world, request), 0);
    EXPECT_EQ(request.result(), Result::Success);
    EXPECT_EQ(request.responseCode(), 201);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, "a=1&b=2");
    EXPECT_NE(received[0].head.find("X-Test: yes"), std::string::npos);
}

}  // namespace
