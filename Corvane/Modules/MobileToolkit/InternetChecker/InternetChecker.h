#pragma once
// Tells the services whether the device has a good connection. Start-up makes it on the
// "InternetChecker" object and waits for its first test; the ad settings choose the low-quality
// placement on a poor link.
//
// A test is one web request to the analytics settings' probe address (a public DNS service):
// any HTTP answer within PING_TIMEOUT of unscaled time is a good connection; an error, no answer,
// or an answer after that is a poor one (a late answer is dropped). Tests repeat
// TIME_BETWEEN_PINGS of real time after the previous one ends. A device that reports no internet
// at start is poor at once and not probed again in that launch; without a probe address every
// test is poor. No frame waits for a request.
//
// Without a checker the connection counts as good and as not tested.
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class InternetChecker : public ProtectedSingletonComponent<InternetChecker> {
public:
    static constexpr const char* ANALYTICS_FIRST_CONNECTION_EVENT = "first_connection_group";
    static constexpr const char* ANALYTICS_CONNECTION_EVENT = "connection_group";
    static constexpr const char* ANALYTICSPARAMETER_CONNECTION_QUALITY = "high_quality";
    static constexpr float PING_TIMEOUT = 2.0f;
    static constexpr float TIME_BETWEEN_PINGS = 120.0f;
    // The preference: whether a launch of this installation ever completed a test.
    static constexpr const char* FIRST_CONNECTION_TEST_KEY = "InternetChecker_FirstConnectionTest";

    // Whether the first test of this launch has completed (false without a checker).
    static bool HasTestedConnection();
    // The last test's answer; true while none has completed, and without a checker.
    static bool HasHQConnection();
    // The connection events: "first_connection_group" on the first launch that completed a
    // test, then "connection_group", each with "high_quality"; nothing before a test completed.
    static void SendAnalytics();
    // The player asked to be forgotten: the stored flag goes back to false. Gives its key.
    static std::vector<std::string> ForgetStoredValues();

    void Start() override;

    // Requests started in this launch.
    int ProbesStarted() const { return m_probesStarted; }

private:
    engine::Routine PingRoutine(std::string address);
    void CompleteTest(bool available);

    std::optional<bool> m_hasHQConnection;
    bool m_firstTestDone = false;
    bool m_isFirstConnection = false;
    int m_probesStarted = 0;
};

}  // namespace Corvane
