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
    const TextureFormat formats[] = {TextureFormat::RGBA32,   TextureFormat::RGB24,    TextureFormat::Alpha8,
                                     TextureFormat::R8,       TextureFormat::RHalf,    TextureFormat::RFloat,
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

// New and reset buffers allocate their bytes only when needed: whatever comes first (a read, a
// fill, a whole-buffer write), the bytes are those of a zeroed buffer treated the same way. Sizes
// are odd and larger than the chunks a fill is written in.
TEST(PixelBuffer, UntouchedBuffersActAsZeroedOnes) {
    const TextureFormat formats[] = {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::Alpha8,
                                     TextureFormat::RFloat, TextureFormat::RGBAFloat};
    for (TextureFormat format : formats) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::size_t size = 301 * 7 * BytesPerPixel(format);
        PixelBuffer fresh(301, 7, format);
        EXPECT_EQ(fresh.Get(300, 6), PixelBuffer(1, 1, format).Get(0, 0));
        EXPECT_EQ(fresh.bytes(), std::vector<std::uint8_t>(size, 0));

        // A fill that is not one repeated byte, and one that is.
        for (const Color c : {Color(1.0f, 1.0f, 1.0f, 0.0f), Color(0.2f, 0.4f, 0.6f, 0.8f), Color::white}) {
            PixelBuffer filled(301, 7, format);
            filled.Fill(c);
            EXPECT_EQ(filled.bytes(), FilledPixelByPixel(301, 7, format, c).bytes());
        }

        PixelBuffer reset(3, 3, format);
        reset.Set(1, 1, Color::white);
        reset.Reset(301, 7, format);
        EXPECT_EQ(reset.bytes(), std::vector<std::uint8_t>(size, 0));
        reset.Set(0, 0, Color::white);
        reset.Reset(2, 2, format);  // smaller than what is allocated
        EXPECT_EQ(reset.bytes(), std::vector<std::uint8_t>(4 * BytesPerPixel(format), 0));
    }
    std::vector<std::uint8_t> rgba(5 * 2 * 4, 7);
    PixelBuffer written(5, 2, TextureFormat::RGBA32);
    written.FromRGBA8(rgba.data());
    EXPECT_EQ(written.bytes(), rgba);
    PixelBuffer empty(0, 4, TextureFormat::RGBA32);
    empty.Fill(Color::red);
    EXPECT_TRUE(empty.bytes().empty());
    EXPECT_TRUE(empty.ToRGBA8().empty());
}

}  // namespace
}  // namespace engine
