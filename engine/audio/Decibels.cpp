/*
 * Converts between decibels and linear gain, with -80 dB as the floor both ways.
 */
#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

float GainToDecibels(float gain) {
    // Written as a negated test so that NaN also gives -80 dB.
    if (!(gain > 0.0f)) return kSilentDecibels;
    const float db = static_cast<float>(20.0 * std::log10(static_cast<double>(gain)));
    return db < kSilentDecibels ? kSilentDecibels : db;
}

}  // namespace engine
