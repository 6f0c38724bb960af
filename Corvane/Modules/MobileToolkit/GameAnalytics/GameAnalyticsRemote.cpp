/*
 * Passes the SDK's remote configuration on to the remote settings once per process. The first
 * update event ends its own subscription, then delivers at once or waits for the settings to be
 * initialized. The subscriptions and the delivered flag live in one static state that Reset
 * clears.
 */
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsRemote.h"

#include <string>

#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "engine/core/Event.h"

namespace Corvane {
namespace {

struct State {
    engine::Subscription updated;
    engine::Subscription settingsReady;
    bool delivered = false;
};

// Built on first use, so it does not depend on the order in which static objects are constructed.
State& S() {
    static State state;
    return state;
}

}  // namespace

void GameAnalyticsRemote::Initialize() {
    S().updated = GameAnalytics::OnRemoteConfigsUpdated().Subscribe([] { RemoteConfigsUpdated(); });
    RemoteSettings::SetFetchedConfigReceiver(
        [](const RemoteSettings::Values& values) { engine::FakeGameAnalytics::Current().AnswerRemoteConfigs(values); });
}

bool GameAnalyticsRemote::Delivered() { return S().delivered; }

void GameAnalyticsRemote::Reset() {
    S().updated.Reset();
    S().settingsReady.Reset();
    S().delivered = false;
    RemoteSettings::SetFetchedConfigReceiver({});
}

void GameAnalyticsRemote::RemoteConfigsUpdated() {
    // Once: later notifications would change values the game already read.
    S().updated.Reset();
    if (RemoteSettings::Initialized()) {
        Deliver();
        return;
    }
    // Reading earlier would find no declared keys and lose the values, as the SDK's event is no
    // longer listened to.
    S().settingsReady = RemoteSettings::OnInitialize.Subscribe([] {
        S().settingsReady.Reset();
        Deliver();
    });
}

void GameAnalyticsRemote::Deliver() {
    S().delivered = true;
    const std::string testID = GameAnalytics::GetABTestingId();
    if (!testID.empty()) CvxAnalytics::LogEvent("ABTest:" + testID + ":" + GameAnalytics::GetABTestingVariantId());
    RemoteSettings::Values values;
    // A key the SDK has no value for is left out of the list, not sent as empty text. The update
    // is made even when the list ends up empty.
    for (const std::string& key : RemoteSettings::GetVariableKeys())
        if (std::optional<std::string> value = GameAnalytics::GetRemoteConfigsValueAsString(key))
            values.emplace_back(key, *value);
    RemoteSettings::UpdateConfig(values);
}

}  // namespace Corvane
