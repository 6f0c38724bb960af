/*
 * Records haptic calls instead of driving a device. Each public call builds a HapticCall and
 * passes it to Record, which keeps it in memory and, unless switched off, appends it as one JSON
 * line to haptics.jsonl in the application's data folder. The state belongs to this module, so
 * Application::Configure does not reset it, but it does decide which folder later lines go to.
 */
#include "engine/platform/Haptics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

struct State {
    bool supported = true;
    bool writeLog = true;
    // Stays set for the rest of the process, even if a later write succeeds.
    bool warned = false;
    std::vector<HapticCall> calls;
};

State& TheState() {
    static State state;
    return state;
}

const char* KindName(HapticCall::Kind kind) {
    switch (kind) {
        case HapticCall::Kind::OneShot: return "oneShot";
        case HapticCall::Kind::Vibrate: return "vibrate";
        case HapticCall::Kind::StartContinuous: return "startContinuous";
        case HapticCall::Kind::StopContinuous: return "stopContinuous";
    }
    return "unknown";
}

// The call is kept in memory before the log is tried, so Calls has it even when writing is off or
// fails.
void Record(const HapticCall& call) {
    State& s = TheState();
    Journal(s.calls, call);  // a game calls for haptics all session long: only the latest are kept
    if (!s.writeLog) return;
    const IoStatus written = Application::dataFolder().AppendText("haptics.jsonl", Haptics::JsonLine(call) + "\n");
    if (!written && !s.warned) {
        // Once: a full disk must not flood the log on every button press.
        s.warned = true;
        Log::Warning("[Haptics] haptics.jsonl not written: " + written.Error());
    }
}

}  // namespace

// These names become the "type" value in the log, so changing one changes what readers of
// haptics.jsonl see.
const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::RigidImpact: return "RigidImpact";
        case HapticType::SoftImpact: return "SoftImpact";
        case HapticType::None: return "None";
    }
    return "Unknown";
}

bool Haptics::supported() { return TheState().supported; }
void Haptics::SetSupported(bool supported) { TheState().supported = supported; }

void Haptics::OneShot(HapticType type) { Record({HapticCall::Kind::OneShot, type}); }
// The members left out take their defaults from HapticCall.
void Haptics::Vibrate() { Record({HapticCall::Kind::Vibrate}); }
void Haptics::StartContinuous(float intensity, float sharpness, float duration) {
    Record({HapticCall::Kind::StartContinuous, HapticType::None, intensity, sharpness, duration});
}
void Haptics::StopContinuous() { Record({HapticCall::Kind::StopContinuous}); }

const std::vector<HapticCall>& Haptics::Calls() { return TheState().calls; }
// Empties only the list in memory; lines already in haptics.jsonl stay.
void Haptics::ClearCalls() { TheState().calls.clear(); }
void Haptics::SetWriteLog(bool write) { TheState().writeLog = write; }

// Writes only the fields that matter for the kind: a Success one-shot gives
// {"sdk":"Haptics","call":"oneShot","type":"Success"}, and a vibrate call ends after "call".
std::string Haptics::JsonLine(const HapticCall& call) {
    // The ordered type keeps the keys in the order of insertion, where the plain json type would
    // sort them.
    nlohmann::ordered_json j;
    j["sdk"] = "Haptics";
    j["call"] = KindName(call.kind);
    if (call.kind == HapticCall::Kind::OneShot) j["type"] = HapticTypeName(call.type);
    if (call.kind == HapticCall::Kind::StartContinuous) {
        // The floats are stored as doubles, so 0.5 prints as 0.5, but 0.1f shows its rounding as
        // 0.10000000149011612.
        j["intensity"] = call.intensity;
        j["sharpness"] = call.sharpness;
        j["duration"] = call.duration;
    }
    return j.dump();
}

}  // namespace engine
