/*
 * Exercises conversions between UTF-8, UTF-16 and UTF-32, culture-independent case mapping, and
 * text file decoding from byte vectors. Conversions of damaged text put U+FFFD in place of what is
 * broken, whereas building text from an invalid code point throws. Case mapping is checked in both
 * directions through a table of pairs, with the one-way and unchanged characters handled apart.
 */
#include <gtest/gtest.h>

#include "engine/compat/Errors.h"
#include "engine/compat/InvariantCase.h"
#include "engine/compat/TextFileEncoding.h"
#include "engine/compat/Utf.h"

using namespace engine;

namespace {

// U+FFFD, the replacement character, spelled out as its UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(CompatUtf, ConversionsRoundTrip) {
    const std::string text = "h\u00E9llo \u20AC \U0001D11E";
    const std::u16string utf16 = Utf::Utf8ToUtf16(text);
    EXPECT_EQ(utf16, u"h\u00E9llo \u20AC \U0001D11E");
    EXPECT_EQ(Utf::Utf16ToUtf8(utf16), text);
    EXPECT_EQ(Utf::Utf8ToUtf32(text), U"h\u00E9llo \u20AC \U0001D11E");
    EXPECT_EQ(Utf::Utf32ToUtf8(Utf::Utf8ToUtf32(text)), text);
    // Eight characters up to the last space take one unit each, and U+1D11E takes a surrogate
    // pair: 8 + 2 = 10.
    EXPECT_EQ(Utf::Utf16Length(text), 10u);
    EXPECT_EQ(Utf::FromCodePoint(0x1F600), "\U0001F600");
    EXPECT_EQ(Utf::FromCodePointUtf16(0x1F600), u"\U0001F600");
}

TEST(CompatUtf, DamagedInputBecomesReplacementCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC3", "a" + kFffd},
        {"\xE2\x82"
         "b",
         kFffd + "b"},  // one truncated sequence, one mark
        {"\xF0\x9F\x98", kFffd},
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},  // an encoded surrogate is three bad bytes
        {"\xC0\xAF", kFffd + kFffd},              // overlong
        {"\xFF", kFffd},
        {kFffd, kFffd},  // a real U+FFFD stays one
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Utf::Sanitize(in), out);
        // The last row is the only well-formed input, so validity is expected for it alone.
        EXPECT_EQ(Utf::IsValidUtf8(in), in == kFffd);
    }
    EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a" + kFffd + "b");
    EXPECT_THROW(Utf::FromCodePoint(0xD800), ArgumentOutOfRangeError);
    EXPECT_THROW(Utf::FromCodePoint(0x110000), ArgumentOutOfRangeError);
}

TEST(CompatInvariantCase, LatinGreekCyrillicPairs) {
    // The distance between cases varies, so one fixed offset will not do: U+00E9 and U+00C9 are 32
    // apart, U+0451 and U+0401 are 80 apart, and U+00FF maps up to U+0178, outside Latin-1.
    const std::pair<const char*, const char*> pairs[] = {
        {"a", "A"},           {"\u00E9", "\u00C9"}, {"\u00FF", "\u0178"}, {"\u0151", "\u0150"}, {"\u017E", "\u017D"},
        {"\u01CE", "\u01CD"}, {"\u1EA1", "\u1EA0"}, {"\u03B1", "\u0391"}, {"\u03AC", "\u0386"}, {"\u03CE", "\u038F"},
        {"\u0436", "\u0416"}, {"\u0451", "\u0401"}, {"\u04CF", "\u04C0"}, {"\u04D1", "\u04D0"},
    };
    for (const auto& [lower, upper] : pairs) {
        EXPECT_EQ(InvariantCase::ToUpper(lower), upper) << lower;
        EXPECT_EQ(InvariantCase::ToLower(upper), lower) << upper;
    }
    // Both small sigmas share one capital, which lowers to the ordinary sigma. The final form
    // therefore cannot round-trip and stays out of the table.
    EXPECT_EQ(InvariantCase::ToUpper("\u03C2"), "\u03A3");  // final sigma
    EXPECT_EQ(InvariantCase::ToLower("\u03A3"), "\u03C3");
    // The multiplication and division signs, U+00D7 and U+00F7, lie 32 apart among the accented
    // letters, so a plain range rule would wrongly turn one into the other.
    for (const char* unchanged : {"\u00DF", "\u4E2D", "1 ?", "\u00D7", "\u00F7"}) {
        EXPECT_EQ(InvariantCase::ToUpper(unchanged), unchanged);
        EXPECT_EQ(InvariantCase::ToLower(unchanged), unchanged);
    }
    EXPECT_EQ(InvariantCase::ToLower("FaLsE"), "false");
}

TEST(CompatTextFileEncoding, ByteOrderMarksAreDetectedAndDropped) {
    using B = std::vector<std::uint8_t>;
    // In the big-endian row D834 DD1E joins as 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E.
    const std::pair<B, std::string> cases[] = {
        {{'h', 'i'}, "hi"},
        {{0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {{0xFF, 0xFE, 'h', 0, 0xE9, 0}, "h\u00E9"},
        {{0xFE, 0xFF, 0, 'h', 0xD8, 0x34, 0xDD, 0x1E}, "h\U0001D11E"},
        {{0xFF, 0xFE, 0, 0, 'h', 0, 0, 0, 0x1E, 0xD1, 0x01, 0}, "h\U0001D11E"},
        {{0, 0, 0xFE, 0xFF, 0, 0, 0, 'h'}, "h"},
        {{0xFF, 0xFE, 'h'}, kFffd},  // odd byte count
        {{'a', 0xC3}, "a" + kFffd},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(TextFileEncoding::Decode(bytes), text);
    // Encoding adds no mark and leaves the newline as it is.
    EXPECT_EQ(TextFileEncoding::Encode("a\nb"), (B{'a', '\n', 'b'}));
}

}  // namespace
