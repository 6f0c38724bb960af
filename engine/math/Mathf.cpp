/*
 * Holds the longer scalar functions: extremes of lists, movement and damping, powers of two,
 * gradient noise and the sRGB curve. The angle forms first reduce the difference to the short way
 * round and then proceed as their linear counterparts do. No function keeps state between calls:
 * the damping velocity belongs to the caller, and the noise table is a compile-time constant.
 */
#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

// Change of base, log(f) / log(p), rounded to float only after the division; f = 8 with p = 2
// gives 3.
float Mathf::Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float r = *values.begin();
    for (float v : values)
        if (v < r) r = v;
    return r;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float r = *values.begin();
    for (float v : values)
        if (v > r) r = v;
    return r;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int r = *values.begin();
    for (int v : values)
        if (v < r) r = v;
    return r;
}

// Starting from the first element rather than 0 keeps lists of negative numbers right: {-3, -5}
// gives -3.
int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int r = *values.begin();
    for (int v : values)
        if (v > r) r = v;
    return r;
}

// The result is not wrapped: from 350 to 10 the difference -340 repeats to 20, so t = 1 gives 370,
// the same direction as 10.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here stops a step from passing it. A negative maxDelta never matches
    // and moves away from the target instead.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The target is restated next to current so that the step goes the short way: 350 towards 10
    // by 5 becomes 350 towards 370 and gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.1875 - 0.03125 =
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps the division for omega away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap, accurate stand-in for exp(-x) over the range a frame step covers.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // The real target is saved because target is about to be replaced by a nearer one when the
    // speed cap applies. From 0 to 100 with maxSpeed 10 and smoothTime 1, change is clamped from
    // -100 to -10 and the working target becomes 10.
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The spring never passes the target: land on it and stop.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to within half a turn of current, so the output can leave the range 0 to
    // 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    // Subtracting one first lets an exact power map to itself. The shifts then copy the top set
    // bit into every lower place: 5 becomes 4 (100), fills to 7 (111), and adding one gives 8.
    std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v += 1u;
    if (value <= 0) return 0;
    return static_cast<int>(v);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    if (next <= 0) return 1 << 30;  // past 2^30 the closest representable power is 2^30
    int prev = next >> 1;
    // A tie goes up: 5 gives 4, but 6, midway between 4 and 8, gives 8. An exact power is its own
    // next, at distance 0, and so is returned unchanged.
    return (value - prev < next - value) ? prev : next;
}

namespace {

// A fixed permutation of 0..255 (Fisher-Yates with a fixed LCG) so the noise field is the same on
// every run and machine.
struct Permutation {
    unsigned char p[256];
    constexpr Permutation() : p{} {
        for (int i = 0; i < 256; ++i) p[i] = static_cast<unsigned char>(i);
        std::uint32_t s = 0x9E3779B9u;
        // Each step only swaps two entries, so the table stays a permutation. The shift drops the
        // generator's low bits, which repeat with short periods. Changing the constants or the
        // loop direction changes the whole noise field.
        for (int i = 255; i > 0; --i) {
            s = s * 1664525u + 1013904223u;
            int j = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(i + 1));
            unsigned char t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
    }
};
constexpr Permutation kPerm{};

// The mask wraps sums such as 255 + 255 + 1 back into the table.
int Perm(int i) { return kPerm.p[i & 255]; }

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without visible creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Dot product of the offset (x, y) with one of eight directions, four diagonal and four along the
// axes, chosen by the low three bits.
double Grad(int hash, double x, double y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float xf, float yf) {
    double x = xf, y = yf;
    // Must come before the integer casts below, since casting NaN to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(x), fy = std::floor(y);
    // The lattice repeats every 256 cells; fmod keeps huge inputs in int range.
    int xi = static_cast<int>(std::fmod(fx, 256.0) + 256.0) & 255;
    // fmod keeps the sign of its input, so 256 is added before masking: cell -1 becomes 255, and
    // cell 3 becomes 259 and then 3.
    int yi = static_cast<int>(std::fmod(fy, 256.0) + 256.0) & 255;
    x -= fx;
    y -= fy;
    double u = Fade(x), v = Fade(y);
    // The first letter picks the corner in x and the second in y. Hashing x before adding y keeps
    // cells on one diagonal from sharing a gradient.
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    double x1 = Grad(aa, x, y) + u * (Grad(ba, x - 1.0, y) - Grad(aa, x, y));
    double x2 = Grad(ab, x, y - 1.0) + u * (Grad(bb, x - 1.0, y - 1.0) - Grad(ab, x, y - 1.0));
    double n = x1 + v * (x2 - x1);  // in about [-1, 1]
    return static_cast<float>((n + 1.0) * 0.5);
}

float Mathf::GammaToLinearSpace(float value) {
    double v = value;
    // The straight segment also takes negative values, so pow never gets a negative base.
    if (v <= 0.04045) return static_cast<float>(v / 12.92);
    return static_cast<float>(std::pow((v + 0.055) / 1.055, 2.4));
}

float Mathf::LinearToGammaSpace(float value) {
    double v = value;
    if (v <= 0.0031308) return static_cast<float>(v * 12.92);
    return static_cast<float>(1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

}  // namespace engine
