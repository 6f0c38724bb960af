/*
 * Exercises texture storage, from pixel order and formats to wrap modes, refused input and image
 * encoding, and then render textures: pooled temporaries, the active target, clearing, blitting,
 * copying and reading back. The pool and the active target are static state shared between tests.
 * That is why the pool test reaps free entries before it counts, and the last test resets the
 * active target once it has read back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(Texture2D, PixelsRunBottomToTopFromBottomLeft) {
    Texture2D t(3, 2);
    std::vector<Color> colors;
    // Red is ten times the element index, so a value read back tells which element it came from:
    // (2, 0) is element 2 and reads 20, (0, 1) is element 0 + 1 * 3 = 3 and reads 30.
    for (int i = 0; i < 6; ++i) colors.push_back(Color32(static_cast<std::uint8_t>(i * 10), 0, 0, 255));
    ASSERT_TRUE(t.SetPixels(colors));
    // Pixel (x, y) is element x + y * width; (0, 0) is the bottom-left one.
    EXPECT_EQ(t.GetPixel(2, 0).r, 20.0f / 255.0f);
    EXPECT_EQ(t.GetPixel(0, 1).r, 30.0f / 255.0f);
    // The 2 x 1 block at (1, 1) starts at element 1 + 1 * 3 = 4.
    EXPECT_EQ(t.GetPixels(1, 1, 2, 1), (std::vector<Color>{colors[4], colors[5]}));
    // The raw bytes keep that order too.
    EXPECT_EQ(t.GetRawTextureData()[4 * 4], 40);
}

TEST(Texture2D, FormatsStoreWhatTheyPromise) {
    struct Case {
        TextureFormat format;
        Color written;
        Color read;
    };
    // Byte channels clamp to 0..1 and round to the nearest step: 0.5 * 255 = 127.5 is stored as
    // 128, and 0.25 * 255 = 63.75 as 64. Colour channels a format lacks read as 0 and a missing
    // alpha reads as 1. The half and float formats keep values outside 0..1.
    const Case cases[] = {
        {TextureFormat::RGBA32, Color(0.5f, 1.5f, -1.0f, 0.25f), Color(128 / 255.0f, 1.0f, 0.0f, 64 / 255.0f)},
        {TextureFormat::RGB24, Color(0.2f, 0.4f, 0.6f, 0.0f), Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f)},
        {TextureFormat::RFloat, Color(-3.25f, 2.0f, 2.0f, 0.5f), Color(-3.25f, 0.0f, 0.0f, 1.0f)},
        {TextureFormat::RHalf, Color(0.125f, 2.0f, 2.0f, 0.5f), Color(0.125f, 0.0f, 0.0f, 1.0f)},
        {TextureFormat::RGBAHalf, Color(1.5f, -2.0f, 0.3f, 7.0f), Color(1.5f, -2.0f, 0.3f, 7.0f)},
        {TextureFormat::RGBAFloat, Color(1e6f, -2.0f, 0.3f, 7.0f), Color(1e6f, -2.0f, 0.3f, 7.0f)},
    };
    for (const Case& c : cases) {
        Texture2D t(2, 2, c.format);
        t.SetPixel(1, 1, c.written);
        EXPECT_EQ(t.GetPixel(1, 1), c.read) << FormatName(c.format);
    }
}

TEST(Texture2D, WrapModesDecideReadsOutside) {
    Texture2D t(4, 1);
    for (int x = 0; x < 4; ++x) t.SetPixel(x, 0, Color32(static_cast<std::uint8_t>(x), 0, 0, 255));
    // Undoes the division by 255, so the result is the x of the pixel that was really read.
    auto red = [&](int x) { return Mathf::RoundToInt(t.GetPixel(x, 0).r * 255.0f); };
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(red(-2), 0);
    EXPECT_EQ(red(9), 3);
    // Repeat takes x modulo the width of 4, with a non-negative result: -1 becomes 3 and 5 becomes
    // 1.
    t.SetWrapMode(TextureWrapMode::Repeat);
    EXPECT_EQ(red(-1), 3);
    EXPECT_EQ(red(5), 1);
    // Mirror repeats the edge pixel before turning back, so 4 reads pixel 3 and -1 reads pixel 0.
    t.SetWrapMode(TextureWrapMode::Mirror);
    EXPECT_EQ(red(4), 3);
    EXPECT_EQ(red(-1), 0);
}

TEST(Texture2D, BadInputIsRefusedAndChangesNothing) {
    Log::Capture log;
    Texture2D t(2, 2);
    t.Fill(Color::red);
    // The four refused calls break different rules: three colours for four pixels, a block that
    // sticks out past the edge, bytes that are no image, and a width of zero.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::blue)));
    EXPECT_FALSE(t.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::blue)));
    EXPECT_FALSE(t.LoadImage(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(t.Reinitialize(0, 5));
    // Writes outside are dropped and do not follow the wrap mode as reads do. A clamped write
    // would land on (1, 1) and show up in the comparison below.
    t.SetPixel(5, 5, Color::blue);
    EXPECT_EQ(t.GetPixels(), std::vector<Color>(4, Color::red));
    EXPECT_EQ(t.width(), 2);
    EXPECT_GE(log.Count(LogLevel::Error), 4u);
}

TEST(Texture2D, NoLongerReadableAfterApplyingSo) {
    Log::Capture log;
    Texture2D t(2, 2);
    // The second argument is what gives up readability. Afterwards GetPixels returns an empty
    // vector and logs an error.
    t.Apply(false, true);
    EXPECT_FALSE(t.isReadable());
    EXPECT_TRUE(t.GetPixels().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
}

TEST(Texture2D, PngAndJpegRoundTrip) {
    Texture2D t(8, 4);
    // Red grows to the right and green upwards, so a mirrored or flipped image would not compare
    // equal.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) t.SetPixel(x, y, Color(x / 7.0f, y / 3.0f, 0.5f, 1.0f));
    const auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D back;
    // Loading gives the default-constructed texture the size of the image. PNG is lossless, so all
    // bytes can be compared exactly.
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 8);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());

    const auto jpg = t.EncodeToJPG(95);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    ASSERT_TRUE(back.LoadImage(jpg));
    // Lossy, but the corners keep their colours roughly and the image is not upside down.
    EXPECT_NEAR(back.GetPixel(0, 0).g, 0.0f, 0.1f);
    EXPECT_NEAR(back.GetPixel(7, 3).r, 1.0f, 0.1f);
    EXPECT_NEAR(back.GetPixel(7, 3).g, 1.0f, 0.1f);
}

TEST(RenderTexture, TemporariesAreReusedAndReaped) {
    // Removes free temporaries left by earlier tests, so that the final count covers only those
    // taken here. With -1 even ones released just before are reaped, as the second call relies on.
    RenderTexture::ReapTemporaries(-1);
    RenderTexture* a = RenderTexture::GetTemporary(16, 16);
    RenderTexture* b = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), a);
    // The size differs and a is taken again, so this must be a third texture. Its pointer is not
    // kept, so it is never released and is the one counted at the end.
    EXPECT_NE(RenderTexture::GetTemporary(16, 8), a);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReapTemporaries(-1);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 1u);  // the 16x8 one is still taken
}

TEST(RenderTexture, ActiveTargetReadsNullOnceDestroyed) {
    {
        // The target goes out of scope while it is still active. The static pointer has to be
        // cleared by then, or active() would return a dangling one.
        RenderTexture rt(4, 4);
        RenderTexture::SetActive(&rt);
        EXPECT_EQ(RenderTexture::active(), &rt);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(RenderTexture, ClearBlitCopyAndReadBack) {
    RenderTexture rt(4, 4, 0);
    rt.SetName("target");
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color(0.0f, 0.0f, 1.0f, 1.0f));
    Texture2D read(4, 4);
    // ReadPixels takes its pixels from the active render texture, so rt has to stay active until
    // the last read below.
    read.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(read.GetPixel(3, 3), Color::blue);

    Texture2D source(2, 2);
    // The colours fill the source from the bottom left: red and green below, blue and white above.
    // Stretched to 4 x 4, each covers a 2 x 2 block, and point filtering keeps neighbouring
    // colours from mixing.
    source.SetPixels({Color::red, Color::green, Color::blue, Color::white});
    source.SetFilterMode(FilterMode::Point);
    Graphics::Blit(&source, &rt);
    read.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(read.GetPixel(0, 0), Color::red);
    EXPECT_EQ(read.GetPixel(3, 0), Color::green);
    EXPECT_EQ(read.GetPixel(3, 3), Color::white);
    RenderTexture::SetActive(nullptr);

    Texture2D copy(4, 4, TextureFormat::RGBAFloat);
    ASSERT_TRUE(Graphics::CopyTexture(&rt, &copy));
    // (0, 3) lies in the upper left block, which the blit filled with blue.
    EXPECT_EQ(copy.GetPixel(0, 3), Color::blue);
    Log::Capture log;
    EXPECT_FALSE(Graphics::CopyTexture(&source, &copy));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sizes differ"));
}

}  // namespace
}  // namespace engine
