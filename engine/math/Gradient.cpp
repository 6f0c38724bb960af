/*
 * Keeps two key lists, sorted by time and capped in length, and samples them. SetKeys does the
 * capping and sorting before it stores anything, and the sampling relies on that order. Evaluate
 * runs the same template over the colour keys and the alpha keys with one time and mode, then
 * joins the red, green and blue of the first result with the second.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Blend or pick between sorted keys; value(i) reads key i, mix blends two values by f.
template <class Key, class Value, class Read, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value empty, Read value, Mix mix) {
    if (keys.empty()) return empty;
    // A key's value holds up to and including its own time: with keys at 0.5 and 1, t = 0.5 reads
    // the first and t = 0.6 the second.
    if (mode == GradientMode::Fixed) {
        for (const Key& k : keys)
            if (k.time >= t) return value(k);
        return value(keys.back());
    }
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // The half-open test skips a pair sharing one time, so with keys at 0, 0.5, 0.5 and 1, t =
        // 0.5 blends from the second of the twins.
        if (t >= a.time && t < b.time) {
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25.
            float f = span > 0.0f ? (t - a.time) / span : 0.0f;
            return mix(value(a), value(b), f);
        }
    }
    return value(keys.back());
}

template <class Key> void SortAndCap(std::vector<Key>& keys, const char* kind) {
    // Cutting before sorting is what keeps the first keys given rather than the earliest in time.
    if (keys.size() > Gradient::kMaxKeys) {
        Log::Error(std::string("Gradient: ") + std::to_string(keys.size()) + " " + kind +
                   " keys given, at most 8 are kept");
        keys.resize(Gradient::kMaxKeys);
    }
    // Stable, because the given order of keys with equal times decides which side of a hard step
    // each one colours.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : m_colorKeys{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      m_alphaKeys{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortAndCap(colorKeys, "colour");
    SortAndCap(alphaKeys, "alpha");
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        m_colorKeys, time, m_mode, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample(
        m_alphaKeys, time, m_mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
