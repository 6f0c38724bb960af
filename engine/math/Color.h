#pragma once
// Colours: Color (float channels, usually 0..1, HDR allowed) and Color32 (bytes).
//
// - Equality of Color is approximate, as for Vector4 (difference shorter than 1e-5).
// - Color -> Color32 clamps each channel to [0, 1] and rounds value * 255 half to even;
//   Color32 -> Color is value / 255.
// - Lerp clamps t; LerpUnclamped does not.
// - HSV: h, s, v in [0, 1] (h = 1 wraps to red). HSVToRGB with hdr true lets v above 1 give
//   channels above 1; with hdr false every channel is clamped to [0, 1].
#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(const Color32& c);  // implicit, as bytes widen freely
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    glm::vec4 ToGlm() const { return {r, g, b, a}; }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    float& operator[](int index);
    float operator[](int index) const;

    // Perceived brightness (ITU-R BT.601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Channels through the sRGB curve; alpha unchanged.
    Color linear() const;
    Color gamma() const;
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(Color o) { return *this = *this + o; }
    Color& operator-=(Color o) { return *this = *this - o; }
    Color& operator*=(Color o) { return *this = *this * o; }
    Color& operator*=(float d) { return *this = *this * d; }
    friend bool operator==(Color x, Color y) { return static_cast<Vector4>(x) == static_cast<Vector4>(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is a warmer one than pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);  // implicit, clamps and rounds

    std::uint8_t& operator[](int index);
    std::uint8_t operator[](int index) const;

    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Each channel truncates towards zero, as the byte conversion of the engine does.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);

    friend constexpr bool operator==(Color32, Color32) = default;
};

constexpr Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace engine
