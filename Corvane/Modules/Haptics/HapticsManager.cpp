/*
 * Static calls find the scene's manager, check its switch, and only then reach the device, so
 * callers need no checks of their own.
 */
#include "Corvane/Modules/Haptics/HapticsManager.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

bool HapticsManager::HapticsEnabled() {
    const HapticsManager* manager = Instance();
    return manager && manager->m_hapticsEnabled;
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    if (HapticsManager* manager = Instance()) manager->m_hapticsEnabled = enabled;
}

void HapticsManager::Haptics(HapticType vibrationType) {
    HapticsManager* manager = Instance();
    if (!manager || !manager->m_hapticsEnabled) return;
    // The fallback drops vibrationType: whatever was asked for, a device without haptics gets the
    // same call.
    if (engine::Haptics::supported()) {
        if (manager->m_PrintDebugInfo) DEBUG_LOG_CAT("[Haptics] ", engine::HapticTypeName(vibrationType));
        engine::Haptics::OneShot(vibrationType);
    } else {
        if (manager->m_PrintDebugInfo) DEBUG_LOG("[Haptics] Vibrate");
        engine::Haptics::Vibrate();
    }
}

}  // namespace Corvane
