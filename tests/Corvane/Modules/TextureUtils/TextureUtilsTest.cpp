/*
 * Checks the texture helpers on tiny textures whose results can be worked out by hand: grey and
 * channel intensities, Sobel gradients, border detection and filling. A test builds a texture with
 * MakeTexture, changes a few pixels and reads the result from a grid, a mask or a list. The tests
 * share no state. Within a test, an output object is often used again for a texture of another
 * size, so the helpers have to replace its old size and content.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/TextureUtils/TextureUtils.h"
#include "engine/render/Texture2D.h"

using namespace Corvane;
using engine::Color;
using engine::Texture2D;
using engine::Vector2Int;

namespace {

// Float pixels, so values such as 0.5 alpha and grey weights survive exactly.
std::unique_ptr<Texture2D> MakeTexture(int width, int height, Color fill) {
    auto texture = std::make_unique<Texture2D>(width, height, engine::TextureFormat::RGBAFloat, false);
    texture->SetPixels(std::vector<Color>(static_cast<std::size_t>(width * height), fill));
    return texture;
}

// True for the outermost ring of pixels. In a texture one or two pixels wide, that is every pixel.
bool OnEdge(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }

TEST(TextureUtils, GreyLevelWeightsAndChannels) {
    // Pure red leaves only the red weight, so the first pixel must read 0.299.
    auto textureOwner = MakeTexture(2, 1, Color(1, 0, 0, 1));
    Texture2D& texture = *textureOwner;
    // Gives 0.0598 + 0.2348 + 0.114 = 0.4086. Blue is 1, so its weight stands alone in the
    // expected sum, and the alpha of 0.25 must not scale the result.
    texture.SetPixel(1, 0, Color(0.2f, 0.4f, 1.0f, 0.25f));
    TextureUtils::Grid grey;
    TextureUtils::ComputeIntensityFromTexture(texture, grey);
    ASSERT_EQ(grey.width(), 2);
    ASSERT_EQ(grey.height(), 1);
    EXPECT_FLOAT_EQ(grey(0, 0), 0.299f);
    EXPECT_FLOAT_EQ(grey(1, 0), 0.299f * 0.2f + 0.587f * 0.4f + 0.114f);
    std::vector<float> alpha;
    TextureUtils::ComputeChannelIntensityFromTexture(texture, TextureUtils::Channel::A, alpha);
    EXPECT_EQ(alpha, (std::vector<float>{1.0f, 0.25f}));
    TextureUtils::Grid green;
    TextureUtils::ComputeChannelIntensityFromTexture(texture, TextureUtils::Channel::G, green);
    EXPECT_FLOAT_EQ(green(1, 0), 0.4f);

    auto blockOwner = MakeTexture(4, 4, Color(0, 0, 0, 1));
    Texture2D& block = *blockOwner;
    block.SetPixel(2, 3, Color(1, 1, 1, 1));
    TextureUtils::Grid part;
    // The rectangle starts at (1, 2), and the result is counted from that corner: the white pixel
    // at (2, 3) lands on (1, 1).
    TextureUtils::ComputeIntensityFromTexture(block, part, engine::RectInt(1, 2, 2, 2));
    ASSERT_EQ(part.width(), 2);
    EXPECT_FLOAT_EQ(part(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(part(0, 0), 0.0f);
}

TEST(TextureUtils, StepEdgeGradientSitsBesideTheEdgeAndGxPointsAlongX) {
    const int w = 8, h = 6;
    auto textureOwner = MakeTexture(w, h, Color(0, 0, 0, 1));
    Texture2D& texture = *textureOwner;
    // Columns 0 to 3 stay black and 4 to 7 turn white, so the step lies between columns 3 and 4.
    for (int y = 0; y < h; ++y)
        for (int x = 4; x < w; ++x) texture.SetPixel(x, y, Color(1, 1, 1, 1));
    TextureUtils::Grid gradient;
    TextureUtils::ComputeTextureGradient(texture, gradient);
    ASSERT_EQ(gradient.width(), w);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Only these two columns have neighbours on both sides of the step. The Sobel weights
            // 1, 2, 1 times a difference of 1 add up to 4. Pixels on the outer ring lack
            // neighbours and must be 0.
            const bool besideEdge = (x == 3 || x == 4) && !OnEdge(x, y, w, h);
            if (besideEdge)
                EXPECT_FLOAT_EQ(gradient(x, y), 4.0f) << x << "," << y;
            else
                EXPECT_FLOAT_EQ(gradient(x, y), 0.0f) << x << "," << y;
        }
    }
    TextureUtils::Grid grey;
    TextureUtils::ComputeIntensityFromTexture(texture, grey);
    float gx = 0, gy = 0;
    TextureUtils::ComputeSobelDerivativeAtPixel(grey, 3, 2, gx, gy);
    EXPECT_FLOAT_EQ(gx, 4.0f) << "brightening along x is a positive gx";
    EXPECT_FLOAT_EQ(gy, 0.0f);
    // gx still holds 4 from the call before, so a 0 here shows that the function writes its
    // outputs for an edge pixel too.
    TextureUtils::ComputeSobelDerivativeAtPixel(grey, 0, 2, gx, gy);
    EXPECT_EQ(gx, 0.0f);

    auto grey2Owner = MakeTexture(5, 5, Color(0.5f, 0.5f, 0.5f, 1));
    Texture2D& grey2 = *grey2Owner;
    // A flat grey has no gradient anywhere. gradient still holds the 8 x 6 result and must be
    // rebuilt for 5 x 5.
    TextureUtils::ComputeTextureChannelGradient(grey2, TextureUtils::Channel::R, gradient);
    for (float v : gradient.cells()) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(TextureUtils, OpaqueTextureBorderIsItsOuterEdge) {
    const int w = 5, h = 4;
    auto textureOwner = MakeTexture(w, h, Color(1, 1, 1, 1));
    Texture2D& texture = *textureOwner;
    TextureUtils::Mask mask;
    TextureUtils::GetTextureBordersAsMask(texture, mask);
    // Filled row by row with x running fastest. The comparison below covers the order as well as
    // the members, so GetBorderPixels must list its pixels the same way.
    std::vector<Vector2Int> expected;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(mask(x, y) != 0, OnEdge(x, y, w, h)) << x << "," << y;
            if (OnEdge(x, y, w, h)) expected.emplace_back(x, y);
        }
    EXPECT_EQ(TextureUtils::GetBorderPixels(texture), expected);
}

TEST(TextureUtils, HalfAlphaNeverCountsAsOpaque) {
    // An opaque 3 x 3 square in the middle of a 7 x 7 texture of alpha 0.5.
    const int n = 7;
    auto textureOwner = MakeTexture(n, n, Color(1, 1, 1, 0.5f));
    Texture2D& texture = *textureOwner;
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x) texture.SetPixel(x, y, Color(1, 1, 1, 1));
    TextureUtils::Mask mask;
    TextureUtils::GetTextureBordersAsMask(texture, mask);
    // The square's centre sees only opaque diagonals: not a border. Half-alpha pixels touching the
    // square diagonally are; half-alpha pixels far from it have no opaque diagonal.
    EXPECT_FALSE(mask(3, 3));
    EXPECT_TRUE(mask(2, 2));
    // Its diagonal neighbour (2, 2) is a corner of the opaque square.
    EXPECT_TRUE(mask(1, 1));
    EXPECT_TRUE(mask(5, 3));
    EXPECT_FALSE(mask(6, 3)) << "its diagonals are all half-alpha";
    EXPECT_TRUE(mask(5, 5));
    EXPECT_FALSE(mask(6, 6));

    auto border = TextureUtils::GetBorderPixels(texture);
    EXPECT_EQ(std::count(border.begin(), border.end(), Vector2Int(3, 3)), 0);
    // 49 - 1 = 48 pixels. The list follows a wider rule than the mask: (6, 3) is in the list
    // although the mask leaves it out. The two agree on a fully opaque texture but cannot replace
    // each other here.
    EXPECT_EQ(border.size(), static_cast<std::size_t>(n * n - 1)) << "every pixel but the square's centre";

    auto clearOwner = MakeTexture(3, 3, TextureUtils::ColorWhiteAlpha0);
    Texture2D& clear = *clearOwner;
    // Reuses the 7 x 7 mask for a 3 x 3 texture, so no old mark may survive.
    TextureUtils::GetTextureBordersAsMask(clear, mask);
    EXPECT_FALSE(mask(1, 1));
    EXPECT_FALSE(mask(0, 0)) << "alpha 0 is never a border";
}

TEST(TextureUtils, FillAndUnreadableTextures) {
    auto textureOwner = MakeTexture(3, 2, Color(1, 0, 0, 1));
    Texture2D& texture = *textureOwner;
    TextureUtils::FillTextureWithColor(texture, TextureUtils::ColorBlackAlpha0, false);
    for (const Color& c : texture.GetPixels()) EXPECT_EQ(c, TextureUtils::ColorBlackAlpha0);

    // The second argument gives up the readable copy of the pixels. From here on the helpers must
    // return empty results.
    texture.Apply(false, true);
    // Starts with one cell, so empty() proves that the old content was cleared, not just left
    // alone.
    TextureUtils::Grid grid(1, 1, 1.0f);
    TextureUtils::ComputeIntensityFromTexture(texture, grid);
    EXPECT_TRUE(grid.empty());
    TextureUtils::Mask mask;
    TextureUtils::GetTextureBordersAsMask(texture, mask);
    EXPECT_TRUE(mask.empty());
    EXPECT_TRUE(TextureUtils::GetBorderPixels(texture).empty());
}

}  // namespace
