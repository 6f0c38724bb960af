#pragma once
// The shop's button feedback: the open sound at half pitch and a haptic of the given kind.
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Vibration/HapticType.h"

namespace ShopFeedback {

inline constexpr float kButtonPitch = 0.5f;

void Sound(AudioEvents sound);
void Haptic(HapticType type);
// Haptic then Button_Open, as every shop button gives.
void Button(HapticType type);

}  // namespace ShopFeedback
