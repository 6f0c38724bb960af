/*
 * Probes the connection in a repeating routine and keeps the latest verdict for the static
 * queries. Start either records a poor result at once or launches the routine, and both ways end
 * in CompleteTest, which also settles whether this is the installation's first tested launch. That
 * last fact is kept in a stored flag, reached through a static field that outlives the component.
 */
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"

#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsFields.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/Time.h"

namespace Corvane {
namespace {

std::optional<BoolPlayerPrefsField>& FirstConnectionTestSlot() {
    static std::optional<BoolPlayerPrefsField> field;
    return field;
}

// A new field reads the store as it is now (a fresh one stores the default).
BoolPlayerPrefsField& LoadFirstConnectionTest() {
    // Replaces the field in place, so a reference obtained earlier should not be kept across this
    // call.
    auto& slot = FirstConnectionTestSlot();
    slot.emplace(InternetChecker::FIRST_CONNECTION_TEST_KEY, false);
    return *slot;
}

BoolPlayerPrefsField& FirstConnectionTest() {
    auto& slot = FirstConnectionTestSlot();
    return slot ? *slot : LoadFirstConnectionTest();
}

}  // namespace

bool InternetChecker::HasTestedConnection() {
    const InternetChecker* checker = _Instance();
    return checker && checker->m_firstTestDone;
}

bool InternetChecker::HasHQConnection() {
    const InternetChecker* checker = _Instance();
    // No verdict yet counts as good, so callers that need a measured answer must also ask
    // HasTestedConnection.
    return !checker || checker->m_hasHQConnection.value_or(true);
}

void InternetChecker::SendAnalytics() {
    const InternetChecker* checker = _Instance();
    if (!checker || !checker->m_hasHQConnection) return;
    const AnalyticsData data{{ANALYTICSPARAMETER_CONNECTION_QUALITY, *checker->m_hasHQConnection}};
    if (checker->m_isFirstConnection) CvxAnalytics::LogEvent(ANALYTICS_FIRST_CONNECTION_EVENT, data);
    CvxAnalytics::LogEvent(ANALYTICS_CONNECTION_EVENT, data);
}

// Only the stored flag changes. A launch that has already completed its first test does not set it
// again, so the next launch counts as the first.
std::vector<std::string> InternetChecker::ForgetStoredValues() {
    BoolPlayerPrefsField& flag = LoadFirstConnectionTest();
    flag.SetValue(false);
    flag.Save(true);
    return {FIRST_CONNECTION_TEST_KEY};
}

void InternetChecker::Start() {
    LoadFirstConnectionTest();
    if (engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable) {
        CompleteTest(false);
        return;
    }
    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    StartCoroutine(PingRoutine(settings ? settings->InternetProbeAddress : std::string()));
}

engine::Routine InternetChecker::PingRoutine(std::string address) {
    for (;;) {
        engine::WebRequestOptions options;
        // Only the answer's arrival counts, and never later than the test's own time-out.
        options.timeoutSeconds = 10.0;
        options.maxBytes = 64 * 1024;
        engine::WebRequest probe = engine::WebRequests::Get(address, options);
        ++m_probesStarted;
        std::optional<bool> result;
        float clock = 0.0f;
        while (!result && clock < PING_TIMEOUT) {
            if (probe.isDone()) {
                // A protocol error is still an HTTP answer, for example a 404, and so proves that
                // the link works.
                result = probe.result() == engine::WebRequest::Result::Success ||
                         probe.result() == engine::WebRequest::Result::ProtocolError;
            } else {
                // Unscaled time keeps the wait running while the game is paused. With frames of
                // 0.5 s the clock reaches 2.0 after four frames and the loop ends without another
                // look at the probe.
                clock += engine::Time::unscaledDeltaTime();
                co_await engine::NextFrame{};
            }
        }
        probe.Abort();  // a late answer is not waited for
        CompleteTest(result.value_or(false));
        co_await engine::WaitForSecondsRealtime{TIME_BETWEEN_PINGS};
    }
}

void InternetChecker::CompleteTest(bool available) {
    // Runs once per launch, whether the result is good or poor. The flag is read before it is set,
    // so m_isFirstConnection becomes true only when no earlier launch had stored it, and it then
    // stays true for the whole launch.
    if (!m_firstTestDone) {
        BoolPlayerPrefsField& flag = FirstConnectionTest();
        if (!flag.GetValue()) {
            flag.SetValue(true);
            flag.Save(true);
            m_isFirstConnection = true;
        }
        m_firstTestDone = true;
    }
    m_hasHQConnection = available;
}

}  // namespace Corvane
