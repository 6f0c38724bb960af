#pragma once
// Analysis of readable textures: grey-level and channel grids, Sobel gradients, the border of
// the opaque shape, and a one-colour fill.
//
// Grids are indexed (x, y) with pixel (0, 0) at the bottom left, as the texture lists them. A
// pixel is opaque when its alpha is exactly 1 (alpha truncated to an integer). A texture that
// cannot be read logs its error and gives empty grids and lists.
#include <cstdint>
#include <vector>

#include "Corvane/Modules/Core/Grid2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Corvane {

class TextureUtils {
public:
    enum class Channel { R = 0, G = 1, B = 2, A = 3 };

    using Grid = FloatGrid;
    // 1 on the border, 0 elsewhere.
    using Mask = Grid2D<std::uint8_t>;

    static constexpr engine::Color ColorBlackAlpha0{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color ColorWhiteAlpha0{1.0f, 1.0f, 1.0f, 0.0f};
    // Written as rows of the first index, (-1, 0, 1), (-2, 0, 2), (-1, 0, 1): it varies along the
    // second index (y).
    static const FloatGrid& c_HorizontalSobelMask();
    // (-1, -2, -1), (0, 0, 0), (1, 2, 1): varies along the first index (x).
    static const FloatGrid& c_VerticalSobelMask();

    // 0.299 R + 0.587 G + 0.114 B per pixel.
    static void ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid);
    // The same over a pixel block; grid[i][j] is block pixel (i, j).
    static void ComputeIntensityFromTexture(const engine::Texture2D& texture, Grid& grid, engine::RectInt lookupRect);
    // One channel in pixel order (x + y * width).
    static void ComputeChannelIntensityFromTexture(const engine::Texture2D& texture, Channel channel,
                                                   std::vector<float>& values);
    static void ComputeChannelIntensityFromTexture(const engine::Texture2D& texture, Channel channel, Grid& grid);

    static void FillTextureWithColor(engine::Texture2D& texture, engine::Color color, bool apply);

    // True on the opaque shape's border: a pixel with some alpha whose diagonal neighbours are
    // partly opaque, or which lies on the texture's edge with all of them opaque.
    static void GetTextureBordersAsMask(const engine::Texture2D& texture, Mask& mask);
    // Pixels whose 3 x 3 block is not wholly opaque, and the texture's edge; transparent areas
    // are listed too. Rows bottom to top.
    static std::vector<engine::Vector2Int> GetBorderPixels(const engine::Texture2D& texture);

    // The Sobel derivatives along x (gx) and y (gy): the masks correlated, unflipped, with the 3 x 3
    // window around the pixel; 0 on the grid's outer rows and columns.
    static void ComputeSobelDerivativeAtPixel(const Grid& intensity, int x, int y, float& gx, float& gy);
    // sqrt(gx^2 + gy^2)
    static float ComputeSobelDerivativeAtPixel(const Grid& intensity, int x, int y);
    static void ComputeTextureGradient(const engine::Texture2D& texture, Grid& gradient);
    static void ComputeTextureChannelGradient(const engine::Texture2D& texture, Channel channel, Grid& gradient);
};

}  // namespace Corvane
