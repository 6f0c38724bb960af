#pragma once
// Colour gradients over t in [0, 1]: up to 8 colour keys and 8 alpha keys, evaluated separately.
//
// - Blend: linear between the two neighbouring keys; before the first key its value, after the
//   last key its value.
// - Fixed: the first key whose time is at or after t (the last key past it).
// - No colour keys read as white, no alpha keys as opaque. The default gradient is white to
//   white, opaque.
// - Keys are kept sorted by time; the colour keys' own alpha is ignored.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
    friend bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color == b.color && a.time == b.time;
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode : int { Blend = 0, Fixed = 1 };

class Gradient {
public:
    static constexpr std::size_t kMaxKeys = 8;

    Gradient();

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
    // More than 8 keys of a kind logs an error and keeps the first 8 given.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys), m_alphaKeys); }
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys) { SetKeys(m_colorKeys, std::move(keys)); }

    GradientMode mode() const { return m_mode; }
    void SetMode(GradientMode mode) { m_mode = mode; }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
    GradientMode m_mode = GradientMode::Blend;
};

}  // namespace engine
