#pragma once
// Rich text markup: styled characters and inline sprites from a UTF-8 string.
//
// Tags: <b>…</b>, <i>…</i>, <color=#RRGGBB[AA]>…</color> (also #RGB, #RGBA and the colour
// names ColorUtility knows), <size=N>…</size> (canvas units, or N% of the text's size), and
// <sprite name=X> / <sprite index=N> / <sprite=N> (an inline sprite, no closing tag; tint=1
// colours it like the text). Attribute values may be unquoted or quoted with straight ('"),
// typographic (“ ” ‘ ’ „ ‟) or guillemet (« ») quotes. Tag names are not case sensitive.
// Tags nest; a closing tag ends the innermost open tag of its name. Open tags run to the end of
// the text. Anything that is not a well-formed known tag (an unknown name, a bad value, a
// closing tag with nothing open, a '<' without '>') stays in the text as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichElement {
    char32_t codePoint = 0;  // 0 for a sprite
    int sprite = -1;         // index into RichText::sprites
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::white;
    float size = -1.0f;  // canvas units; -1: the text's own size
};

struct RichSprite {
    std::string name;  // empty when chosen by index
    int index = -1;
    bool tint = false;
};

struct RichText {
    std::vector<RichElement> elements;
    std::vector<RichSprite> sprites;

    // With richText false every character is plain text.
    static RichText Parse(std::string_view utf8, bool richText = true, float baseSize = 14.0f);
    // The characters without markup (sprites as U+FFFC), UTF-8.
    std::string PlainText() const;
};

}  // namespace engine
