#pragma once
// The engine's shared Random: one process-wide RandomGenerator behind static calls, as code
// above expects it. Draw counts per call are those of RandomGenerator (see there).
//
// It starts from seed 0 so that a run without a seed is still reproducible; the application
// seeds it from the clock at start-up, tests and replays with InitState or SetState.
// Main thread only, like everything above the engine.
#include "engine/math/RandomGenerator.h"

namespace engine {

class Random {
public:
    static void InitState(std::int32_t seed) { Generator().InitState(seed); }
    static RandomState state() { return Generator().state(); }
    static void SetState(const RandomState& state) { Generator().SetState(state); }

    static float value() { return Generator().value(); }
    static float Range(float minInclusive, float maxInclusive) { return Generator().Range(minInclusive, maxInclusive); }
    static int Range(int minInclusive, int maxExclusive) { return Generator().Range(minInclusive, maxExclusive); }
    static Vector2 insideUnitCircle() { return Generator().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Generator().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Generator().onUnitSphere(); }
    static Quaternion rotation() { return Generator().rotation(); }
    static Quaternion rotationUniform() { return Generator().rotationUniform(); }
    static Color ColorHSV() { return Generator().ColorHSV(); }
    static Color ColorHSV(float hueMin, float hueMax) { return Generator().ColorHSV(hueMin, hueMax); }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return Generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax) {
        return Generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax) {
        return Generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                    alphaMax);
    }

    // The shared generator itself (for code that takes a RandomGenerator&).
    static RandomGenerator& Generator();
};

}  // namespace engine
