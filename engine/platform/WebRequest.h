#pragma once
// Web requests over libcurl, polled: starting one never waits, and its answer appears in a later
// frame's PlatformCallbacks phase (never inside the call that started it).
//
//   WebRequest request = WebRequests::Get("https://example.org/config.json");
//   ...                                   // frames go on
//   if (request.isDone() && request.result() == WebRequest::Result::Success) Use(request.text());
//
// Transfers run on one libcurl multi handle per world (the `WebRequests` service), advanced once
// per frame; names are resolved off the main thread by libcurl's own resolver, so no frame waits
// for DNS either. Only http and https are spoken (redirects too), certificates are checked, and an
// answer larger than `maxBytes` is cut off as an error instead of filling the memory.
//
// A request ends when it is answered (any HTTP status is an answer), when it fails (no route, no
// name, refused, dropped, timed out: `ConnectionError`), or when aborted. Dropping every copy of
// the handle aborts a running transfer at the next poll.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;

struct WebRequestOptions {
    // Whole transfer, name resolution included; 0 means no limit of our own.
    double timeoutSeconds = 30.0;
    // The answer's body is capped at this size.
    std::size_t maxBytes = 1 << 20;
    // Sent as a POST body when set (a GET otherwise).
    std::optional<std::string> postBody;
    std::vector<std::pair<std::string, std::string>> headers;
};

namespace detail {
struct WebTransfer;
}

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, Aborted };

    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<detail::WebTransfer> transfer) : m_transfer(std::move(transfer)) {}

    // False for a default-constructed handle.
    bool valid() const { return m_transfer != nullptr; }
    const std::string& url() const;
    bool isDone() const;
    // Success: an HTTP answer below 400; ProtocolError: an answer of 400 or above.
    Result result() const;
    // The HTTP status, 0 without an answer.
    long responseCode() const;
    // The answer's body (empty while running and after a failure).
    const std::string& text() const;
    // Why it failed, empty otherwise.
    const std::string& error() const;
    // Stops a running transfer; it reads as done with the result Aborted.
    void Abort();

private:
    std::shared_ptr<detail::WebTransfer> m_transfer;
};

// The per-world set of running transfers (World::Service<WebRequests>()), advanced in the
// PlatformCallbacks phase. The static fronts act on the current world.
class WebRequests {
public:
    explicit WebRequests(World& world);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    static WebRequest Get(std::string url, WebRequestOptions options = {});
    static WebRequest Post(std::string url, std::string body, WebRequestOptions options = {});
    static WebRequests& Current();

    WebRequest Start(std::string url, WebRequestOptions options);
    // Lets libcurl work and marks the finished requests done (the frame calls it).
    void Poll();
    // Transfers still running.
    std::size_t Running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Subscription m_poll;
};

}  // namespace engine
