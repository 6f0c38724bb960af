/*
 * Keeps the declared remote variables as text in one process-wide State and gives them out by key
 * and type. Initialize fills the registry from the analytics settings, applies values that came
 * early, raises OnInitialize and then may start a fetch, which is polled in the world's update
 * phase. Fetched values go to the receiver if one is set, else to UpdateConfig, which lets Apply
 * overwrite the current values until Timeout shuts it. The getters go through Checked, so an
 * unknown key or a wrong type logs an error and yields an empty result.
 */
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/StringExtensions.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/assets/EnumNames.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/World.h"

namespace Corvane {
namespace {

struct State {
    std::vector<RemoteVariable> variables;  // in declaration order
    bool initialized = false;
    // Stays set through a later Initialize; only Reset clears it.
    bool timeoutAsked = false;
    // Holds just the latest update made before Initialize; a newer one replaces it.
    std::optional<RemoteSettings::Values> early;
    engine::WebRequest fetch;
    engine::Subscription fetchPoll;
    std::function<void(const RemoteSettings::Values&)> receiver;
};

State& S() {
    static State state;
    return state;
}

// Keys match exactly, case included. The pointer goes into the vector, so it holds only until
// Initialize or Reset changes the registry.
RemoteVariable* Find(std::string_view key) {
    for (RemoteVariable& v : S().variables)
        if (v.Key == key) return &v;
    return nullptr;
}

std::string TypeName(RemoteVariableType type) {
    for (const engine::EnumName& n : EnumNames(type))
        if (n.value == static_cast<std::int64_t>(type)) return std::string(n.name);
    return std::to_string(static_cast<int>(type));
}

// Walks the declared variables, not the values: a remote key that is not declared is dropped
// without a log, and of two pairs with the same key the first one wins.
void Apply(const RemoteSettings::Values& values) {
    for (RemoteVariable& variable : S().variables) {
        const auto it =
            std::find_if(values.begin(), values.end(), [&](const auto& kv) { return kv.first == variable.Key; });
        if (it != values.end()) {
            variable.UpdateCurrentValue(it->second);
        } else {
            Debug::LogWarning("[RemoteSettings] Variable with key " + variable.Key +
                              " has been defined in Kiln but not found in Remote Config. Settings to default value " +
                              variable.CurrentValue());
        }
    }
}

// Putting an empty request in place is what ends the pending state, since FetchPending and Timeout
// both go by valid().
void EndFetch() {
    S().fetchPoll.Reset();
    S().fetch = engine::WebRequest();
}

void OnFetched(const engine::WebRequest& request) {
    const std::string address = request.url();
    if (request.result() != engine::WebRequest::Result::Success) {
        const std::string why =
            request.responseCode() > 0 ? "HTTP " + std::to_string(request.responseCode()) : request.error();
        Debug::LogWarning("[RemoteSettings] Remote settings not fetched from " + address + " (" + why +
                          "): the defaults hold");
        return;
    }
    // With exceptions off, broken JSON gives a discarded value, which is_object() refuses just
    // like an array or a number.
    const nlohmann::json document = nlohmann::json::parse(request.text(), nullptr, false);
    if (!document.is_object()) {
        Debug::LogWarning("[RemoteSettings] The remote settings from " + address +
                          " are not a JSON object: the defaults hold");
        return;
    }
    RemoteSettings::Values values;
    // A text loses its quotes and other values keep their JSON form: {"a": "x", "b": 5, "c": true}
    // gives x, 5 and true.
    for (const auto& [key, value] : document.items())
        values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    // The receiver is looked up when the answer arrives, so one set while the fetch runs still
    // gets the values.
    if (S().receiver)
        S().receiver(values);
    else
        RemoteSettings::UpdateConfig(values);
}

void StartFetch(const std::string& address) {
    engine::World* world = engine::World::TryCurrent();
    // With no world there is no update phase to poll from, so no request is sent.
    if (!world) return;
    S().fetch = engine::WebRequests::Get(address);
    S().fetchPoll = world->phases().Add(engine::FramePhase::Update, [] {
        if (!S().fetch.isDone()) return;
        // The request is copied first because EndFetch replaces it. The state is cleared before
        // OnFetched, so the fetch no longer counts as pending while the receiver runs.
        const engine::WebRequest done = S().fetch;
        EndFetch();
        OnFetched(done);
    });
}

// The variable of that key and type, or the error text.
const RemoteVariable* Checked(std::string_view key, RemoteVariableType asked) {
    const RemoteVariable* variable = Find(key);
    std::string error;
    if (!variable)
        error = "Unknown variable " + std::string(key);
    else if (variable->VariableType != asked)
        error = "Incorrect type " + TypeName(asked) + ". Expected " + TypeName(variable->VariableType);
    if (error.empty()) return variable;
    Debug::LogError("[GameAnalyticsRemote] Error while accessing variable " + std::string(key) + ": " + error);
    return nullptr;
}

void ConversionError(const RemoteVariable& variable) {
    Debug::LogError("[GameAnalyticsRemote] Error while accessing variable " + variable.Key + ": " + "Cannot read \"" +
                    variable.CurrentValue() + "\" as " + TypeName(variable.VariableType));
}

// Converts the whole text or nothing. from_chars takes neither leading blanks nor a plus sign, so
// both are cut first: " +12 " becomes "12" and gives 12. For an int, "3.5" stops at the point and
// "99999999999" is out of range; both log the error and give 0.
template <class T> T Number(std::string_view key, RemoteVariableType type) {
    const RemoteVariable* variable = Checked(key, type);
    if (!variable) return T{};
    std::string_view text = variable->CurrentValue();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        ConversionError(*variable);
        return T{};
    }
    return value;
}

}  // namespace

void RemoteSettings::Initialize() {
    State& s = S();
    s.variables.clear();
    EndFetch();
    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    if (settings) {
        for (const RemoteVariable& declared : settings->RemoteSettings) {
            if (Find(declared.Key)) {
                Debug::LogWarning("[RemoteSettings] Variable with key " + declared.Key +
                                  " is declared more than once: the first declaration is kept");
                continue;
            }
            RemoteVariable variable = declared;
            // The current value is not among the visited fields, so a declaration has to be given
            // its default here. Working on a copy leaves the settings asset untouched.
            variable.UpdateCurrentValue(variable.DefaultValue);
            s.variables.push_back(std::move(variable));
        }
    }
    s.initialized = true;
    // A provider that answered before the registry existed still gets its values in.
    if (s.early) {
        // Moved out and reset before use, so a second Initialize does not apply the same early
        // values again.
        const Values early = std::move(*s.early);
        s.early.reset();
        Apply(early);
    }
    // Listeners run after the early values are in and before the fetch starts, so a Timeout called
    // from one of them keeps the fetch from starting.
    OnInitialize.Invoke();
    if (settings && !settings->RemoteSettingsAddress.empty() && !s.timeoutAsked)
        StartFetch(settings->RemoteSettingsAddress);
}

bool RemoteSettings::Initialized() { return S().initialized; }

std::vector<std::string> RemoteSettings::GetVariableKeys() {
    std::vector<std::string> keys;
    for (const RemoteVariable& v : S().variables) keys.push_back(v.Key);
    return keys;
}

void RemoteSettings::Timeout() {
    State& s = S();
    s.timeoutAsked = true;
    if (s.fetch.valid()) {
        s.fetch.Abort();
        EndFetch();
        Debug::LogWarning("[RemoteSettings] The remote settings did not arrive in time: the defaults hold");
    }
}

bool RemoteSettings::TimeoutAsked() { return S().timeoutAsked; }

void RemoteSettings::UpdateConfig(const Values& values) {
    State& s = S();
    // The timeout is tested first, so late values are not stored as early ones either.
    if (s.timeoutAsked) {
        Debug::LogWarning("[RemoteSettings] Trying to update config after timeout. Ignoring values.");
        return;
    }
    if (!s.initialized) {
        s.early = values;
        return;
    }
    Apply(values);
}

bool RemoteSettings::FetchPending() { return S().fetch.valid(); }

void RemoteSettings::SetFetchedConfigReceiver(std::function<void(const Values&)> receiver) {
    S().receiver = std::move(receiver);
}

std::optional<std::string> RemoteSettings::GetString(std::string_view key) {
    const RemoteVariable* variable = Checked(key, RemoteVariableType::String);
    if (!variable) return std::nullopt;
    return variable->CurrentValue();
}

int RemoteSettings::GetInt(std::string_view key) { return Number<int>(key, RemoteVariableType::Int); }
float RemoteSettings::GetFloat(std::string_view key) { return Number<float>(key, RemoteVariableType::Float); }
double RemoteSettings::GetDouble(std::string_view key) { return Number<double>(key, RemoteVariableType::Double); }

bool RemoteSettings::GetBool(std::string_view key) {
    const RemoteVariable* variable = Checked(key, RemoteVariableType::Bool);
    return variable && StringExtensions::ToBool(variable->CurrentValue());
}

// OnInitialize lies outside State, so its listeners stay.
void RemoteSettings::Reset() {
    EndFetch();
    S() = State{};
}

}  // namespace Corvane
