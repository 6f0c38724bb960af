#pragma once
// What a desktop SDK fake was asked and what it answered, for tests and for a look after a run.
//
// Each fake owns one log. Every entry is kept in a list (the latest ones, engine/core/Journal.h)
// and written as one JSON line to the fake's own file in the persistent data folder, appended at
// once; past kRollBytes the file is renamed to NAME.1.jsonl and a new one is started:
//
//   {"time":"2026-12-28T01:02:03.456Z","call":"LoadInterstitial","args":{"adUnitId":"inter"}}
//   {"time":"2026-12-28T01:02:03.490Z","event":"OnInterstitialLoadedEvent","args":{"adUnitId":"inter"}}
//
// Arguments keep the order they were given in. Secrets never go in: a fake records that a key
// was set, not the key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

// An ordered argument list, kept as JSON texts per argument.
class SdkArgs {
public:
    SdkArgs& Text(std::string_view name, std::string_view value);
    SdkArgs& Int(std::string_view name, std::int64_t value);
    SdkArgs& Number(std::string_view name, double value);
    SdkArgs& Bool(std::string_view name, bool value);
    SdkArgs& Null(std::string_view name);
    // A nested object of typed parameters, in their order.
    SdkArgs& Parameters(std::string_view name, const AnalyticsParameters& parameters);

    // The JSON object text: {"a":1,"b":"x"}.
    std::string Json() const;

private:
    std::vector<std::pair<std::string, std::string>> m_items;
};

struct SdkCall {
    enum class Kind : std::uint8_t { Call, Event };
    Kind kind = Kind::Call;
    std::string name;
    std::string args;  // the JSON object text of SdkArgs
    friend bool operator==(const SdkCall&, const SdkCall&) = default;
};

class SdkCallLog {
public:
    static constexpr std::size_t kRollBytes = 1 << 20;

    // Writes to NAME.jsonl in the data folder (NAME is a plain file name chosen by the fake).
    explicit SdkCallLog(std::string name);

    void Call(std::string_view method, const SdkArgs& args = {});
    void Event(std::string_view event, const SdkArgs& args = {});

    const std::vector<SdkCall>& Entries() const { return m_entries; }
    // The calls only (not the answers), in order.
    std::vector<SdkCall> Calls() const;
    // Names of the calls only, in order.
    std::vector<std::string> CallNames() const;
    void Clear() { m_entries.clear(); }

    std::string FileName() const { return m_name + ".jsonl"; }
    std::string RolledFileName() const { return m_name + ".1.jsonl"; }
    // Deletes the file and its rolled copy; gives the names removed.
    std::vector<std::string> EraseFiles() const;

    // The files are written unless switched off (benchmarks); for every fake at once.
    static void SetWriteFiles(bool write);
    // Deletes the files of every desktop SDK fake (also those of an earlier run whose fake has
    // not been made in this one); gives the names removed.
    static std::vector<std::string> EraseAllFiles();

    // The log names of the fakes.
    static constexpr const char* kMax = "applovin-max";
    static constexpr const char* kGameAnalytics = "gameanalytics";
    static constexpr const char* kAdjust = "adjust";
    static constexpr const char* kFacebook = "facebook";
    static constexpr const char* kFirebase = "firebase";

private:
    void Add(SdkCall entry);

    std::string m_name;
    std::vector<SdkCall> m_entries;
    bool m_warned = false;
};

}  // namespace engine
