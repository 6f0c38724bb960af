/*
 * Feeds byte strings to DecodeText and checks the UTF-8 that comes out, then checks how strings
 * are ordered. The two decoding tests each run a table of cases through one loop, well-formed
 * input in the first and broken input in the second. The ordering test expects UTF-16 order
 * although the strings are held as UTF-8.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Ordinal.h"
#include "engine/platform/TextDecoding.h"

using namespace engine;
using namespace std::string_literals;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

TEST(TextDecoding, MarksPickTheEncodingAndAreDropped) {
    // "A€😀" in every encoding with a mark.
    const std::string expected = "A\u20AC\U0001F600";
    const DecodeCase cases[] = {
        {"utf-8 without mark", expected, expected},
        {"utf-8 mark", "\xEF\xBB\xBF" + expected, expected},
        {"utf-16 le", "\xFF\xFE" "A\0\xAC\x20\x3D\xD8\x00\xDE"s, expected},
        {"utf-16 be", "\xFE\xFF" "\0A\x20\xAC\xD8\x3D\xDE\x00"s, expected},
        {"utf-32 le", "\xFF\xFE\0\0" "A\0\0\0\xAC\x20\0\0\x00\xF6\x01\0"s, expected},
        {"utf-32 be", "\0\0\xFE\xFF" "\0\0\0A\0\0\x20\xAC\0\x01\xF6\x00"s, expected},
        {"mark only", "\xEF\xBB\xBF", ""},
        {"empty", "", ""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeText(c.bytes), c.text);
    }
}

TEST(TextDecoding, MalformedInputBecomesOneReplacementPerMaximalSubpart) {
    const std::string r = "\uFFFD";
    // A sequence cut short is one error as long as its bytes could still have begun a valid
    // character, so F0 9F 98 gives one replacement. ED A0 80 gives three, because A0 may not
    // follow ED and each byte then fails by itself.
    const DecodeCase cases[] = {
        {"bad continuation", "\xC3(", r + "("},
        {"truncated three-byte at end", "a\xE2\x82", "a" + r},
        {"truncated four-byte at end", "\xF0\x9F\x98", r},
        {"overlong", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"stray continuation", "x\x80y", "x" + r + "y"},
        {"utf-16 lone high surrogate", "\xFF\xFE" "\x3D\xD8" "A\0"s, r + "A"},
        {"utf-16 lone low surrogate", "\xFE\xFF" "\xDE\x00"s, r},
        {"utf-16 odd byte", "\xFF\xFE" "A\0B"s, "A" + r},
        {"utf-32 out of range", "\0\0\xFE\xFF" "\0\x11\0\0"s, r},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded, c.text);
        EXPECT_TRUE(IsValidUtf8(decoded));
    }
    EXPECT_FALSE(IsValidUtf8("\xC3("));
    EXPECT_TRUE(IsValidUtf8("plain \U0010FFFF \uFFFF"));
}

TEST(Ordinal, SortsByUtf16CodeUnits) {
    // U+1F600 is D83D DE00 in UTF-16 and so sorts below E000. Compared as UTF-8 bytes, F0 against
    // EE, the two would change places.
    std::vector<std::string> names{"b", "a", "B", "\uE000", "\U0001F600", "\u00E9", "ab", "", "a"};
    std::sort(names.begin(), names.end(), OrdinalLess{});
    // Upper case before lower, shorter prefix first, a surrogate pair before U+E000.
    const std::vector<std::string> expected{"", "B", "a", "a", "ab", "b", "\u00E9", "\U0001F600", "\uE000"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(CompareOrdinal("x\U0001F600", "x\U0001F601"), -1);
    EXPECT_EQ(CompareOrdinal("same", "same"), 0);
}

}  // namespace
