#pragma once
// Lays out rich text in a rectangle: line breaking, alignment, truncation, best fit, and the
// quads of glyphs and inline sprites.
//
// - Sizes are canvas units; glyphs are rasterised at size * scale pixels (scale: the canvas's
//   pixels per unit), so text stays sharp on a scaled canvas.
// - Wrapping breaks after spaces; a word longer than the line breaks between characters; '\n'
//   always breaks. Trailing spaces do not count towards a line's width.
// - A line is as high as the tallest size on it (font line height times lineSpacing); with
//   truncation only whole lines that fit the rect's height are kept.
// - Best fit takes the largest whole size in [minSize, maxSize] at which the text fits
//   (wrapped lines, or each line's width without wrapping, and the height); minSize if none does.
// - Italic shears glyphs by 12 degrees around the baseline; a sprite is as high as the font's
//   ascender to descender at its size, keeps its aspect, and sits on the descender.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;
class Sprite;
class SpriteSheet;

struct TextGenerationSettings {
    Font* font = nullptr;
    SpriteSheet* sprites = nullptr;
    float fontSize = 14.0f;
    float scale = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // horizontal overflow Wrap (else Overflow)
    bool truncate = true;  // vertical overflow Truncate (else Overflow)
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool bold = false;  // the text's own style, under any tags
    bool italic = false;
    Color color = Color::white;
};

struct TextQuad {
    Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    Rect uv;
    int page = -1;  // atlas page; -1 for a sprite
    const Sprite* sprite = nullptr;
    Color color;
};

struct TextLine {
    int start = 0;     // first element
    int end = 0;       // one past the last (the '\n', if any, not included)
    float top = 0.0f;  // local y of the line's top
    float height = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    float left = 0.0f;  // local x where the line starts
};

struct TextCaret {
    float x = 0.0f;  // local x before the element
    int line = 0;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;    // the kept ones
    std::vector<TextCaret> carets;  // one per element, plus one past the end
    float fontSize = 0.0f;          // the size used (best fit)
    Vector2 size;                   // widest line, total height of every line
    bool fits = true;
};

class TextGenerator {
public:
    static TextLayout Generate(const RichText& text, const TextGenerationSettings& settings, const Rect& rect);
    // Width of the text unwrapped (widest line) and height when wrapped at `width` (0: unwrapped).
    static Vector2 Measure(const RichText& text, const TextGenerationSettings& settings, float width);
};

}  // namespace engine
