#pragma once
// The analytics side of the app-platform SDK: events with typed parameters (integer, floating,
// text) and the collection switch.
//
// There is no such SDK here: FirebaseAnalyticsSdk() is the current world's FakeFirebaseAnalytics,
// which records every call (SdkCallLog "firebase").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/sdk/SdkCallLog.h"

namespace engine {

class World;

struct FirebaseParameter {
    using Value = std::variant<std::int64_t, double, std::string>;
    std::string name;
    Value value;
    friend bool operator==(const FirebaseParameter&, const FirebaseParameter&) = default;
};

class IFirebaseAnalyticsSdk {
public:
    virtual ~IFirebaseAnalyticsSdk() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

// The SDK of this platform: the current world's fake.
IFirebaseAnalyticsSdk& FirebaseAnalyticsSdk();

class FakeFirebaseAnalytics final : public IFirebaseAnalyticsSdk {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<FirebaseParameter> parameters;
        friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
    };

    explicit FakeFirebaseAnalytics(World& world);
    static FakeFirebaseAnalytics& Current();

    const SdkCallLog& Log() const { return m_log; }
    SdkCallLog& Log() { return m_log; }
    const std::vector<LoggedEvent>& Events() const { return m_events; }
    std::optional<bool> CollectionEnabled() const { return m_collection; }

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

private:
    SdkCallLog m_log{SdkCallLog::kFirebase};
    std::vector<LoggedEvent> m_events;
    std::optional<bool> m_collection;
};

}  // namespace engine
