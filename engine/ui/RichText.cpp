/*
 * Parses markup in one pass over code points. At each '<' a TagReader tries to read a whole tag
 * and Apply tries to carry it out; when both succeed the scan jumps past the tag, otherwise the
 * '<' is kept as an ordinary character and scanning goes on right behind it. Style holds what is
 * open at that moment, and each character or sprite takes a copy of it, so the resulting elements
 * need no knowledge of tags.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <utility>

#include "engine/compat/Utf.h"
#include "engine/math/ColorUtility.h"

namespace engine {
namespace {

struct Attribute {
    std::string name;
    std::string value;
};

// One tag as written, before anyone decides whether it is known. hasValue is separate from value
// because a quoted value may be empty.
struct Tag {
    bool closing = false;
    bool selfClosing = false;
    std::string name;
    bool hasValue = false;
    std::string value;  // <name=value>
    std::vector<Attribute> attributes;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }
bool IsNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}
// The cast to char loses nothing here, since ReadName passes only characters that IsNameChar has
// accepted, all of them ASCII.
char ToLower(char32_t c) { return static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c); }

// The quote that closes an opening quote, or 0 when c opens none.
bool IsQuote(char32_t c) {
    // True for each character that may begin a quoted value. The closing forms are in the list
    // too, because some writers open with them.
    switch (c) {
        case U'"':
        case U'\'':
        case U'\u201C':
        case U'\u201D':
        case U'\u2018':
        case U'\u2019':
        case U'\u201E':
        case U'\u201F':
        case U'\u00AB':
        case U'\u00BB': return true;
        default: return false;
    }
}
bool Closes(char32_t open, char32_t c) {
    switch (open) {
        case U'"': return c == U'"';
        case U'\'': return c == U'\'';
        case U'\u00AB': return c == U'\u00BB';
        // Guillemets work in both directions, «x» and »x«, but must be closed by the opposite one.
        case U'\u00BB': return c == U'\u00AB';
        default:
            // Typographic quotes are paired loosely: writers and keyboards mix the forms.
            return c == U'\u201C' || c == U'\u201D' || c == U'\u201E' || c == U'\u201F' || c == U'\u2018' ||
                   c == U'\u2019' || c == U'"';
    }
}

// Reads one tag, and only its syntax: names and values are judged by Apply. It keeps a reference
// to the text, which must outlive it. After a failed Read neither the position nor the tag is of
// use, so the caller goes on from its own index.
class TagReader {
public:
    TagReader(const std::u32string& text, std::size_t pos) : m_t(text), m_i(pos) {}

    // Reads a tag starting at '<'; on success m_i is at its '>'.
    bool Read(Tag& tag) {
        ++m_i;  // '<'
        if (Peek() == U'/') {
            tag.closing = true;
            ++m_i;
        }
        if (!ReadName(tag.name)) return false;
        SkipSpaces();
        if (Peek() == U'=') {
            ++m_i;
            SkipSpaces();
            tag.hasValue = true;
            if (!ReadValue(tag.value)) return false;
        }
        // Each round takes one name=value pair or ends the tag. At the end of the text Peek gives
        // 0, which is no name character, so an unfinished tag fails here instead of looping.
        for (;;) {
            SkipSpaces();
            const char32_t c = Peek();
            if (c == U'>') return true;
            if (c == U'/' && At(m_i + 1) == U'>') {
                tag.selfClosing = true;
                // Steps from '/' to '>' so that position() means the same for both endings; the
                // loop in Parse then moves past the '>'.
                ++m_i;
                return true;
            }
            Attribute a;
            if (!ReadName(a.name)) return false;
            SkipSpaces();
            if (Peek() != U'=') return false;
            ++m_i;
            SkipSpaces();
            if (!ReadValue(a.value)) return false;
            tag.attributes.push_back(std::move(a));
        }
    }
    std::size_t position() const { return m_i; }

private:
    // Reading past the end gives 0, which lets the callers look one character ahead without a
    // check of their own.
    char32_t At(std::size_t i) const { return i < m_t.size() ? m_t[i] : U'\0'; }
    char32_t Peek() const { return At(m_i); }
    void SkipSpaces() {
        while (m_i < m_t.size() && IsSpace(m_t[m_i])) ++m_i;
    }
    bool ReadName(std::string& out) {
        while (m_i < m_t.size() && IsNameChar(m_t[m_i])) out.push_back(ToLower(m_t[m_i++]));
        return !out.empty();
    }
    bool ReadValue(std::string& out) {
        const char32_t open = Peek();
        std::u32string v;
        if (IsQuote(open)) {
            ++m_i;
            while (m_i < m_t.size() && !Closes(open, m_t[m_i])) {
                // A quoted value may hold spaces and '>', but not a line break, so a stray quote
                // cannot swallow the following lines.
                if (m_t[m_i] == U'\n') return false;
                v.push_back(m_t[m_i++]);
            }
            if (m_i >= m_t.size()) return false;
            ++m_i;  // closing quote
        } else {
            while (m_i < m_t.size()) {
                const char32_t c = m_t[m_i];
                // A '/' ends an unquoted value only when '>' follows: a/b stays whole, while in
                // tint=1/> the value is 1.
                if (IsSpace(c) || c == U'>' || c == U'<' || (c == U'/' && At(m_i + 1) == U'>')) break;
                v.push_back(c);
                ++m_i;
            }
            if (v.empty()) return false;
        }
        out = Utf::Utf32ToUtf8(v);
        return true;
    }

    const std::u32string& m_t;
    std::size_t m_i;
};

bool ParseFloat(std::string_view s, float& out) {
    // std::from_chars accepts a minus sign but no leading plus. The whole string must be used up,
    // so "12x" is refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The tags open at the current point. Bold and italic need only a nesting depth; colours and sizes
// are stacks, because closing one brings back the one around it.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Applies a tag to the style; false when it is not a tag this markup knows (it is then text).
bool Apply(const Tag& tag, Style& style, float baseSize, RichText& out) {
    const bool plain = !tag.hasValue && tag.attributes.empty();
    if (tag.name == "b" || tag.name == "i") {
        int& depth = tag.name == "b" ? style.bold : style.italic;
        if (!plain || tag.selfClosing) return false;
        if (!tag.closing) {
            ++depth;
            return true;
        }
        // A closing tag with nothing open is left as text, which also keeps the depth from going
        // below zero.
        if (depth == 0) return false;
        --depth;
        return true;
    }
    if (tag.name == "color" || tag.name == "size") {
        if (tag.selfClosing) return false;
        if (tag.closing) {
            if (!plain) return false;
            const std::size_t open = tag.name == "color" ? style.colors.size() : style.sizes.size();
            if (open == 0) return false;
            if (tag.name == "color")
                style.colors.pop_back();
            else
                style.sizes.pop_back();
            return true;
        }
        if (!tag.hasValue || !tag.attributes.empty()) return false;
        if (tag.name == "color") {
            Color c;
            // Nothing is pushed for a colour that cannot be read, so a later </color> ends the
            // enclosing colour.
            if (!ColorUtility::TryParseHtmlString(tag.value, c)) return false;
            style.colors.push_back(c);
            return true;
        }
        std::string_view v = tag.value;
        const bool percent = !v.empty() && v.back() == '%';
        if (percent)
            v.remove_suffix(1);
        else if (v.size() > 2 && v.substr(v.size() - 2) == "px")
            v.remove_suffix(2);
        float n = 0.0f;
        // Written as !(n > 0) so that NaN, which from_chars can read, is refused along with zero
        // and negative sizes.
        if (!ParseFloat(v, n) || !(n > 0.0f)) return false;
        // A percentage refers to baseSize, not to the enclosing size: with a base of 14, 50% gives
        // 7 even inside <size=40>.
        style.sizes.push_back(percent ? baseSize * n / 100.0f : n);
        return true;
    }
    if (tag.name == "sprite") {
        if (tag.closing) return false;
        RichSprite sprite;
        if (tag.hasValue) {
            // Parsed into a local first, since for "3x" ParseInt writes 3 before it returns false,
            // and such a value must not choose a sprite.
            int index = 0;
            // <sprite=N> picks by index; <sprite="Sheet" ...> names the sheet, which the text
            // already has.
            if (ParseInt(tag.value, index)) sprite.index = index;
        }
        // A color attribute is accepted without effect; an unknown attribute turns the whole tag
        // into text.
        for (const Attribute& a : tag.attributes) {
            if (a.name == "name")
                sprite.name = a.value;
            else if (a.name == "index") {
                if (!ParseInt(a.value, sprite.index)) return false;
            } else if (a.name == "tint")
                sprite.tint = a.value == "1" || a.value == "true";
            else if (a.name != "color")
                return false;
        }
        // A sheet alone picks no sprite: a name or an index of zero or more is needed.
        if (sprite.name.empty() && sprite.index < 0) return false;
        RichElement e;
        // The index is taken before the sprite is pushed, so it is the slot the sprite is about to
        // fill.
        e.sprite = static_cast<int>(out.sprites.size());
        e.bold = style.bold > 0;
        e.italic = style.italic > 0;
        e.hasColor = !style.colors.empty();
        if (e.hasColor) e.color = style.colors.back();
        if (!style.sizes.empty()) e.size = style.sizes.back();
        out.sprites.push_back(std::move(sprite));
        out.elements.push_back(e);
        return true;
    }
    return false;
}

}  // namespace

RichText RichText::Parse(std::string_view utf8, bool richText, float baseSize) {
    RichText out;
    const std::u32string text = Utf::Utf8ToUtf32(utf8);
    // An upper bound: a character gives one element, and a tag gives at most one while using
    // several characters.
    out.elements.reserve(text.size());
    Style style;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (richText && c == U'<') {
            TagReader reader(text, i);
            Tag tag;
            // Apply returns false only before it has changed style or out, so a refused tag leaves
            // no trace and its '<' is added below as a character.
            if (reader.Read(tag) && Apply(tag, style, baseSize, out)) {
                i = reader.position();
                continue;
            }
        }
        RichElement e;
        e.codePoint = c;
        e.bold = style.bold > 0;
        e.italic = style.italic > 0;
        e.hasColor = !style.colors.empty();
        if (e.hasColor) e.color = style.colors.back();
        if (!style.sizes.empty()) e.size = style.sizes.back();
        out.elements.push_back(e);
    }
    return out;
}

std::string RichText::PlainText() const {
    std::string s;
    // Each element yields one code point, so positions counted in code points match indices into
    // elements.
    for (const RichElement& e : elements) Utf::AppendUtf8(s, e.sprite >= 0 ? U'\uFFFC' : e.codePoint);
    return s;
}

}  // namespace engine
