/*
 * Pins down how RichText::Parse turns a marked-up UTF-8 string into a list of elements, one for
 * each visible character or sprite, each carrying its own style, colour and size. Tables of markup
 * and expected results run through a loop for the style tags and another for the sprite tags,
 * while the remaining tests index single elements. The tests share no state, since each parses its
 * own strings.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// One letter per style: '.' plain, 'b' bold, 'i' italic, 'B' bold italic; 'S' a sprite.
std::string Styles(const RichText& t) {
    std::string s;
    for (const RichElement& e : t.elements) {
        // The sprite check comes first, so a bold sprite gives 'S' and not 'b'. A negative sprite
        // value marks ordinary text.
        if (e.sprite >= 0)
            s += 'S';
        else if (e.bold && e.italic)
            s += 'B';
        else if (e.bold)
            s += 'b';
        else if (e.italic)
            s += 'i';
        else
            s += '.';
    }
    return s;
}

struct MarkupCase {
    const char* markup;
    const char* plain;  // what is left as text (sprites as U+FFFC)
    const char* styles;
};

TEST(RichTextTest, TagsNestAndAnythingElseStaysText) {
    // A closing tag ends its own kind only: in the overlapping row x is bold italic and y stays
    // italic. A rejected tag is kept letter by letter, so the u row has 3 + 1 + 4 = 8 dots. The
    // sprite text is split in two literals because a hex escape swallows any hex digits after it,
    // and b is one.
    const MarkupCase cases[] = {
        {"plain", "plain", "....."},
        {"<b>bo</b>x", "box", "bb."},
        {"<b>a<i>b</i>c</b>", "abc", "bBb"},
        {"<B>a</B><I>b</i>", "ab", "bi"},
        {"<b><i>x</b>y</i>", "xy", "Bi"},
        {"<b>open", "open", "bbbb"},
        {"<u>x</u>", "<u>x</u>", "........"},
        {"</b>x", "</b>x", "....."},
        {"a < b > c", "a < b > c", "........."},
        {"<b", "<b", ".."},
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>", "........................."},
        {"<size=abc>x", "<size=abc>x", "..........."},
        {"<b=1>x</b>", "<b=1>x</b>", ".........."},
        {"<sprite>", "<sprite>", "........"},
        {"a<sprite name=Coins>b",
         "a\xEF\xBF\xBC"
         "b",
         ".S."},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.markup);
        const RichText t = RichText::Parse(c.markup);
        EXPECT_EQ(t.PlainText(), c.plain);
        EXPECT_EQ(Styles(t), c.styles);
    }
    // Without rich text every character is text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).PlainText(), "<b>x</b>");
}

TEST(RichTextTest, ColoursAndSizesStackAndRestore) {
    // The 20 passed here is the base that percentages refer to, so the nested 50% gives 10 and not
    // half of the enclosing 40. Hex 80 is 128, hence the alpha of 128/255.
    const RichText t = RichText::Parse(
        "<color=#FF000080>r<color=blue>u</color>s</color>n<size=40>L<size=50%>h</size></size>", true, 20.0f);
    ASSERT_EQ(t.PlainText(), "rusnLh");
    EXPECT_TRUE(t.elements[0].hasColor);
    EXPECT_NEAR(t.elements[0].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(t.elements[1].color, Color::blue);
    EXPECT_EQ(t.elements[2].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_FALSE(t.elements[3].hasColor);
    EXPECT_FLOAT_EQ(t.elements[4].size, 40.0f);
    EXPECT_FLOAT_EQ(t.elements[5].size, 10.0f);  // half of the text's own 20
    // Outside a size tag the field holds -1, not the base size.
    EXPECT_FLOAT_EQ(t.elements[3].size, -1.0f);
    EXPECT_EQ(RichText::Parse("<color=\"#0F0\">g").elements[0].color, Color::green);
}

TEST(RichTextTest, SpriteTagsTakeAnyQuotes) {
    struct SpriteCase {
        const char* markup;
        const char* name;
        int index;
        bool tint;
    };
    // A sprite is given by name or by index; the one not given stays empty or -1. Quotes let a
    // name hold a space.
    const SpriteCase cases[] = {
        {"<sprite name=Coins>", "Coins", -1, false},
        {"<sprite name=\"Coins\">", "Coins", -1, false},
        {"<sprite name='Coins' tint=1>", "Coins", -1, true},
        {"<sprite name=\xE2\x80\x9C"
         "Coins\xE2\x80\x9D>",
         "Coins", -1, false},  // “Coins”
        {"<sprite name=\xE2\x80\x98"
         "Big Gem\xE2\x80\x99>",
         "Big Gem", -1, false},  // ‘Big Gem’
        {"<sprite name=\xC2\xAB"
         "Coins\xC2\xBB/>",
         "Coins", -1, false},  // «Coins»
        {"<sprite=3>", "", 3, false},
        {"<sprite index=2>", "", 2, false},
        {"<sprite=\"Icons\" name=\"Heart\">", "Heart", -1, false},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.markup);
        const RichText t = RichText::Parse(c.markup);
        ASSERT_EQ(t.sprites.size(), 1u);
        ASSERT_EQ(t.elements.size(), 1u);
        EXPECT_EQ(t.sprites[0].name, c.name);
        EXPECT_EQ(t.sprites[0].index, c.index);
        EXPECT_EQ(t.sprites[0].tint, c.tint);
    }
    // An unterminated quote is no tag.
    EXPECT_EQ(RichText::Parse("<sprite name=\"Coins>").sprites.size(), 0u);
}

TEST(RichTextTest, Utf8TextKeepsEveryCodePoint) {
    // Ten bytes of text, 2 + 2 + 2 + 4, must become four elements.
    const RichText t = RichText::Parse("\xCE\xA9\xD0\xB6<b>\xC3\xA9</b>\xF0\x9F\x98\x80");  // Ωж<b>é</b>😀
    ASSERT_EQ(t.elements.size(), 4u);
    EXPECT_EQ(t.elements[0].codePoint, U'\u03A9');
    EXPECT_EQ(t.elements[1].codePoint, U'\u0436');
    EXPECT_EQ(t.elements[2].codePoint, U'\u00E9');
    EXPECT_TRUE(t.elements[2].bold);
    EXPECT_EQ(t.elements[3].codePoint, U'\U0001F600');
}

}  // namespace
}  // namespace engine
