#include "engine/math/RandomGenerator.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;
}

void RandomGenerator::InitState(std::int32_t seed) {
    // Spread the seed over the four words with the Mersenne-twister initialisation multiplier,
    // so nearby seeds start far apart. No word sequence from this is all zero.
    m_state.s0 = static_cast<std::uint32_t>(seed);
    m_state.s1 = m_state.s0 * 1812433253u + 1u;
    m_state.s2 = m_state.s1 * 1812433253u + 1u;
    m_state.s3 = m_state.s2 * 1812433253u + 1u;
}

void RandomGenerator::SetState(const RandomState& state) {
    if (state == RandomState{}) {
        InitState(0);
        return;
    }
    m_state = state;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = m_state.s0 ^ (m_state.s0 << 11);
    m_state.s0 = m_state.s1;
    m_state.s1 = m_state.s2;
    m_state.s2 = m_state.s3;
    m_state.s3 = m_state.s3 ^ (m_state.s3 >> 19) ^ t ^ (t >> 8);
    return m_state.s3;
}

float RandomGenerator::value() {
    // 23 bits over 2^23 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = value();
    // Weighted form, so t == 0 and t == 1 give the ends exactly.
    return minInclusive * (1.0f - t) + maxInclusive * t;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    std::uint32_t r = NextUInt();
    if (minInclusive == maxExclusive) return minInclusive;
    std::int64_t lo = minInclusive, hi = maxExclusive;
    if (lo < hi) {
        std::uint64_t span = static_cast<std::uint64_t>(hi - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
    }
    std::uint64_t span = static_cast<std::uint64_t>(lo - hi);
    return static_cast<int>(lo - static_cast<std::int64_t>(r % span));
}

Vector2 RandomGenerator::insideUnitCircle() {
    // Square root of a uniform radius gives a uniform density over the disc.
    double angle = value() * kTwoPi;
    double radius = std::sqrt(static_cast<double>(value()));
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

Vector3 RandomGenerator::onUnitSphere() {
    // Archimedes: z uniform in [-1, 1] and a uniform angle give a uniform point on the sphere.
    double z = Range(-1.0f, 1.0f);
    double angle = value() * kTwoPi;
    double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

Vector3 RandomGenerator::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    double radius = std::cbrt(static_cast<double>(value()));
    return direction * static_cast<float>(radius);
}

Quaternion RandomGenerator::rotation() {
    // Shoemake's uniform rotation from three uniforms.
    double u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                                  static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))});
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

}  // namespace engine
