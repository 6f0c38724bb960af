/*
 * Vibrates the device through Android's system service, taken from the current activity instead of
 * the plug-in's instance, so Initialize ignores its argument.
 */
#include "Corvane/Modules/MobileToolkit/Native/Android/Vibrations.h"

namespace Corvane::Android {

void Vibrations::Initialize(const engine::JavaObject&) {
    engine::JavaObject player = engine::JavaObject::PlayerClass();
    const engine::JavaObject activity = player.GetStaticObject("currentActivity");
    m_vibrator = activity.CallObject("getSystemService", "vibrator");
    m_contextObject = activity.CallObject("getApplicationContext");
    m_contextClass = engine::JavaObject::Class("android.content.Context");
    m_vibratorService =
        m_contextObject.CallObject("getSystemService", m_contextClass.GetStaticString("VIBRATOR_SERVICE"));
    player.Reset();
}

bool Vibrations::HasVibration() { return m_vibratorService.CallBool("hasVibrator"); }

void Vibrations::VibrateShort() {
    // The 64-bit type matters: Android's vibrate takes its duration as a Java long, in
    // milliseconds.
    if (HasVibration()) m_vibrator.Call("vibrate", std::int64_t{33});
}

}  // namespace Corvane::Android
