#pragma once
// A web request that its owner polls, with a callback and a small blackboard of text values the
// owner keeps with it (what the request was for, say).
//
//   auto request = std::make_unique<ExtendedGetWebRequest>(url, [](ExtendedWebRequest& r) { Use(r.DownloadHandler()); });
//   request->SetBlackboard("package", "com.example");
//   request->SendWebRequest();
//   ... every frame: if (request->Update()) request.reset();
//
// Update answers false until the request is done, then true. The callback runs once, at the
// first Update after the answer (later polls answer true without calling it again); a failed
// request logs an error first. The error names the address without its query and fragment, so a
// token passed there never reaches the log.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace Corvane {

class ExtendedWebRequest {
public:
    using Callback = std::function<void(ExtendedWebRequest&)>;

    virtual ~ExtendedWebRequest() = default;
    ExtendedWebRequest(const ExtendedWebRequest&) = delete;
    ExtendedWebRequest& operator=(const ExtendedWebRequest&) = delete;

    // The engine's request (its own running operation); invalid until sent.
    const engine::WebRequest& WebRequest() const { return m_webRequest; }
    // The running operation: the engine's request is its own.
    const engine::WebRequest& AsyncOperation() const { return m_webRequest; }
    // The answer's body.
    const std::string& DownloadHandler() const { return m_webRequest.text(); }
    bool IsDone() const { return m_webRequest.valid() && m_webRequest.isDone(); }
    const std::string& Url() const { return m_Url; }

    // Before sending (engine::InvalidOperationError after); a header of the same name is replaced.
    void SetRequestHeader(const std::string& key, std::string value);
    // Once (engine::InvalidOperationError the second time).
    void SendWebRequest();

    // engine::ArgumentError when the key is there already.
    void SetBlackboard(const std::string& dataKey, std::string dataValue);
    // engine::KeyNotFoundError when the key is not there.
    const std::string& GetBlackboard(const std::string& dataKey) const;

    bool Update();

    // The address as logs show it: without query and fragment.
    static std::string LoggedUrl(const std::string& url);

protected:
    ExtendedWebRequest(std::string url, std::optional<std::string> postData, Callback callback);

private:
    std::string m_Url;
    engine::WebRequestOptions m_Options;
    engine::WebRequest m_webRequest;
    std::map<std::string, std::string> m_blackboard;
    Callback m_callback;
    bool m_finished = false;
};

class ExtendedGetWebRequest : public ExtendedWebRequest {
public:
    ExtendedGetWebRequest(std::string url, Callback callback)
        : ExtendedWebRequest(std::move(url), std::nullopt, std::move(callback)) {}
};

// Sends the text as given, as a form (application/x-www-form-urlencoded unless a header says
// otherwise).
class ExtendedPostWebRequest : public ExtendedWebRequest {
public:
    ExtendedPostWebRequest(std::string url, std::string postData, Callback callback)
        : ExtendedWebRequest(std::move(url), std::move(postData), std::move(callback)) {}
};

}  // namespace Corvane
