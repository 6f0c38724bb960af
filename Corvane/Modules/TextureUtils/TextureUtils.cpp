/*
 * Turns texture pixels into grids and derives gradients and borders from them. Each analysis reads
 * the pixels once into a flat list, checks that the count matches the size, and works on that
 * copy. Gradients take two passes: a grey or channel grid is built first, then the Sobel step runs
 * at each of its cells. A failed read travels on as an empty list or grid through the same code,
 * so callers test the result for emptiness.
 */
#include "Corvane/Modules/TextureUtils/TextureUtils.h"

#include <cmath>

#include "Corvane/Modules/Core/ArrayExtensions.h"

namespace Corvane {

namespace {

using Grid = TextureUtils::Grid;

// Pixels of a readable texture; empty (the texture has logged why) otherwise.
std::vector<engine::Color> ReadPixels(const engine::Texture2D& texture) {
    std::vector<engine::Color> pixels = texture.GetPixels();
    // A count that differs from width times height would make the x + y * width lookups run out of
    // bounds, so such a list is treated as unreadable.
    if (pixels.size() != static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()))
        pixels.clear();
    return pixels;
}

// The weights add up to 1, so white gives 1 and pure green 0.587. Alpha plays no part: a
// transparent white pixel is as bright as an opaque one.
float Grey(const engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float ChannelOf(const engine::Color& c, TextureUtils::Channel channel) {
    switch (channel) {
        case TextureUtils::Channel::R: return c.r;
        case TextureUtils::Channel::G: return c.g;
        case TextureUtils::Channel::B: return c.b;
        case TextureUtils::Channel::A: return c.a;
    }
    return 0.0f;
}

template <class F> Grid GridOf(const std::vector<engine::Color>& pixels, int width, int height, F value) {
    // Without pixels the result is a grid of no size, not a zero-filled one of the texture's size,
    // so failure can be told from a black image.
    if (pixels.empty()) return {};
    Grid grid(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) grid(x, y) = value(pixels[static_cast<std::size_t>(x + y * width)]);
    return grid;
}

// The cast drops the fraction: 0.99 becomes 0 and is not opaque, 1.0 becomes 1.
int Opaque(const engine::Color& c) { return static_cast<int>(c.a) == 1 ? 1 : 0; }

Grid GradientOf(const Grid& intensity) {
    // A separate grid is needed because each cell reads its neighbours' original intensities;
    // writing in place would feed results into later cells.
    Grid gradient(intensity.width(), intensity.height());
    for (int x = 0; x < gradient.width(); ++x)
        for (int y = 0; y < gradient.height(); ++y)
            gradient(x, y) = TextureUtils::ComputeSobelDerivativeAtPixel(intensity, x, y);
    return gradient;
}

FloatGrid Kernel3(const float (&rows)[3][3]) {
    FloatGrid kernel(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) kernel(i, j) = rows[i][j];
    return kernel;
}

}  // namespace

const FloatGrid& TextureUtils::c_HorizontalSobelMask() {
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const FloatGrid mask = Kernel3({{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}});
    return mask;
}

const FloatGrid& TextureUtils::c_VerticalSobelMask() {
    static const FloatGrid mask = Kernel3({{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}});
    return mask;
}

void TextureUtils::ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid) {
    grid = GridOf(ReadPixels(texture), texture.width(), texture.height(), Grey);
}

void TextureUtils::ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid,
                                               engine::RectInt lookupRect) {
    std::vector<engine::Color> pixels =
        texture.GetPixels(lookupRect.x, lookupRect.y, lookupRect.width, lookupRect.height);
    // The count is checked against the block, not the whole texture, since only the block was
    // asked for.
    if (pixels.size() != static_cast<std::size_t>(lookupRect.width) * static_cast<std::size_t>(lookupRect.height))
        pixels.clear();
    grid = GridOf(pixels, lookupRect.width, lookupRect.height, Grey);
}

void TextureUtils::ComputeChannelIntensityFromTexture(const engine::Texture2D& texture, Channel channel,
                                                      std::vector<float>& values) {
    const std::vector<engine::Color> pixels = ReadPixels(texture);
    // Resizing to the pixel count also empties the caller's list when the read failed, so no old
    // values remain.
    values.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) values[i] = ChannelOf(pixels[i], channel);
}

void TextureUtils::ComputeChannelIntensityFromTexture(const engine::Texture2D& texture, Channel channel, Grid& grid) {
    grid = GridOf(ReadPixels(texture), texture.width(), texture.height(),
                  [channel](const engine::Color& c) { return ChannelOf(c, channel); });
}

void TextureUtils::FillTextureWithColor(engine::Texture2D& texture, engine::Color color, bool apply) {
    texture.SetPixels(std::vector<engine::Color>(
        static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()), color));
    // With apply false the pixels are set but Apply is left to the caller, which suits several
    // edits in a row.
    if (apply) texture.Apply();
}

void TextureUtils::GetTextureBordersAsMask(const engine::Texture2D& texture, Mask& mask) {
    const std::vector<engine::Color> pixels = ReadPixels(texture);
    const int width = texture.width(), height = texture.height();
    // The caller's mask is reset before the early return, so a failed read cannot leave an earlier
    // result in it.
    mask = Mask();
    if (pixels.empty()) return;
    mask = Mask(width, height, 0);
    auto pixel = [&](int x, int y) -> const engine::Color& { return pixels[static_cast<std::size_t>(x + y * width)]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixel(x, y).a <= 0.0f) continue;
            // k counts the diagonal neighbours inside the texture and s the opaque ones among
            // them. The steps of 2 skip the pixel itself and its straight neighbours, so k is 4
            // inside and 1 in a corner of a texture at least 2 x 2.
            int k = 0, s = 0;
            for (int dy = -1; dy <= 1; dy += 2) {
                for (int dx = -1; dx <= 1; dx += 2) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    ++k;
                    s += Opaque(pixel(nx, ny));
                }
            }
            const bool onEdge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // An inner pixel with 4 of 4 opaque is interior and gives 0; with 3 of 4 it is border
            // and gives 1; with 0 of 4 it stands alone and gives 0. On the edge, 2 of 2 gives 1.
            mask(x, y) = (s == k ? onEdge : s >= 1) ? 1 : 0;
        }
    }
}

std::vector<engine::Vector2Int> TextureUtils::GetBorderPixels(const engine::Texture2D& texture) {
    const std::vector<engine::Color> pixels = ReadPixels(texture);
    const int width = texture.width(), height = texture.height();
    std::vector<engine::Vector2Int> border;
    if (pixels.empty()) return border;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Here the pixel itself counts too, so k is 9 inside. A pixel that is not opaque
            // always makes s less than k and is listed, even deep in a transparent area.
            int k = 0, s = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    ++k;
                    s += Opaque(pixels[static_cast<std::size_t>(nx + ny * width)]);
                }
            }
            const bool onEdge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (s != k || onEdge) border.emplace_back(x, y);
        }
    }
    return border;
}

void TextureUtils::ComputeSobelDerivativeAtPixel(const Grid& intensity, int x, int y, float& gx, float& gy) {
    // Outer cells lack a full 3 x 3 window. Filling the gap with zeros would show a false edge
    // around the image, so they report no gradient.
    if (x <= 0 || y <= 0 || x >= intensity.width() - 1 || y >= intensity.height() - 1) {
        gx = gy = 0.0f;
        return;
    }
    const FloatGrid window = ArrayExtensions::ComputeWindowCenteredAtPoint(intensity, 3, 3, x, y);
    constexpr auto method = ArrayExtensions::ConvolutionMethod::ZeroOutOfBounds;
    // The vertical mask varies along the first index, so it is the one that differentiates along x.
    gx = ArrayExtensions::Convolute(window, c_VerticalSobelMask(), method, 1, 1);
    // Only the centre cell (1, 1) is evaluated, where the mask covers the window exactly. If
    // intensity rises by 0.1 per step in x and is constant in y, gx is (1 + 2 + 1) * 0.2 = 0.8 and
    // gy is 0.
    gy = ArrayExtensions::Convolute(window, c_HorizontalSobelMask(), method, 1, 1);
}

float TextureUtils::ComputeSobelDerivativeAtPixel(const Grid& intensity, int x, int y) {
    float gx = 0.0f, gy = 0.0f;
    ComputeSobelDerivativeAtPixel(intensity, x, y, gx, gy);
    // The length drops sign and direction: gx 0.3 with gy -0.4 gives 0.5.
    return std::sqrt(gx * gx + gy * gy);
}

void TextureUtils::ComputeTextureGradient(const engine::Texture2D& texture, Grid& gradient) {
    Grid intensity;
    ComputeIntensityFromTexture(texture, intensity);
    gradient = GradientOf(intensity);
}

void TextureUtils::ComputeTextureChannelGradient(const engine::Texture2D& texture, Channel channel, Grid& gradient) {
    Grid intensity;
    ComputeChannelIntensityFromTexture(texture, channel, intensity);
    gradient = GradientOf(intensity);
}

}  // namespace Corvane
