#pragma once
// Feeds the game analytics SDK's remote configuration into the remote settings, once: at the
// SDK's first remote-configs event, the A/B test (when there is one) is logged as
// "ABTest:<test id>:<variant id>" to every analytics platform, and the value of every declared
// remote variable the SDK has goes to RemoteSettings::UpdateConfig.
//
// An SDK that answers from its cache may raise the event before the remote settings exist:
// no variable is declared then, so the handling waits for RemoteSettings::OnInitialize.
//
// On desktop the SDK's server is the remote settings' own fetch: a fetched document becomes
// the fake SDK's configuration and raises its event.
namespace Corvane {

class GameAnalyticsRemote {
public:
    static void Initialize();
    // Whether the configuration has been handed over.
    static bool Delivered();
    // Back to a process that has not started (tests).
    static void Reset();

private:
    static void RemoteConfigsUpdated();
    static void Deliver();
};

}  // namespace Corvane
