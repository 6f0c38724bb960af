#pragma once
// The reproducible random generator. Generated levels are rebuilt from the level number alone,
// so every sequence here is reproduced bit for bit: unsigned 32-bit states that wrap, and
// single-precision floats rounded after every operation.
//
//   advance: p = (state * 279470273) mod 2^32, then p += 5 (wrapping) when p >= 4294967291.
//            This is the cut product reduced, not the 64-bit product modulo 4294967291.
//   Value:   the new state as a float times 2^-32; states 4294967168..4294967290 give exactly 1.
//   Range(int min, int max): min + floor(Value * (float)(max - min)); it returns max itself
//            when Value is 1 (see Random::ClampIndex for callers that index with it).
//
// Seed 0 is a fixed point: every draw gives 0.
#include <cmath>
#include <cstdint>

#include "engine/compat/IntegerOps.h"

namespace Corvane {

class LehmerRandom {
public:
    static constexpr std::uint32_t RNG_NP1 = 279470273u;
    static constexpr std::uint32_t RNG_NP2 = 4294967291u;

    // Seeded from the clock.
    LehmerRandom();
    explicit LehmerRandom(std::uint32_t seed) : m_Seed(seed), m_current(seed) {}

    // The process-wide generator, clock-seeded on first use; shared by every caller that
    // passes no generator, so it is not reproducible.
    static LehmerRandom& GlobalInstance();

    void SetSeed(std::uint32_t seed) { m_Seed = m_current = seed; }
    // The low 32 bits of the local date-time in ticks (100 ns since 0001-01-01).
    void SetSeedFromTime();
    void SetCurrent(std::uint32_t current) { m_current = current; }

    std::uint32_t Seed() const { return m_Seed; }
    std::uint32_t Current() const { return m_current; }

    float Value() {
        m_current = GetRandomUInt();
        return static_cast<float>(m_current) * 2.3283064e-10f;
    }

    int Range(int min, int max) {
        const float d = static_cast<float>(engine::unchecked::Sub(max, min));
        const float x = Value() * d;
        return engine::unchecked::Add(min, engine::FloatToInt(static_cast<double>(std::floor(x))));
    }

    float Range(float min, float max) {
        const float span = max - min;
        const float scaled = span * Value();
        return scaled + min;
    }

private:
    std::uint32_t GetRandomUInt() const {
        std::uint32_t p = m_current * RNG_NP1;
        if (p >= RNG_NP2) p += 5u;
        return p;
    }

    std::uint32_t m_Seed = 0;
    std::uint32_t m_current = 0;
};

}  // namespace Corvane
