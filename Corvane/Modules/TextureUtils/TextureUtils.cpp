#include "Corvane/Modules/TextureUtils/TextureUtils.h"

#include <cmath>

namespace Corvane {

namespace {

using Grid = TextureUtils::Grid;

// Pixels of a readable texture; empty (the texture has logged why) otherwise.
std::vector<engine::Color> ReadPixels(const engine::Texture2D& texture) {
    std::vector<engine::Color> pixels = texture.GetPixels();
    if (pixels.size() != static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()))
        pixels.clear();
    return pixels;
}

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

template <class F>
Grid GridOf(const std::vector<engine::Color>& pixels, int width, int height, F value) {
    if (pixels.empty()) return {};
    Grid grid(static_cast<std::size_t>(width), std::vector<float>(static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                value(pixels[static_cast<std::size_t>(x + y * width)]);
    return grid;
}

int Opaque(const engine::Color& c) { return static_cast<int>(c.a) == 1 ? 1 : 0; }

Grid GradientOf(const Grid& intensity) {
    Grid gradient(intensity.size(), std::vector<float>(intensity.empty() ? 0 : intensity[0].size()));
    for (std::size_t x = 0; x < gradient.size(); ++x)
        for (std::size_t y = 0; y < gradient[x].size(); ++y)
            gradient[x][y] = TextureUtils::ComputeSobelDerivativeAtPixel(intensity, static_cast<int>(x), static_cast<int>(y));
    return gradient;
}

// The mask correlated with the 3 x 3 block around (x, y), unflipped.
float Correlate(const Grid& a, const TextureUtils::Kernel& kernel, int x, int y) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            sum += kernel[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] *
                   a[static_cast<std::size_t>(x - 1 + i)][static_cast<std::size_t>(y - 1 + j)];
    return sum;
}

}  // namespace

void TextureUtils::ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid) {
    grid = GridOf(ReadPixels(texture), texture.width(), texture.height(), Grey);
}

void TextureUtils::ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid, engine::RectInt lookupRect) {
    std::vector<engine::Color> pixels = texture.GetPixels(lookupRect.x, lookupRect.y, lookupRect.width, lookupRect.height);
    if (pixels.size() != static_cast<std::size_t>(lookupRect.width) * static_cast<std::size_t>(lookupRect.height))
        pixels.clear();
    grid = GridOf(pixels, lookupRect.width, lookupRect.height, Grey);
}

void TextureUtils::ComputeChannelIntensityFromTexture(const engine::Texture2D& texture, Channel channel,
                                                      std::vector<float>& values) {
    const std::vector<engine::Color> pixels = ReadPixels(texture);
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
    if (apply) texture.Apply();
}

void TextureUtils::GetTextureBordersAsMask(const engine::Texture2D& texture, Mask& mask) {
    const std::vector<engine::Color> pixels = ReadPixels(texture);
    const int width = texture.width(), height = texture.height();
    mask.clear();
    if (pixels.empty()) return;
    mask.assign(static_cast<std::size_t>(width), std::vector<bool>(static_cast<std::size_t>(height), false));
    auto pixel = [&](int x, int y) -> const engine::Color& { return pixels[static_cast<std::size_t>(x + y * width)]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixel(x, y).a <= 0.0f) continue;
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
            mask[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = s == k ? onEdge : s >= 1;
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
    const int width = static_cast<int>(intensity.size());
    const int height = width > 0 ? static_cast<int>(intensity[0].size()) : 0;
    if (x <= 0 || y <= 0 || x >= width - 1 || y >= height - 1) {
        gx = gy = 0.0f;
        return;
    }
    // The vertical mask's rows run along the first index, so it is the one that differentiates along x.
    gx = Correlate(intensity, c_VerticalSobelMask, x, y);
    gy = Correlate(intensity, c_HorizontalSobelMask, x, y);
}

float TextureUtils::ComputeSobelDerivativeAtPixel(const Grid& intensity, int x, int y) {
    float gx = 0.0f, gy = 0.0f;
    ComputeSobelDerivativeAtPixel(intensity, x, y, gx, gy);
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
