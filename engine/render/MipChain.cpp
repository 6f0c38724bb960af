/*
 * Halves an image level by level with bilinear sampling on the CPU. Taps works out, once per axis,
 * which two texels a smaller pixel blends and how much; Scale combines the two axes for 8-bit and
 * float values alike. A full chain comes from feeding each result back to NextLevel with the sizes
 * Below gives, LevelCount - 1 times.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace engine::MipChain {
namespace {

// Where a pixel of the smaller level samples the one above along one axis: the two texels and
// the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0.0f;
};

// Pixel centres are mapped into the larger level. From 5 to 2, pixel 0 lands at 0.75 and blends
// texels 0 and 1 with weight 0.75; pixel 1 lands at 3.25 and blends 3 and 4 with weight 0.25.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float base = std::floor(u);
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.weight = u - base;
        t.first = std::clamp(static_cast<int>(base), 0, from - 1);
        t.second = std::clamp(static_cast<int>(base) + 1, 0, from - 1);
    }
    return taps;
}

template <typename T> std::vector<T> Scale(const T* level, int width, int height, int channels) {
    const int w = Below(width), h = Below(height);
    const std::vector<Tap> across = Taps(width, w), down = Taps(height, h);
    std::vector<T> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels));
    auto at = [&](int x, int y, int c) {
        return static_cast<float>(
            level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      static_cast<std::size_t>(channels) +
                  static_cast<std::size_t>(c)]);
    };
    std::size_t k = 0;
    for (const Tap& y : down)
        for (const Tap& x : across)
            for (int c = 0; c < channels; ++c) {
                const float top =
                    at(x.first, y.first, c) + (at(x.second, y.first, c) - at(x.first, y.first, c)) * x.weight;
                const float bottom =
                    at(x.first, y.second, c) + (at(x.second, y.second, c) - at(x.first, y.second, c)) * x.weight;
                const float v = top + (bottom - top) * y.weight;
                // Adding a half before the cast rounds: 10.5 becomes 11. Floats are stored
                // unclamped, so values above 1 survive.
                if constexpr (std::is_same_v<T, std::uint8_t>)
                    out[k++] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
                else
                    out[k++] = v;
            }
    return out;
}

}  // namespace

// For 5x3 the longer side goes 5, 2, 1, which gives 3 levels.
int LevelCount(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

std::vector<std::uint8_t> NextLevel(const std::uint8_t* level, int width, int height, int channels) {
    return Scale(level, width, height, channels);
}

std::vector<float> NextLevel(const float* level, int width, int height, int channels) {
    return Scale(level, width, height, channels);
}

}  // namespace engine::MipChain
