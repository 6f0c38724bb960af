/*
 * Runs HTTP requests on libcurl's multi interface, a step per poll. Start builds a WebTransfer
 * shared between the caller's WebRequest and the service, and Poll, registered for the
 * PlatformCallbacks phase, drives the transfers and settles them through Finish. Refused requests
 * go through the failed list, so their outcome also waits for a poll. Release must run before a
 * transfer leaves the running list, since it gives back the easy handle and the header list. The
 * state carries no lock: starting, aborting and polling belong on one thread.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/platform/detail/CurlLibrary.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {

// libcurl holds raw pointers into this object (the callback's user data, the error buffer, the
// post body), so it must keep its address until Release; holding it by shared_ptr sees to that.
struct WebTransfer {
    std::string url;
    WebRequestOptions options;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool done = false;
    bool overflow = false;
    WebRequest::Result result = WebRequest::Result::InProgress;
    long responseCode = 0;
    std::string body;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace detail

namespace {

// Gives the accessors that return references something that outlives the call when there is no
// transfer or no finished text.
const std::string kEmpty;

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<detail::WebTransfer*>(user);
    const std::size_t n = size * count;
    // With maxBytes 100 and 90 bytes held, a block of 10 is taken and one of 11 is refused whole;
    // the flag lets Poll tell this from other write errors.
    if (t->body.size() + n > t->options.maxBytes) {
        t->overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

void Finish(detail::WebTransfer& t, WebRequest::Result result, std::string error) {
    t.done = true;
    t.result = result;
    t.error = std::move(error);
    // A partial body is dropped, but an HTTP error keeps its own, since a 404 page was received in
    // full.
    if (result != WebRequest::Result::Success && result != WebRequest::Result::ProtocolError) t.body.clear();
}

}  // namespace

const std::string& WebRequest::url() const { return m_transfer ? m_transfer->url : kEmpty; }
bool WebRequest::isDone() const { return m_transfer && m_transfer->done; }
WebRequest::Result WebRequest::result() const { return m_transfer ? m_transfer->result : Result::InProgress; }
long WebRequest::responseCode() const { return m_transfer ? m_transfer->responseCode : 0; }
// Hidden until done, because the body is still growing while the transfer runs.
const std::string& WebRequest::text() const { return m_transfer && m_transfer->done ? m_transfer->body : kEmpty; }
const std::string& WebRequest::error() const { return m_transfer ? m_transfer->error : kEmpty; }

void WebRequest::Abort() {
    // The transfer itself is taken off the multi handle at the next poll.
    if (m_transfer && !m_transfer->done) Finish(*m_transfer, Result::Aborted, "aborted");
}

struct WebRequests::Impl {
    // Both set by the first transfer (see detail/CurlLibrary.h).
    const detail::CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<detail::WebTransfer>> running;  // on the multi handle
    std::vector<std::shared_ptr<detail::WebTransfer>> failed;   // refused before starting

    // The multi handle, made on first use; null (with the reason) when libcurl is not there.
    CURLM* Multi(std::string& error) {
        // A failure leaves multi null, so the next request tries again.
        if (!multi && (curl = detail::CurlLibrary::Get(error)) != nullptr) {
            multi = curl->multiInit();
            if (!multi) error = "libcurl could not start a transfer";
        }
        return multi;
    }

    // libcurl wants the easy handle off the multi handle before its cleanup, and the header list
    // must outlive the easy handle that uses it. Clearing the pointers makes a second call do
    // nothing.
    void Release(detail::WebTransfer& t) {
        if (t.easy) {
            curl->multiRemoveHandle(multi, t.easy);
            curl->easyCleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl->slistFreeAll(t.headers);
            t.headers = nullptr;
        }
    }
};

WebRequests::WebRequests(World& world) : m_impl(std::make_unique<Impl>()) {
    m_poll = world.phases().Add(FramePhase::PlatformCallbacks, [this] { Poll(); });
}

WebRequests::~WebRequests() {
    for (auto& t : m_impl->running) {
        m_impl->Release(*t);
        // A WebRequest may outlive the service; this lets its holder see an end instead of waiting
        // forever.
        if (!t->done) Finish(*t, WebRequest::Result::Aborted, "aborted");
    }
    // Comes last, once no easy handle is attached any more.
    if (m_impl->multi) m_impl->curl->multiCleanup(m_impl->multi);
}

WebRequests& WebRequests::Current() { return World::Current().Service<WebRequests>(); }

WebRequest WebRequests::Get(std::string url, WebRequestOptions options) {
    // Options reused from a POST would otherwise make this a POST too, as Start goes by postBody
    // alone.
    options.postBody.reset();
    return Current().Start(std::move(url), std::move(options));
}

WebRequest WebRequests::Post(std::string url, std::string body, WebRequestOptions options) {
    options.postBody = std::move(body);
    return Current().Start(std::move(url), std::move(options));
}

WebRequest WebRequests::Start(std::string url, WebRequestOptions options) {
    auto t = std::make_shared<detail::WebTransfer>();
    t->url = std::move(url);
    t->options = std::move(options);
    // Other schemes (file:, ftp:, ...) could read local files or reach odd services from an
    // address that came from outside.
    if (!IsOpenableUrl(t->url)) {
        t->error = "only http and https addresses are requested";
        m_impl->failed.push_back(t);
        return WebRequest(t);
    }
    std::string why;
    CURLM* multi = m_impl->Multi(why);
    const detail::CurlLibrary* curl = m_impl->curl;
    CURL* e = multi ? curl->easyInit() : nullptr;
    if (!e) {
        // why is empty when the multi handle exists and only easyInit failed.
        t->error = why.empty() ? "libcurl could not start a transfer" : why;
        m_impl->failed.push_back(t);
        return WebRequest(t);
    }
    t->easy = e;
    curl->easySetopt(e, CURLOPT_URL, t->url.c_str());
    curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsOpenableUrl saw only the first address; this holds redirects to the same schemes.
    curl->easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(e, CURLOPT_MAXREDIRS, 5L);
    curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // An abandoned transfer whose name is still being resolved must not hold the frame until
    // the resolver gives up: its thread is left to end on its own.
    curl->easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl->easySetopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->easySetopt(e, CURLOPT_WRITEDATA, t.get());
    curl->easySetopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl->easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // 1.5 seconds becomes 1500 ms; zero or less sets no limit on the whole transfer.
    if (t->options.timeoutSeconds > 0)
        curl->easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->options.timeoutSeconds * 1000.0));
    if (t->options.postBody) {
        // The size is given because the body may hold zero bytes. libcurl does not copy what
        // POSTFIELDS points to, so the data has to stay in t->options.
        curl->easySetopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->options.postBody->size()));
        curl->easySetopt(e, CURLOPT_POSTFIELDS, t->options.postBody->data());
    }
    for (const auto& [key, value] : t->options.headers)
        t->headers = curl->slistAppend(t->headers, (key + ": " + value).c_str());
    if (t->headers) curl->easySetopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl->multiAddHandle(multi, e) != CURLM_OK) {
        m_impl->Release(*t);
        t->error = "libcurl could not start a transfer";
        m_impl->failed.push_back(t);
        return WebRequest(t);
    }
    m_impl->running.push_back(t);
    return WebRequest(t);
}

void WebRequests::Poll() {
    Impl& im = *m_impl;
    // Refusals are answered here, a frame after the call, like every other answer.
    for (auto& t : im.failed) Finish(*t, WebRequest::Result::ConnectionError, t->error);
    im.failed.clear();

    // Aborted, or nobody holds the handle any more: take it off before libcurl works on it.
    std::erase_if(im.running, [&](const std::shared_ptr<detail::WebTransfer>& t) {
        // A count of 1 means that only this list still holds the transfer.
        if (!t->done && t.use_count() > 1) return false;
        im.Release(*t);
        return true;
    });
    if (im.running.empty() || !im.multi) return;

    int stillRunning = 0;
    im.curl->multiPerform(im.multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = im.curl->multiInfoRead(im.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(im.running.begin(), im.running.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == im.running.end()) continue;
        detail::WebTransfer& t = **it;
        // Read before Release, as removing the handle invalidates msg.
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            im.curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
            // A status from 400 up is a ProtocolError with an empty error text: 404 is one, 304 is
            // a Success.
            Finish(t, t.responseCode >= 400 ? WebRequest::Result::ProtocolError : WebRequest::Result::Success, {});
        } else {
            // overflow goes first because libcurl itself would only speak of a failed write.
            std::string why = t.overflow ? "the answer is larger than " + std::to_string(t.options.maxBytes) + " bytes"
                              : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                                 : std::string(im.curl->easyStrerror(code));
            t.responseCode = 0;
            Finish(t, WebRequest::Result::ConnectionError, std::move(why));
        }
        // t is kept alive by the list's shared_ptr, so the erase has to come after the last use of
        // it.
        im.Release(t);
        im.running.erase(it);
    }
}

std::size_t WebRequests::Running() const { return m_impl->running.size(); }

}  // namespace engine
