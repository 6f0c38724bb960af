#pragma once
// The remote variables: declared with their defaults in the analytics settings, overridden once
// by the remote configuration until start-up closes the window (Timeout, 0.5 s after the
// loading bar is full), so that values never change during play. Game code reads them by key.
//
//   int minLevel = RemoteSettings::GetInt("interstitial_min_level");
//
// When the settings name a RemoteSettingsAddress, Initialize fetches a JSON object of key to
// value from it (values that are not texts count as their JSON text) and applies it as the
// remote configuration; an HTTP error, a document that is not such an object, or no answer
// before Timeout keeps the defaults with a "[RemoteSettings] " warning.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteVariable.h"
#include "engine/core/Event.h"

namespace Corvane {

class RemoteSettings {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    static inline engine::Event<> OnInitialize;

    // Every declared variable at its default (the first declaration of a repeated key, with a
    // warning), then an update that came earlier, then the fetch when an address is set.
    static void Initialize();
    static bool Initialized();
    static std::vector<std::string> GetVariableKeys();
    // Remote values that arrive from now on are ignored; a fetch still running is abandoned.
    static void Timeout();
    static bool TimeoutAsked();
    // The remote configuration's values: each declared variable takes its value, or keeps its
    // current one with a warning when the key is not there. Before Initialize the values are
    // kept and applied after the defaults.
    static void UpdateConfig(const Values& values);
    // Whether the remote document is still awaited.
    static bool FetchPending();
    // Where a fetched document's values go: UpdateConfig unless a provider stands behind the
    // fetch (the desktop analytics SDK, whose own handler then updates the config). Empty: back
    // to UpdateConfig.
    static void SetFetchedConfigReceiver(std::function<void(const Values&)> receiver);

    // The typed reads: a key that is not declared, one declared with another type, or a value
    // that does not convert logs "[GameAnalyticsRemote] Error while accessing variable ..." and
    // gives none, 0, 0, 0 or false.
    static std::optional<std::string> GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static double GetDouble(std::string_view key);
    static bool GetBool(std::string_view key);

    // Back to a process that has not started (tests).
    static void Reset();
};

}  // namespace Corvane
