#pragma once
// A small, fast, seedable pseudo-random generator (xorshift128) and the engine's draws on it.
//
// Every call takes a fixed number of 32-bit draws, so a recorded seed replays exactly:
//   NextUInt, value, Range(float), Range(int)                 1 draw
//   insideUnitCircle, onUnitSphere                            2 draws
//   insideUnitSphere, rotation, rotationUniform               3 draws
//   ColorHSV (every overload)                                 4 draws (h, s, v, alpha)
// Range(int min, int max) gives min <= r < max (r == min when min == max; for min > max,
// max < r <= min). Range(float min, float max) and value include both ends.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The whole generator state, for save and restore.
struct RandomState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend constexpr bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
public:
    explicit RandomGenerator(std::int32_t seed = 0) { InitState(seed); }

    void InitState(std::int32_t seed);
    RandomState state() const { return m_state; }
    // An all-zero state would stick at zero forever; it is replaced by the state of seed 0.
    void SetState(const RandomState& state);

    std::uint32_t NextUInt();
    float value();
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }
    Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    Color ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                   float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
    }
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin, float valueMax,
                   float alphaMin, float alphaMax);

private:
    RandomState m_state;
};

}  // namespace engine
