#pragma once
// Scalar maths in the engine's conventions.
//
// - Transcendental functions (Sin, Pow, Log, ...) compute in double and round to float, as the
//   runtime the game was written for did.
// - Everything else is single precision in the stated order (the build never contracts to FMA).
// - Lerp, InverseLerp and the angle forms clamp t to [0, 1]; LerpUnclamped does not.
// - Round and RoundToInt round halves to even; Sign(0) is 1.
// - Float-to-int results (CeilToInt, FloorToInt, RoundToInt) give INT_MIN for NaN, infinities
//   and values out of int range, never undefined behaviour.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "engine/core/FloatToInt.h"

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Smallest positive float (denormals are on for this platform).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float p);
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
    static float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
    static float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
    // Halves to even: Round(0.5) == 0, Round(1.5) == 2, Round(2.5) == 2.
    static float Round(float f) { return static_cast<float>(std::nearbyint(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToIntChecked(std::ceil(static_cast<double>(f))); }
    static int FloorToInt(float f) { return ToIntChecked(std::floor(static_cast<double>(f))); }
    static int RoundToInt(float f) { return ToIntChecked(std::nearbyint(static_cast<double>(f))); }

    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max) {
        if (value < min)
            value = min;
        else if (value > max)
            value = max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min)
            value = min;
        else if (value > max)
            value = max;
        return value;
    }
    static float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Interpolates the short way round, in degrees.
    static float LerpAngle(float a, float b, float t);
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target (the usual game-gems formula): currentVelocity is
    // carried between calls, smoothTime (at least 0.0001) is roughly the time to reach the target,
    // maxSpeed caps the speed (Infinity for no cap), deltaTime is the step. Never overshoots.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value (0 for value <= 0; INT_MIN past 2^30 as the bit trick wraps).
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // Smooth 2D gradient noise, roughly in [0, 1], 0.5 on integer lattice points.
    static float PerlinNoise(float x, float y);

    // sRGB transfer curve.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // The checked float-to-int conversion the engine uses: INT_MIN for NaN, infinities and
    // out-of-range values, truncation otherwise.
    static int ToIntChecked(double value) { return FloatToInt(value); }
};

}  // namespace engine
