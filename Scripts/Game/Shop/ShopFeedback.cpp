/*
 * Plays shop sounds at the shared button pitch and passes haptics to the vibration manager,
 * dropping them when there is no manager.
 */
#include "Scripts/Game/Shop/ShopFeedback.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"

namespace ShopFeedback {

void Sound(AudioEvents sound) { Corvane::AudioManager::Play(sound, false, kButtonPitch); }

void Haptic(HapticType type) {
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(type);
}

void Button(HapticType type) {
    Haptic(type);
    Sound(AudioEvents::Button_Open);
}

}  // namespace ShopFeedback
