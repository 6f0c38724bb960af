/*
 * Carries one engine web request from preparation to callback. Headers and body gather in
 * m_Options, SendWebRequest passes them to the engine, and Update watches for the end. The
 * validity of m_webRequest marks the request as sent, which is what closes the header and send
 * methods; the blackboard does not depend on it.
 */
#include "Corvane/Modules/MobileToolkit/ExtendedWebRequest.h"

#include <algorithm>
#include <cctype>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/Errors.h"

namespace Corvane {

namespace {

// HTTP header names ignore case. The size test keeps std::equal from reading past b, and the casts
// are needed because tolower is undefined for negative char values.
bool SameHeader(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

ExtendedWebRequest::ExtendedWebRequest(std::string url, std::optional<std::string> postData, Callback callback)
    : m_Url(std::move(url)), m_callback(std::move(callback)) {
    if (postData) {
        // An empty text still sets postBody; only nullopt leaves it unset. The default type goes
        // in as an ordinary header, so SetRequestHeader with "content-type" replaces it.
        m_Options.postBody = std::move(postData);
        m_Options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
}

void ExtendedWebRequest::SetRequestHeader(const std::string& key, std::string value) {
    if (m_webRequest.valid())
        throw engine::InvalidOperationError("[ExtendedWebRequest] the request has been sent already");
    auto& headers = m_Options.headers;
    const auto it =
        std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return SameHeader(h.first, key); });
    if (it != headers.end())
        it->second = std::move(value);
    else
        headers.emplace_back(key, std::move(value));
}

void ExtendedWebRequest::SendWebRequest() {
    if (m_webRequest.valid())
        throw engine::InvalidOperationError("[ExtendedWebRequest] the request has been sent already");
    m_webRequest = engine::WebRequests::Current().Start(m_Url, m_Options);
}

void ExtendedWebRequest::SetBlackboard(const std::string& dataKey, std::string dataValue) {
    // On a duplicate key emplace leaves the stored value as it was.
    if (!m_blackboard.emplace(dataKey, std::move(dataValue)).second)
        throw engine::ArgumentError("[ExtendedWebRequest] An item with the same key has already been added. Key: " +
                                    dataKey);
}

const std::string& ExtendedWebRequest::GetBlackboard(const std::string& dataKey) const {
    const auto it = m_blackboard.find(dataKey);
    if (it == m_blackboard.end())
        throw engine::KeyNotFoundError("[ExtendedWebRequest] The given key '" + dataKey +
                                       "' was not present in the blackboard");
    return it->second;
}

// "a/b?x=1#y" gives "a/b"; with neither mark, find_first_of returns npos and substr keeps the
// whole address.
std::string ExtendedWebRequest::LoggedUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool ExtendedWebRequest::Update() {
    if (!IsDone()) return false;
    if (m_finished) return true;
    // Set before the callback runs, so an Update made from inside it returns true and does not
    // call it again.
    m_finished = true;
    if (m_webRequest.result() != engine::WebRequest::Result::Success) {
        std::string error = m_webRequest.error();
        if (error.empty())
            error = m_webRequest.result() == engine::WebRequest::Result::ProtocolError
                        ? "HTTP " + std::to_string(m_webRequest.responseCode())
                        : "aborted";
        Debug::LogError("[KilnPackageParser] Error while processing web request for " + LoggedUrl(m_Url) + ": " +
                        error);
    }
    // Runs after a failure too, so the callback has to check the result itself.
    if (m_callback) m_callback(*this);
    return true;
}

}  // namespace Corvane
