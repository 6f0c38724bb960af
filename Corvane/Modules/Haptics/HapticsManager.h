#pragma once
// The framework's haptics front: an on/off switch (on with every new instance, kept in memory
// only; whoever owns the player's setting sets it) and one-shot haptics that fall back to a
// plain vibration on devices without haptics.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/platform/Haptics.h"

namespace Corvane {

using HapticType = engine::HapticType;

class HapticsManager : public SingletonComponent<HapticsManager> {
public:
    bool m_PrintDebugInfo = false;

    // The scene's switch; false, and writes ignored, without a manager in the scene.
    static bool HapticsEnabled();
    static void SetHapticsEnabled(bool enabled);

    // Nothing while switched off.
    static void Haptics(HapticType vibrationType = HapticType::LightImpact);

    void VisitFields(engine::FieldVisitor& v) { v("m_PrintDebugInfo", m_PrintDebugInfo); }

private:
    bool m_hapticsEnabled = true;
};

}  // namespace Corvane
