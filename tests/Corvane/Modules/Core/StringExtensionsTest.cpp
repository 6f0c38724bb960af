/*
 * Pins down the text conversions: culture-independent number parsing with percent signs, lenient
 * booleans, version numbers packed into an int, Base64 serialization, UTF-8 bytes and U+ escapes.
 * The helpers differ in how they treat bad input, and the tests fix that per helper: the number
 * parsers throw, the version parser gives 0, and the escape decoder logs a warning and returns its
 * input.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/Core/StringExtensions.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Errors.h"
#include "engine/core/Log.h"

using Corvane::StringExtensions;

namespace {

TEST(StringExtensions, InvariantParsersWithPercent) {
    EXPECT_EQ(StringExtensions::ToInt(""), 0);
    EXPECT_EQ(StringExtensions::ToInt(" -7 "), -7);
    EXPECT_THROW(StringExtensions::ToInt("1.5"), engine::FormatError);
    // Well-formed but above the int maximum of 2147483647, so the error differs from that for
    // malformed text.
    EXPECT_THROW(StringExtensions::ToInt("3000000000"), engine::OverflowError);

    EXPECT_EQ(StringExtensions::ToFloat(""), 0.0f);
    EXPECT_EQ(StringExtensions::ToFloat("50%"), 0.5f);
    EXPECT_EQ(StringExtensions::ToFloat("12.5%"), 12.5f / 100.0f);
    EXPECT_EQ(StringExtensions::ToFloat("1,234.5"), 1234.5f);
    EXPECT_EQ(StringExtensions::ToDouble("50%"), 0.5);
    EXPECT_EQ(StringExtensions::ToDouble("1e-3"), 0.001);
    EXPECT_EQ(StringExtensions::ToDecimal("12.5%").ToString(engine::Culture::Invariant()), "0.125");
    EXPECT_EQ(StringExtensions::ToDecimal("").ToString(engine::Culture::Invariant()), "0");
    for (const char* bad : {"5%%", "5%5%", "%%"}) {
        // Caught by hand because the message is compared too; ADD_FAILURE is reached when nothing
        // was thrown.
        try {
            StringExtensions::ToFloat(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::FormatError& e) {
            EXPECT_STREQ(e.what(), "Unexpected percentage string") << bad;
        }
        EXPECT_THROW(StringExtensions::ToDecimal(bad), engine::FormatError);
    }
    EXPECT_THROW(StringExtensions::ToFloat("%"), engine::FormatError);  // nothing before the sign
    EXPECT_THROW(StringExtensions::ToFloat("%5"), engine::FormatError);
    EXPECT_THROW(StringExtensions::ToDouble("abc"), engine::FormatError);
}

TEST(StringExtensions, LenientBoolAndVersionInts) {
    for (const char* f : {"false", "FALSE", "False"}) EXPECT_FALSE(StringExtensions::ToBool(f)) << f;
    // The text is not trimmed, so a leading space is enough to turn "false" into true, and so do
    // the empty string and "0".
    for (const char* t : {"", "0", "no", "true", " false"}) EXPECT_TRUE(StringExtensions::ToBool(t)) << t;

    // Parts are weighted by powers of 100 from the right: 1.2.3 is 1*10000 + 2*100 + 3. One
    // unreadable part makes the whole result 0. Since 2.10 gives 210, below 10203, results compare
    // sensibly between versions with the same number of parts. In the last row INT_MIN + 203040506
    // gives -1944443142.
    const std::pair<const char*, int> versions[] = {
        {"1.2.3", 10203},
        {"2.10", 210},
        {"7", 7},
        {"", 0},
        {"1.x", 0},
        {"1..2", 0},
        {"1.2.3.4.5", 102030405},
        // 100^5 does not fit an int: the checked conversion gives INT_MIN and the sum wraps.
        {"1.2.3.4.5.6", -1944443142},
    };
    for (const auto& [text, value] : versions) EXPECT_EQ(StringExtensions::ToVersionInt(text), value) << text;
}

TEST(StringExtensions, BinariseRoundTripsAndRejectsBadText) {
    // The exact text is pinned, since a format change made in both directions at once would still
    // pass the round trips below.
    EXPECT_EQ(StringExtensions::Binarise(std::string("abc")), "AAEAAAD/////AQAAAAAAAAAGAQAAAANhYmML");
    const engine::NrbfValue values[] = {
        std::string("x"), true, std::int32_t{-5}, 0.5f, 2.25, engine::Decimal::FromParts(12345, 2, false)};
    for (const auto& v : values) EXPECT_EQ(StringExtensions::Debinarise(StringExtensions::Binarise(v)), v);
    EXPECT_THROW(StringExtensions::Debinarise("not base64!"), engine::FormatError);
    // Valid Base64, so it gets past decoding and fails as serialized data.
    EXPECT_THROW(StringExtensions::Debinarise("AAAA"), engine::SerializationError);
}

TEST(StringExtensions, BytesAndCodePointEscapes) {
    const auto bytes = StringExtensions::ToBytes("h\u00E9");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'h', 0xC3, 0xA9}));
    EXPECT_EQ(StringExtensions::FromBytes(bytes), "h\u00E9");
    // 0xFF cannot occur in UTF-8, and decoding replaces it instead of throwing.
    EXPECT_EQ(StringExtensions::FromBytes(std::vector<std::uint8_t>{'a', 0xFF}), "a\uFFFD");

    const std::pair<const char*, const char*> escapes[] = {
        {"Hi U+1F600!", "Hi \U0001F600!"},
        {"U+1F600U+1F44D", "\U0001F600\U0001F44D"},
        {"U+0004100", "A00"},  // exactly five digits are read
        {"U+U+1F600", "U+\U0001F600"},
        {"U+1f600", "U+1f600"},  // lower-case hex is not matched
        {"U+1F60", "U+1F60"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : escapes) EXPECT_EQ(StringExtensions::UTF8ToUTF32(in), out) << in;

    engine::Log::Capture log;
    // 0D800 is a surrogate, not a valid code point. One bad escape gives up the whole text, so the
    // good U+1F600 before it stays undecoded too.
    EXPECT_EQ(StringExtensions::UTF8ToUTF32("a U+1F600 U+0D800 b"), "a U+1F600 U+0D800 b");
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    const std::string& text = log.Entries()[0].text;
    EXPECT_EQ(text.rfind("[String Extensions] Exception ", 0), 0u);
    EXPECT_NE(text.find("A valid UTF32 value is between 0x000000 and 0x10ffff"), std::string::npos);
    EXPECT_NE(text.find(" was raised during UTF32ization, returning original string instead"), std::string::npos);
}

}  // namespace
