#pragma once
// The device's haptics: one-shot haptics by kind, plain vibration and one continuous haptic.
//
// On desktop there is no vibrator: each call is recorded (tests read `Calls()`, the latest
// calls as a journal of engine/core/Journal.h, so a long session does not grow) and written as
// one JSON line to haptics.jsonl in the persistent data folder, so a run can be checked
// afterwards. Whether the "device" supports haptics can be set (on by default); it only changes
// what `supported()` answers, callers choose the plain vibration themselves.
//
//   if (Haptics::supported()) Haptics::OneShot(HapticType::LightImpact);
//   else Haptics::Vibrate();
//   Haptics::StartContinuous(0.5f, 0.2f, 10.0f);   // recorded once, with its duration
//   Haptics::StopContinuous();
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Kinds of one-shot haptic.
enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9
};

// "LightImpact", ...; "Unknown" for a value outside the enumeration.
const char* HapticTypeName(HapticType type);

struct HapticCall {
    enum class Kind : std::uint8_t { OneShot, Vibrate, StartContinuous, StopContinuous };
    Kind kind = Kind::OneShot;
    HapticType type = HapticType::None;  // one-shots only
    float intensity = 0.0f;              // continuous starts only
    float sharpness = 0.0f;
    float duration = 0.0f;
    friend bool operator==(const HapticCall&, const HapticCall&) = default;
};

class Haptics {
public:
    static bool supported();
    static void SetSupported(bool supported);

    static void OneShot(HapticType type);
    static void Vibrate();
    // The device runs it on its own for `duration` seconds unless stopped.
    static void StartContinuous(float intensity, float sharpness, float duration);
    static void StopContinuous();

    // The latest calls, in order (since the last ClearCalls).
    static const std::vector<HapticCall>& Calls();
    static void ClearCalls();
    // The JSON line written for a call, without the newline.
    static std::string JsonLine(const HapticCall& call);
    // haptics.jsonl is written unless switched off (benchmarks).
    static void SetWriteLog(bool write);
};

}  // namespace engine
