/*
 * Checks colour conversions (HSV, 8-bit channels, gamma and HTML text) and colour arithmetic
 * against known values. Most float results pass through one helper that compares channel by
 * channel within a tolerance, while 8-bit colours and formatted strings are compared exactly.
 * Tables hold the known pairs, and a generated sweep checks that RGB to HSV and back returns the
 * starting colour.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(MathColor, HsvKnownValues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, not degrees. For the last row the maximum is 0.8 and the
    // spread 0.6, so s = 0.6 / 0.8 = 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111. Greys have
    // no hue and report 0.
    const Case cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1, 1, 0), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color(1, 0, 1), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color::gray, 0.0f, 0.0f, 0.5f},
        {Color::black, 0.0f, 0.0f, 0.0f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        ExpectColor(Color::HSVToRGB(c.h, c.s, c.v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1.0f));
    }
}

TEST(MathColor, HsvRoundTripAndEdges) {
    for (int i = 0; i < 200; ++i) {
        // Each channel cycles with a different period (101, 97 and 89), so the 200 colours differ
        // and stay within 0 to 1.
        Color rgb{(i * 37 % 101) / 100.0f, (i * 53 % 97) / 96.0f, (i * 71 % 89) / 88.0f, 1.0f};
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_GE(h, 0.0f);
        // Hue 1 is the same colour as hue 0, so the conversion must report it as 0.
        EXPECT_LT(h, 1.0f);
        ExpectColor(Color::HSVToRGB(h, s, v), rgb, 1e-5f);
    }
    ExpectColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);  // h = 1 wraps to red
    // The last argument decides whether a brightness above 1 survives or is clamped to 1.
    ExpectColor(Color::HSVToRGB(0.0f, 1.0f, 2.0f, true), Color(2, 0, 0, 1));
    ExpectColor(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color(1, 0, 0, 1));
    ExpectColor(Color::HSVToRGB(0.5f, 0.0f, 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
}

TEST(MathColor, ByteConversionClampsAndRounds) {
    Color32 c = Color(1.2f, -0.5f, 0.5f, 0.00196f);
    EXPECT_EQ(c, Color32(255, 0, 128, 0));  // 127.5 rounds to even 128; 0.4998 rounds to 0
    Color32 nan = Color(NAN, 1, 1, 1);
    EXPECT_EQ(nan.r, 0);
    Color back = Color32(255, 0, 51, 255);
    ExpectColor(back, Color(1, 0, 0.2f, 1));
    // Here 127.5 is cut to 127, whereas the conversion from float channels above rounds it to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
}

TEST(MathColor, OperatorsLerpAndConstants) {
    ExpectColor(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    ExpectColor(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2, 2, 2, 1));
    // Scaling by a number affects alpha too.
    ExpectColor(Color::red * 0.5f, Color(0.5f, 0, 0, 0.5f));
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1) * Color(0.5f, 1, 0, 1), Color(0.25f, 0.5f, 0, 1));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color::clear.a, 0.0f);
    // Only r, g and b go through the curve; alpha stays 0.3.
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 0.3f).linear(), Color(0.214041f, 0.214041f, 0.214041f, 0.3f));
    ExpectColor(Color(0.214041f, 0, 1, 1).gamma(), Color(0.5f, 0, 1, 1));
    // Equality tolerates tiny differences, and alpha defaults to 1 when left out.
    EXPECT_TRUE(Color(1, 0, 0) == Color(1.000001f, 0, 0, 1));
}

TEST(MathColor, HtmlStringsParseAndFormat) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // In the short forms each digit is doubled: #F80 reads as FF, 88, 00, which is 255, 136, 0.
    // Names and hex digits ignore case.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}},     {"#ff800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},       {"red", {255, 0, 0, 255}},         {"Yellow", {255, 255, 0, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"GREY", {128, 128, 128, 255}},    {"orange", {255, 165, 0, 255}},
    };
    for (const Case& c : cases) {
        Color32 out;
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "reddish", "#FF00000"}) {
        // Starting from a known colour shows that a failed parse leaves the output untouched.
        Color kept = Color::cyan;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, kept)) << bad;
        EXPECT_EQ(kept, Color::cyan) << bad;
    }
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#336699CC", parsed));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(parsed), "336699CC");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    // Channels are clamped before formatting: 2 gives FF, -1 gives 00, and 0.2 * 255 = 51 gives
    // 33.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.2f, 0)), "FF003300");
}

}  // namespace
}  // namespace engine
