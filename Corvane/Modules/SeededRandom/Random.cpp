/*
 * Implements the draws that need more than a header one-liner: distinct integers from a range, and
 * Gaussian floats and integers. The integer Gaussian calls the float one, which shapes and clamps
 * a RandomGaussian value taking two draws from the generator. Changing the number or order of
 * draws shifts every later value of a seeded sequence.
 */
#include "Corvane/Modules/SeededRandom/Random.h"

#include <cmath>

namespace Corvane::Maths {
namespace {

// The engine's float functions compute in double and round to float.
float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }

}  // namespace

std::vector<int> Random::GetRandomNonDuplicateInts(int minValue, int maxValue, int count, LehmerRandom* random) {
    LehmerRandom& g = Resolve(random);
    std::vector<int> pool;
    // The wider counter lets the loop end when maxValue is the largest int, where an int counter
    // would overflow.
    for (long long v = minValue; v <= maxValue; ++v) pool.push_back(static_cast<int>(v));
    count = Clamp(count, static_cast<int>(pool.size()));
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The pool shrinks with each pick: from 3, 4, 5, 6 an index of 1 takes 4 and leaves 3, 5,
        // 6.
        const int k = RandomIndex(static_cast<int>(pool.size()), g);
        result.push_back(pool[static_cast<std::size_t>(k)]);
        pool.erase(pool.begin() + k);
    }
    return result;
}

float Random::RandomGaussian(float mean, float stdDev, LehmerRandom* random) {
    LehmerRandom& g = Resolve(random);
    // Separate statements fix the draw order; as arguments of one call it would be unspecified.
    const float u1 = g.Range(0.0f, 1.0f);
    const float u2 = g.Range(0.0f, 1.0f);
    const float radius = Sqrt(-2.0f * Log(u1));
    const float angle = Cos(u2 * 6.2831855f);
    return radius * angle * stdDev + mean;
}

float Random::RandomGaussianRange(float minValue, float maxValue, LehmerRandom* random) {
    const float mean = (minValue + maxValue) * 0.5f;
    // The limits lie three deviations from the mean: 0 to 12 gives mean 6 and deviation 2.
    const float stdDev = (maxValue - minValue) / 6.0f;
    float v = RandomGaussian(mean, stdDev, random);
    if (v < minValue)
        v = minValue;
    else if (v > maxValue)
        v = maxValue;
    return v;
}

int Random::RandomGaussianRange(int minValue, int maxValue, LehmerRandom* random) {
    // maxValue is exclusive: (0, 5) draws over 0 to 4, around a mean of 2.
    const float v = RandomGaussianRange(static_cast<float>(minValue),
                                        static_cast<float>(engine::unchecked::Sub(maxValue, 1)), random);
    return engine::FloatToInt(std::nearbyint(static_cast<double>(v)));
}

}  // namespace Corvane::Maths
