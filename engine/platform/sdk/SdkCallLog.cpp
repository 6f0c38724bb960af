/*
 * Turns each recorded call or event into one JSON line, appends it to a file and then keeps it in
 * the in-memory list. SdkArgs prepares the arguments: each setter stores a name with a value that
 * is already JSON text, and Json() only joins the pairs. Call and Event differ just in the kind
 * they pass to Add, which does both the writing and the keeping. The switch for file writing is
 * shared by all logs, while the entries and the warned flag belong to one log.
 */
#include "engine/platform/sdk/SdkCallLog.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/RollingLog.h"
#include "engine/platform/detail/UtcTimeText.h"

namespace engine {
namespace {

bool& WriteFiles() {
    static bool write = true;
    return write;
}

// Texts come from the game and from remote data: bad UTF-8 must never stop a line.
std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A float written through double would read 0.10000000149011612; its own shortest text is 0.1.
double FloatAsWritten(float f) {
    // The float's text is parsed back as a double, so the JSON writer, which prints doubles, ends
    // up with the same short digits. d starts as the plain widened value and keeps it if parsing
    // fails.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), f).ptr;
    double d = f;
    std::from_chars(text, end, d);
    return d;
}

}  // namespace

SdkArgs& SdkArgs::Text(std::string_view name, std::string_view value) {
    // Dump adds the quotes and escapes here, because Json() pastes values in as they are.
    m_items.emplace_back(std::string(name), Dump(nlohmann::ordered_json(std::string(value))));
    return *this;
}

SdkArgs& SdkArgs::Int(std::string_view name, std::int64_t value) {
    m_items.emplace_back(std::string(name), std::to_string(value));
    return *this;
}

SdkArgs& SdkArgs::Number(std::string_view name, double value) {
    // JSON has no NaN or infinity; the library writes null for them.
    m_items.emplace_back(std::string(name), Dump(nlohmann::ordered_json(value)));
    return *this;
}

SdkArgs& SdkArgs::Bool(std::string_view name, bool value) {
    m_items.emplace_back(std::string(name), value ? "true" : "false");
    return *this;
}

SdkArgs& SdkArgs::Null(std::string_view name) {
    m_items.emplace_back(std::string(name), "null");
    return *this;
}

SdkArgs& SdkArgs::Parameters(std::string_view name, const AnalyticsParameters& parameters) {
    // A repeated parameter name keeps its first position but takes the last value.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>)
                    object[p.name] = FloatAsWritten(v);
                else
                    object[p.name] = v;
            },
            p.value);
    }
    m_items.emplace_back(std::string(name), Dump(object));
    return *this;
}

std::string SdkArgs::Json() const {
    std::string text = "{";
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) text += ',';
        // Names are escaped here and values are not: the setters stored those as finished JSON,
        // and a second Dump would quote them again.
        text += Dump(nlohmann::ordered_json(m_items[i].first));
        text += ':';
        text += m_items[i].second;
    }
    return text + "}";
}

SdkCallLog::SdkCallLog(std::string name) : m_name(std::move(name)) {}

void SdkCallLog::Call(std::string_view method, const SdkArgs& args) {
    Add(SdkCall{SdkCall::Kind::Call, std::string(method), args.Json()});
}

void SdkCallLog::Event(std::string_view event, const SdkArgs& args) {
    Add(SdkCall{SdkCall::Kind::Event, std::string(event), args.Json()});
}

std::vector<SdkCall> SdkCallLog::Calls() const {
    std::vector<SdkCall> calls;
    for (const SdkCall& e : m_entries)
        if (e.kind == SdkCall::Kind::Call) calls.push_back(e);
    return calls;
}

std::vector<std::string> SdkCallLog::CallNames() const {
    std::vector<std::string> names;
    for (const SdkCall& e : m_entries)
        if (e.kind == SdkCall::Kind::Call) names.push_back(e.name);
    return names;
}

void SdkCallLog::Add(SdkCall entry) {
    if (WriteFiles()) {
        const std::string line = "{\"time\":\"" + detail::UtcTimeText() + "\",\"" +
                                 (entry.kind == SdkCall::Kind::Call ? "call" : "event") +
                                 "\":" + Dump(nlohmann::ordered_json(entry.name)) + ",\"args\":" + entry.args + "}\n";
        const IoStatus written =
            detail::AppendRollingLine(Application::dataFolder(), FileName(), RolledFileName(), line, kRollBytes);
        // Once: a full disk must not flood the log with every call.
        if (!written && !m_warned) {
            m_warned = true;
            Log::Warning("[SDK] " + FileName() + " not written: " + written.Error());
        }
    }
    // Last, since the line above is built from the entry that is moved away here. The entry is
    // kept even when file writing is off or has failed.
    Journal(m_entries, std::move(entry));
}

std::vector<std::string> SdkCallLog::EraseFiles() const {
    std::vector<std::string> erased;
    const DataFolder folder = Application::dataFolder();
    for (const std::string& name : {FileName(), RolledFileName()}) {
        // A missing file is passed over silently; the warning is for one that exists and cannot be
        // deleted.
        if (!folder.Exists(name)) continue;
        if (folder.Delete(name))
            erased.push_back(name);
        else
            Log::Warning("[SDK] " + name + " not erased");
    }
    return erased;
}

void SdkCallLog::SetWriteFiles(bool write) { WriteFiles() = write; }

std::vector<std::string> SdkCallLog::EraseAllFiles() {
    std::vector<std::string> erased;
    // A temporary log is made for each name just to reach EraseFiles; its constructor touches no
    // file.
    for (const char* name : {kMax, kGameAnalytics, kAdjust, kFacebook, kFirebase})
        for (std::string& file : SdkCallLog(name).EraseFiles()) erased.push_back(std::move(file));
    return erased;
}

}  // namespace engine
