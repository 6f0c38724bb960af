/*
 * Decodes byte strings to UTF-8 text, with the encoding picked from a leading byte order mark and
 * UTF-8 assumed when there is none. The first two tests run tables through Decode, one with
 * well-formed input and one with damaged input that must yield replacement characters. The last
 * asks Detect for the encoding alone.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/compat/TextFileEncoding.h"
#include "engine/compat/Utf.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// Both strings may hold zero bytes. Rows containing \0 need the s suffix, since conversion from a
// plain literal would stop at the first zero.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

TEST(TextFileEncoding, MarksPickTheEncodingAndAreDropped) {
    // "A€😀" in every encoding with a mark.
    const std::string expected = "A\u20AC\U0001F600";
    // The emoji shows the surrogate arithmetic: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits
    // 0x3D give D83D and lower ten bits 0x200 give DE00. Literals are split after the mark so that
    // a following A is not read as part of the hex escape.
    const DecodeCase cases[] = {
        {"utf-8 without mark", expected, expected},
        {"utf-8 mark", "\xEF\xBB\xBF" + expected, expected},
        {"utf-16 le",
         "\xFF\xFE"
         "A\0\xAC\x20\x3D\xD8\x00\xDE"s,
         expected},
        {"utf-16 be",
         "\xFE\xFF"
         "\0A\x20\xAC\xD8\x3D\xDE\x00"s,
         expected},
        {"utf-32 le",
         "\xFF\xFE\0\0"
         "A\0\0\0\xAC\x20\0\0\x00\xF6\x01\0"s,
         expected},
        {"utf-32 be",
         "\0\0\xFE\xFF"
         "\0\0\0A\0\0\x20\xAC\0\x01\xF6\x00"s,
         expected},
        {"mark only", "\xEF\xBB\xBF", ""},
        {"empty", "", ""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFileEncoding::Decode(c.bytes), c.text);
    }
}

TEST(TextFileEncoding, MalformedInputBecomesOneReplacementPerMaximalSubpart) {
    const std::string r = "\uFFFD";
    // A cut-off sequence that was valid so far counts as one error. C0 can never start a sequence,
    // ED cannot be followed by A0, nor F4 by 90, so in those rows each byte is replaced
    // separately. The UTF-32 row holds 0x110000, one past the last code point.
    const DecodeCase cases[] = {
        {"bad continuation", "\xC3(", r + "("},
        {"truncated three-byte at end", "a\xE2\x82", "a" + r},
        {"truncated four-byte at end", "\xF0\x9F\x98", r},
        {"overlong", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"stray continuation", "x\x80y", "x" + r + "y"},
        {"utf-16 lone high surrogate",
         "\xFF\xFE"
         "\x3D\xD8"
         "A\0"s,
         r + "A"},
        {"utf-16 lone low surrogate",
         "\xFE\xFF"
         "\xDE\x00"s,
         r},
        {"utf-16 odd byte",
         "\xFF\xFE"
         "A\0B"s,
         "A" + r},
        {"utf-32 out of range",
         "\0\0\xFE\xFF"
         "\0\x11\0\0"s,
         r},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string decoded = TextFileEncoding::Decode(c.bytes);
        EXPECT_EQ(decoded, c.text);
        // However damaged the input, the result must itself be valid UTF-8.
        EXPECT_TRUE(Utf::IsValidUtf8(decoded));
    }
    EXPECT_FALSE(Utf::IsValidUtf8("\xC3("));
    EXPECT_TRUE(Utf::IsValidUtf8("plain \U0010FFFF \uFFFF"));
}

TEST(TextFileEncoding, DetectNamesTheMarkAndDefaultsToUtf8) {
    EXPECT_EQ(TextFileEncoding::Detect("\xEF\xBB\xBFx"), TextEncoding::Utf8WithMark);
    EXPECT_EQ(TextFileEncoding::Detect("\xFF\xFE"
                                       "A\0"s),
              TextEncoding::Utf16LE);
    // These bytes also begin with the UTF-16 LE mark, so the longer mark has to be tried first.
    EXPECT_EQ(TextFileEncoding::Detect("\xFF\xFE\0\0"s), TextEncoding::Utf32LE);
    EXPECT_EQ(TextFileEncoding::Detect("\0\0\xFE\xFF"s), TextEncoding::Utf32BE);
    EXPECT_EQ(TextFileEncoding::Detect("\xFE\xFF"), TextEncoding::Utf16BE);
    EXPECT_EQ(TextFileEncoding::Detect("plain"), TextEncoding::Utf8);
    EXPECT_EQ(TextFileEncoding::Detect(""), TextEncoding::Utf8);
}

}  // namespace
