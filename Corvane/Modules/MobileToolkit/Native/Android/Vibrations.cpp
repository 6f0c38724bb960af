#include "Corvane/Modules/MobileToolkit/Native/Android/Vibrations.h"

namespace Corvane::Android {

void Vibrations::Initialize(const engine::JavaObject&) {
    engine::JavaObject player = engine::JavaObject::PlayerClass();
    const engine::JavaObject activity = player.GetStaticObject("currentActivity");
    m_Vibrator = activity.CallObject("getSystemService", "vibrator");
    m_ContextObject = activity.CallObject("getApplicationContext");
    m_ContextClass = engine::JavaObject::Class("android.content.Context");
    m_VibratorService =
        m_ContextObject.CallObject("getSystemService", m_ContextClass.GetStaticString("VIBRATOR_SERVICE"));
    player.Reset();
}

bool Vibrations::HasVibration() { return m_VibratorService.CallBool("hasVibrator"); }

void Vibrations::VibrateShort() {
    if (HasVibration()) m_Vibrator.Call("vibrate", std::int64_t{33});
}

}  // namespace Corvane::Android
