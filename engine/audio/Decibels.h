#pragma once
// Mixer levels are in decibels: 0 dB is unity gain, -80 dB and below is silence.
namespace engine {

inline constexpr float kSilentDecibels = -80.0f;

// 10^(dB / 20); 0 at or below -80 dB (and for NaN).
float DecibelsToGain(float decibels);
// 20 * log10(gain), never below -80 dB (gain <= 0 gives -80).
float GainToDecibels(float gain);

}  // namespace engine
