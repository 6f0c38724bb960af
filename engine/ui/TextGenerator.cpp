/*
 * Lays out parsed rich text: it measures the elements, breaks them into lines, and places lines,
 * quads and carets in a rect. Measurer fills one Measured per element, BreakLines groups these by
 * index, and both Measure and Generate build on that pair. Generate may repeat the two steps to
 * find a best fit size before it truncates and aligns. Fonts work in whole pixels while results
 * are in canvas units, so font values are divided by the scale on the way out. Y grows upwards, so
 * lines are placed from the top by subtracting.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {
namespace {

constexpr float kItalicShear = 0.21255656f;  // tan(12 degrees)
// Tolerance in units for float rounding: a line of 100.0005 still fits a width of 100.
constexpr float kFitSlack = 0.001f;

// Measurements of one element, at the same index as in RichText::elements. The lengths are in
// canvas units; px alone is in pixels.
struct Measured {
    float advance = 0.0f;
    // Generate fetches the glyph at this same size, so what is drawn matches the advance measured
    // here.
    int px = 1;
    float ascender = 0.0f;    // units
    float descender = 0.0f;   // units (negative)
    float lineHeight = 0.0f;  // units
    const Sprite* sprite = nullptr;
    bool breakable = false;  // a space: lines may break after it
    bool newline = false;
};

// The no-break space is not in the list, so it keeps the words around it on one line.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Holds references only, so the text and settings must outlive it. Measure also needs a non-null
// font, which both callers check first.
class Measurer {
public:
    Measurer(const RichText& text, const TextGenerationSettings& s) : m_text(text), m_s(s) {}

    void Measure(float size, std::vector<Measured>& out) const {
        out.resize(m_text.elements.size());
        Font& font = *m_s.font;
        const float scale = m_s.scale > 0.0f ? m_s.scale : 1.0f;
        for (std::size_t i = 0; i < m_text.elements.size(); ++i) {
            const RichElement& e = m_text.elements[i];
            Measured& m = out[i];
            m = Measured{};
            // A size from the markup wins over the general one, so best fit changes only the
            // elements without their own.
            const float elementSize = e.size > 0.0f ? e.size : size;
            // Size 14 at scale 1.5 is measured at 21 px, then divided by 1.5 again. The minimum of
            // 1 keeps tiny sizes from reaching zero.
            m.px = std::max(1, Mathf::RoundToInt(elementSize * scale));
            const FontMetrics fm = font.GetMetrics(m.px);
            m.ascender = fm.ascender / scale;
            m.descender = fm.descender / scale;
            m.lineHeight = fm.lineHeight / scale;
            const bool bold = m_s.bold || e.bold;
            if (e.sprite >= 0) {
                m.sprite = FindSprite(e.sprite);
                if (m.sprite && m.sprite->rect().height > 0.0f) {
                    // A sprite is as tall as the font's ascender to descender and keeps its
                    // aspect: with 12 and -4, a 64 by 32 sprite is 16 high and 32 wide. One that
                    // isn't found takes no width.
                    const float h = m.ascender - m.descender;
                    m.advance = h * m.sprite->rect().width / m.sprite->rect().height;
                }
                continue;
            }
            const char32_t c = e.codePoint;
            if (c == U'\n') {
                m.newline = true;
            } else if (c == U'\t') {
                // A tab is a fixed four spaces wide, not a jump to a tab stop.
                m.advance = 4.0f * font.GetAdvance(U' ', m.px, bold) / scale;
                m.breakable = true;
            } else if (c < 0x20 || c == 0x7F) {
                // Other control characters take no room.
            } else {
                m.advance = font.GetAdvance(c, m.px, bold) / scale;
                m.breakable = IsSpace(c);
            }
        }
    }

    const Sprite* FindSprite(int index) const {
        if (!m_s.sprites) return nullptr;
        const RichSprite& rs = m_text.sprites[static_cast<std::size_t>(index)];
        // An unnamed sprite is looked up by its position in the sheet. Either lookup can give
        // null.
        return rs.name.empty() ? m_s.sprites->At(rs.index) : m_s.sprites->Find(rs.name);
    }

private:
    const RichText& m_text;
    const TextGenerationSettings& m_s;
};

struct Broken {
    std::vector<TextLine> lines;
    float widest = 0.0f;
    float height = 0.0f;
};

// Greedy line breaking in one forward pass. The base height and ascender serve lines without
// elements, and an infinite maxWidth leaves only the breaks at newlines.
void BreakLines(const std::vector<Measured>& m, float maxWidth, float baseLineHeight, float baseAscender,
                float lineSpacing, Broken& out) {
    out.lines.clear();
    const int n = static_cast<int>(m.size());
    // Closes the line holding elements start up to but not including end.
    auto finish = [&](int start, int end) {
        TextLine line;
        line.start = start;
        line.end = end;
        // Trailing spaces stay in the line but not in its width, so they don't push centred or
        // right-aligned text aside. They still count towards the height.
        int last = end;
        while (last > start && m[static_cast<std::size_t>(last - 1)].breakable) --last;
        float width = 0.0f, height = 0.0f, ascent = 0.0f;
        for (int i = start; i < end; ++i) {
            const Measured& e = m[static_cast<std::size_t>(i)];
            if (i < last) width += e.advance;
            height = std::max(height, e.lineHeight);
            ascent = std::max(ascent, e.ascender);
        }
        // A blank line has nothing to take its height from, so it gets that of the base font size.
        if (end == start) {
            height = baseLineHeight;
            ascent = baseAscender;
        }
        line.width = width;
        line.height = height * lineSpacing;
        line.baseline = ascent;  // below the line's top, for now
        out.lines.push_back(line);
    };
    int lineStart = 0, lastSpace = -1;
    float width = 0.0f;
    int i = 0;
    while (i < n) {
        const Measured& e = m[static_cast<std::size_t>(i)];
        if (e.newline) {
            finish(lineStart, i);
            lineStart = i + 1;
            width = 0.0f;
            lastSpace = -1;
            ++i;
            continue;
        }
        // The first element of a line is always accepted, so even a rect narrower than one glyph
        // makes progress. Spaces never cause a break; they hang past the edge.
        if (i > lineStart && !e.breakable && width + e.advance > maxWidth + kFitSlack) {
            // Breaks after the last space, or inside the word if the line has none. At width 30
            // with elements 10 wide, "ab cd" overflows at c, so the line takes "ab " with width 20
            // and the next starts at c.
            if (lastSpace >= lineStart) {
                finish(lineStart, lastSpace + 1);
                lineStart = lastSpace + 1;
            } else {
                finish(lineStart, i);
                lineStart = i;
            }
            // Goes back to the new line's start, since the elements after the space must be added
            // up again.
            i = lineStart;
            width = 0.0f;
            lastSpace = -1;
            continue;
        }
        if (e.breakable) lastSpace = i;
        width += e.advance;
        ++i;
    }
    // Runs even when nothing is left, so empty text has one line and a final newline opens an
    // empty one.
    finish(lineStart, n);
    out.widest = 0.0f;
    out.height = 0.0f;
    for (const TextLine& l : out.lines) {
        out.widest = std::max(out.widest, l.width);
        out.height += l.height;
    }
}

// Rounds to whole pixels: 10.3 at scale 2 is 20.6 pixels, which becomes 21 and so 10.5 units.
float SnapToPixel(float v, float scale) { return scale > 0.0f ? Mathf::Round(v * scale) / scale : v; }

}  // namespace

// The width returned is the unwrapped one even when a wrap width is given; only the height follows
// the wrapping. Best fit, truncation and the wrap flag in the settings play no part.
Vector2 TextGenerator::Measure(const RichText& text, const TextGenerationSettings& settings, float width) {
    if (!settings.font) return Vector2::zero;
    std::vector<Measured> m;
    Measurer(text, settings).Measure(settings.fontSize, m);
    const float scale = settings.scale > 0.0f ? settings.scale : 1.0f;
    const int basePx = std::max(1, Mathf::RoundToInt(settings.fontSize * scale));
    const FontMetrics fm = settings.font->GetMetrics(basePx);
    Broken unwrapped;
    BreakLines(m, std::numeric_limits<float>::infinity(), fm.lineHeight / scale, fm.ascender / scale,
               settings.lineSpacing, unwrapped);
    if (width <= 0.0f) return Vector2(unwrapped.widest, unwrapped.height);
    Broken wrapped;
    BreakLines(m, width, fm.lineHeight / scale, fm.ascender / scale, settings.lineSpacing, wrapped);
    return Vector2(unwrapped.widest, wrapped.height);
}

TextLayout TextGenerator::Generate(const RichText& text, const TextGenerationSettings& s, const Rect& rect) {
    TextLayout out;
    if (!s.font) return out;
    const float scale = s.scale > 0.0f ? s.scale : 1.0f;
    const float maxWidth = s.wrap ? rect.width : std::numeric_limits<float>::infinity();
    const Measurer measurer(text, s);
    std::vector<Measured> m;
    Broken broken;
    // Lays the text out at one size and tells whether it fits. It overwrites m and broken, which
    // the code below reads, so the last call must be for the final size.
    auto layoutAt = [&](float size) {
        measurer.Measure(size, m);
        const int basePx = std::max(1, Mathf::RoundToInt(size * scale));
        const FontMetrics fm = s.font->GetMetrics(basePx);
        BreakLines(m, maxWidth, fm.lineHeight / scale, fm.ascender / scale, s.lineSpacing, broken);
        // With wrapping only the height decides, as the width was already the limit for the
        // breaks.
        return broken.height <= rect.height + kFitSlack && (s.wrap || broken.widest <= rect.width + kFitSlack);
    };

    float size = s.fontSize;
    if (s.bestFit) {
        // Copes with bounds given the wrong way round: min 40 and max 10 both end up as 10.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
        // Binary search for the largest size that fits, taking it that smaller sizes fit whenever
        // a larger one does. If none does, it ends at the smallest.
        while (lo < hi) {
            // Rounds up so the range always shrinks: for 10 and 11 it tries 11, whereas rounding
            // down would retry 10 forever if 10 fits.
            const int mid = (lo + hi + 1) / 2;
            if (layoutAt(static_cast<float>(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        size = static_cast<float>(lo);
    }
    // Needed after the search too, because the last size tried may not be the one chosen.
    out.fits = layoutAt(size);
    out.fontSize = size;
    // The size of the whole text, including lines that truncation drops below.
    out.size = Vector2(broken.widest, broken.height);

    // Lines that fit the height (all of them without truncation), aligned in the rect.
    std::size_t kept = broken.lines.size();
    float used = broken.height;
    if (s.truncate) {
        float h = 0.0f;
        kept = 0;
        for (const TextLine& l : broken.lines) {
            // Stops at the first line that doesn't fit, so a shorter one further down is never
            // shown in its place.
            if (h + l.height > rect.height + kFitSlack) break;
            h += l.height;
            ++kept;
        }
        used = h;
    }
    const float hAlign = HorizontalAlignmentOf(s.alignment);
    const float vAlign = VerticalAlignmentOf(s.alignment);
    // Shares out the spare height: 100 high with 40 used and middle alignment starts 30 below the
    // top.
    float top = rect.yMax() - (rect.height - used) * vAlign;
    // One caret before each element and one after the last. Elements on dropped lines keep the
    // default caret.
    out.carets.assign(text.elements.size() + 1, TextCaret{});
    for (std::size_t li = 0; li < kept; ++li) {
        TextLine line = broken.lines[li];
        line.top = top;
        // Until here baseline held the ascent; now it becomes a y position. Snapping puts glyphs
        // on whole pixels, while top itself stays unrounded so errors don't add up from line to
        // line.
        line.baseline = SnapToPixel(top - line.baseline, scale);
        line.left = SnapToPixel(rect.xMin() + (rect.width - line.width) * hAlign, scale);
        top -= line.height;
        out.lines.push_back(line);
    }

    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        const TextLine& line = out.lines[li];
        float pen = line.left;
        for (int i = line.start; i < line.end; ++i) {
            const RichElement& e = text.elements[static_cast<std::size_t>(i)];
            const Measured& me = m[static_cast<std::size_t>(i)];
            out.carets[static_cast<std::size_t>(i)] = TextCaret{pen, static_cast<int>(li)};
            // A markup colour has its alpha multiplied by the text's, so fading the text fades
            // coloured parts too: 0.5 and 0.5 give 0.25.
            Color color = e.hasColor ? Color(e.color.r, e.color.g, e.color.b, e.color.a * s.color.a) : s.color;
            const bool italic = s.italic || e.italic;
            // Slants around the baseline: a point 10 above it moves about 2.1 right, one below it
            // moves left.
            auto shear = [&](float y) { return italic ? (y - line.baseline) * kItalicShear : 0.0f; };
            if (me.sprite) {
                const RichSprite& rs = text.sprites[static_cast<std::size_t>(e.sprite)];
                TextQuad q;
                // Uses the same ascender to descender span that set the advance, and no slant is
                // applied to sprites.
                const float y0 = line.baseline + me.descender, y1 = line.baseline + me.ascender;
                const float x0 = pen, x1 = pen + me.advance;
                q.corners[0] = Vector2(x0, y0);
                q.corners[1] = Vector2(x0, y1);
                q.corners[2] = Vector2(x1, y1);
                q.corners[3] = Vector2(x1, y0);
                q.uv = me.sprite->uvRect();
                q.sprite = me.sprite;
                // An untinted sprite keeps its own colours but still fades with the text.
                q.color = rs.tint ? color : Color(1.0f, 1.0f, 1.0f, s.color.a);
                out.quads.push_back(q);
            } else if (e.codePoint > U' ' && !me.newline) {
                const GlyphInfo& g = s.font->GetGlyph(e.codePoint, me.px, s.bold || e.bold);
                // A glyph without a page gets no quad, though the pen still moves on by its
                // advance.
                if (g.page >= 0) {
                    const float x0 = pen + static_cast<float>(g.left) / scale;
                    // The glyph's top is counted up from the baseline: top 10 and height 12 at
                    // scale 2 reach from 5 units above it to 1 below.
                    const float y1 = line.baseline + static_cast<float>(g.top) / scale;
                    const float x1 = x0 + static_cast<float>(g.width) / scale;
                    const float y0 = y1 - static_cast<float>(g.height) / scale;
                    TextQuad q;
                    q.corners[0] = Vector2(x0 + shear(y0), y0);
                    q.corners[1] = Vector2(x0 + shear(y1), y1);
                    q.corners[2] = Vector2(x1 + shear(y1), y1);
                    q.corners[3] = Vector2(x1 + shear(y0), y0);
                    q.uv = g.uv;
                    q.page = g.page;
                    q.color = color;
                    out.quads.push_back(q);
                }
            }
            pen += me.advance;
        }
        // Places the caret at the line's end. After a newline it stays there; after a wrap, the
        // next line's first element overwrites it, unless that line was truncated away.
        if (line.end < static_cast<int>(out.carets.size()))
            out.carets[static_cast<std::size_t>(line.end)] = TextCaret{pen, static_cast<int>(li)};
    }
    if (!out.lines.empty() && out.carets.size() > text.elements.size()) {
        // The caret after the last element sits at the end of the last line that holds it.
        const TextLine& last = out.lines.back();
        // Fails when truncation dropped the end of the text, and the final caret then keeps its
        // default.
        if (last.end == static_cast<int>(text.elements.size())) {
            float pen = last.left;
            for (int i = last.start; i < last.end; ++i) pen += m[static_cast<std::size_t>(i)].advance;
            out.carets.back() = TextCaret{pen, static_cast<int>(out.lines.size()) - 1};
        }
    }
    return out;
}

}  // namespace engine
