// A fill is only noted until something needs the bytes: every way of reading or changing the
// buffer afterwards must see what an eager fill would have written.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {
namespace {

// What a fill writes, pixel by pixel.
PixelBuffer FilledPixelByPixel(int w, int h, TextureFormat format, Color c) {
    PixelBuffer p(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Set(x, y, c);
    return p;
}

TEST(PixelBuffer, AFillReadsAsIfWrittenThroughEveryFormat) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    const TextureFormat formats[] = {TextureFormat::RGBA32, TextureFormat::RGB24,    TextureFormat::Alpha8,
                                     TextureFormat::R8,     TextureFormat::RHalf,    TextureFormat::RFloat,
                                     TextureFormat::RGBAHalf, TextureFormat::RGBAFloat};
    for (TextureFormat format : formats) {
        SCOPED_TRACE(static_cast<int>(format));
        const PixelBuffer expected = FilledPixelByPixel(5, 3, format, c);
        PixelBuffer p(5, 3, format);
        p.Set(1, 1, Color::blue);  // overwritten by the fill
        p.Fill(c);
        EXPECT_EQ(p.Get(4, 2), expected.Get(4, 2));
        EXPECT_EQ(p.Get(5, 0), Color::clear);  // outside
        EXPECT_EQ(p.Sample(0.5f, 0.5f, true), expected.Sample(0.5f, 0.5f, true));
        EXPECT_EQ(p.ToRGBA8(), expected.ToRGBA8());
        EXPECT_EQ(p.ToRGBAFloat(), expected.ToRGBAFloat());
        const PixelBuffer copy = p;
        EXPECT_EQ(copy.bytes(), expected.bytes());
        EXPECT_EQ(p.bytes(), expected.bytes());
    }
}

TEST(PixelBuffer, WritesAfterAFillKeepTheRestFilled) {
    PixelBuffer p(4, 4, TextureFormat::RGBA32);
    p.Fill(Color::red);
    PixelBuffer before = p;  // a copy keeps the fill, whatever happens to the original
    p.Set(2, 3, Color::green);
    EXPECT_EQ(p.Get(2, 3), Color::green);
    EXPECT_EQ(p.Get(0, 0), Color::red);
    EXPECT_EQ(p.Get(3, 3), Color::red);
    p.Fill(Color::blue);
    p.Fill(Color::white);  // the last fill wins
    EXPECT_EQ(p.Get(2, 3), Color::white);
    EXPECT_EQ(before.Get(2, 3), Color::red);

    // Whole-buffer writes replace a pending fill; a reset clears it.
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
    rgba[0] = 255;
    rgba[3] = 255;
    p.FromRGBA8(rgba.data());
    EXPECT_EQ(p.Get(0, 0), Color::red);
    EXPECT_EQ(p.Get(1, 0), Color::clear);
    p.Fill(Color::green);
    p.Reset(2, 2, TextureFormat::RGBA32);
    EXPECT_EQ(p.Get(1, 1), Color::clear);

    // Bytes changed through the array after a fill start from the filled pixels.
    p.Fill(Color::blue);
    p.bytes()[0] = 255;
    EXPECT_EQ(p.Get(0, 0), Color(1, 0, 1, 1));
    EXPECT_EQ(p.Get(1, 1), Color::blue);
}

}  // namespace
}  // namespace engine
