/*
 * Turns a string and its style fields into textured quads, keeping two cached stages: the parsed
 * markup and the layout made from it. Setters call Changed, which drops both and asks for a
 * rebuild; OnPopulateMesh then compares the current inputs with those of the stored layout and
 * regenerates only on a difference. Settings gathers the fields for TextGenerator, both for that
 * layout and for the preferred sizes, which are measured afresh on each call. Font and sprite
 * sheet fall back to the defaults of the current UIWorld.
 */
#include "engine/ui/Text.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UIWorld.h"

namespace engine {

// As with the two tables below, the parameter is there for overload resolution and the static
// array outlives the returned span.
std::span<const EnumName> EnumNames(FontStyle) {
    static constexpr EnumName names[] = {{"Normal", FontStyle::Normal},
                                         {"Bold", FontStyle::Bold},
                                         {"Italic", FontStyle::Italic},
                                         {"BoldAndItalic", FontStyle::BoldAndItalic}};
    return names;
}
std::span<const EnumName> EnumNames(HorizontalWrapMode) {
    static constexpr EnumName names[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                         {"Overflow", HorizontalWrapMode::Overflow}};
    return names;
}
std::span<const EnumName> EnumNames(VerticalWrapMode) {
    static constexpr EnumName names[] = {{"Truncate", VerticalWrapMode::Truncate},
                                         {"Overflow", VerticalWrapMode::Overflow}};
    return names;
}

Text::Text() { m_RaycastTarget = true; }

void Text::SetText(std::string value) {
    if (value == m_Text) return;
    m_Text = std::move(value);
    Changed();
}

Font* Text::font() const {
    if (Font* f = m_Font.Get()) return f;
    if (Font* f = m_defaultFont.Get()) return f;
    Font* f = UIWorld::Current().defaultFont();
    // Remembered through a mutable handle, so UIWorld is asked again only when that handle yields
    // null.
    m_defaultFont = f;
    return f;
}

void Text::SetFont(Font* font) {
    if (m_Font.Get() == font) return;
    m_Font = font;
    Changed();
}

SpriteSheet* Text::spriteSheet() const {
    if (SpriteSheet* s = m_SpriteSheet.Get()) return s;
    return UIWorld::Current().defaultSpriteSheet();
}

void Text::SetSpriteSheet(SpriteSheet* sheet) {
    if (m_SpriteSheet.Get() == sheet) return;
    m_SpriteSheet = sheet;
    Changed();
}

void Text::Changed() {
    m_layoutValid = false;
    m_parsedValid = false;  // the markup switch and the size change what the text means
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::OnCanvasHierarchyChanged() {
    // A different canvas can mean a different scale factor, which changes the pixel size of the
    // glyphs. The parsed markup doesn't depend on it and is kept.
    m_layoutValid = false;
    Graphic::OnCanvasHierarchyChanged();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    // A missing canvas or a scale of zero or less counts as 1, as sizes are later divided by this
    // number.
    return s > 0.0f ? s : 1.0f;
}

const RichText& Text::parsed() const {
    // The text is compared as well as the flag because m_Text is public and may be written without
    // SetText.
    if (!m_parsedValid || m_parsedText != m_Text) {
        m_parsed = RichText::Parse(m_Text, m_RichText, static_cast<float>(m_FontSize));
        m_parsedText = m_Text;
        m_parsedValid = true;
        // Numbers each parse, so LayoutInputs can tell two parses apart by comparing one integer
        // instead of all the elements.
        ++m_parseCount;
    }
    return m_parsed;
}

TextGenerationSettings Text::Settings(float scale) const {
    TextGenerationSettings s;
    s.font = font();
    s.sprites = spriteSheet();
    s.fontSize = static_cast<float>(m_FontSize);
    s.scale = scale;
    s.lineSpacing = m_LineSpacing;
    s.alignment = m_Alignment;
    s.wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = m_VerticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = m_BestFit;
    s.minSize = m_MinSize;
    s.maxSize = m_MaxSize;
    // The generator takes bold and italic as separate flags, so BoldAndItalic sets both.
    s.bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    s.italic = m_FontStyle == FontStyle::Italic || m_FontStyle == FontStyle::BoldAndItalic;
    s.color = m_Color;
    return s;
}

// Fonts and sheets are compared by id, so the raw pointers inside settings are deliberately left
// out here. A field added to TextGenerationSettings must be added to this comparison too, or
// changing it would leave an old layout in use.
bool Text::LayoutInputs::operator==(const LayoutInputs& o) const {
    const TextGenerationSettings& a = settings;
    const TextGenerationSettings& b = o.settings;
    return font == o.font && sprites == o.sprites && spriteCount == o.spriteCount && rect == o.rect &&
           parse == o.parse && a.fontSize == b.fontSize && a.scale == b.scale && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.bold == b.bold && a.italic == b.italic &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

Text::LayoutInputs Text::Inputs() const {
    LayoutInputs in;
    // Must run before m_parseCount is read below. If m_Text was written directly after parse 3,
    // this makes it parse 4 and the inputs differ from the stored ones.
    parsed();  // brings the parse count up to date
    in.settings = Settings(pixelsPerUnit());
    in.font = in.settings.font ? in.settings.font->Id() : ObjectId{};
    in.sprites = in.settings.sprites ? in.settings.sprites->Id() : ObjectId{};
    in.spriteCount = in.settings.sprites ? in.settings.sprites->count() : 0;
    in.rect = GetPixelAdjustedRect();
    in.parse = m_parseCount;
    return in;
}

const TextLayout& Text::layout() {
    // Trusts the flag alone and doesn't compare inputs; that check happens in OnPopulateMesh. The
    // inputs are stored with the layout so that the next rebuild has something to compare against.
    if (!m_layoutValid) {
        m_layoutInputs = Inputs();
        m_layout = TextGenerator::Generate(parsed(), m_layoutInputs.settings, m_layoutInputs.rect);
        m_layoutValid = true;
    }
    return m_layout;
}

Texture* Text::mainTexture() const {
    Font* f = font();
    // The first atlas page stands for the whole text here; the mesh parts name their own textures.
    // Without a font or a page, the white texture is used.
    if (f && f->pageCount() > 0) return f->page(0);
    return Texture2D::whiteTexture();
}

float Text::preferredWidth() const {
    if (!font()) return 0.0f;
    // A width of 0 asks Measure for unwrapped lines, so the result doesn't depend on the current
    // rect.
    return TextGenerator::Measure(parsed(), Settings(pixelsPerUnit()), 0.0f).x;
}

float Text::preferredHeight() const {
    if (!font()) return 0.0f;
    const RectTransform* rt = rectTransform();
    const float width = rt && m_HorizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0.0f;
    // Wrapped text in a rect without width reports no height. Passing the 0 on would make Measure
    // treat the text as unwrapped.
    if (m_HorizontalOverflow == HorizontalWrapMode::Wrap && width <= 0.0f) return 0.0f;
    return TextGenerator::Measure(parsed(), Settings(pixelsPerUnit()), width).y;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Geometry is rebuilt for many reasons (a tint, a new atlas page, a move); the layout only
    // when what it is made from differs.
    if (m_layoutValid && !(Inputs() == m_layoutInputs)) m_layoutValid = false;
    // Comes before any texture lookup, because the quads carry the page numbers and sprites that
    // decide the parts. Without a font the layout is empty, and the method leaves with no geometry
    // added.
    const TextLayout& l = layout();
    Font* f = font();
    if (!f) return;
    // One part per atlas page and sprite texture, in first-use order.
    std::vector<Texture*> textures;
    // The part index of each quad, parallel to l.quads.
    std::vector<int> partOf;
    // Returns the part for a texture, adding one on first sight. The search is linear, which suits
    // the handful of textures a text tends to use.
    auto partFor = [&](Texture* t) {
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == t) return static_cast<int>(i);
        textures.push_back(t);
        return static_cast<int>(textures.size()) - 1;
    };
    partOf.reserve(l.quads.size());
    for (const TextQuad& q : l.quads)
        partOf.push_back(partFor(q.sprite ? static_cast<Texture*>(q.sprite->texture()) : f->page(q.page)));
    // Goes over the quads once per part so that each part is written in one run. Quads on page 0,
    // a sprite, then page 0 again get parts 0, 1, 0: the first part takes quads 0 and 2, the
    // second takes quad 1.
    for (std::size_t p = 0; p < textures.size(); ++p) {
        vh.BeginPart(textures[p]);
        for (std::size_t i = 0; i < l.quads.size(); ++i) {
            if (partOf[i] != static_cast<int>(p)) continue;
            const TextQuad& q = l.quads[i];
            const Rect& uv = q.uv;
            // Corners run from lower left through upper left and upper right to lower right, and
            // the texture coordinates follow the same order.
            vh.AddUIVertexQuad(
                {UIVertex::Make(Vector3(q.corners[0].x, q.corners[0].y, 0.0f), q.color, Vector2(uv.xMin(), uv.yMin())),
                 UIVertex::Make(Vector3(q.corners[1].x, q.corners[1].y, 0.0f), q.color, Vector2(uv.xMin(), uv.yMax())),
                 UIVertex::Make(Vector3(q.corners[2].x, q.corners[2].y, 0.0f), q.color, Vector2(uv.xMax(), uv.yMax())),
                 UIVertex::Make(Vector3(q.corners[3].x, q.corners[3].y, 0.0f), q.color,
                                Vector2(uv.xMax(), uv.yMin()))});
        }
    }
    f->ApplyPages();
}

void Text::VisitFields(FieldVisitor& v) {
    // The base fields go first. The names are the keys used in content, so renaming one would stop
    // existing content from matching; caches are not visited.
    Graphic::VisitFields(v);
    v("m_Text", m_Text);
    v("m_Font", m_Font);
    v("m_FontSize", m_FontSize);
    v("m_FontStyle", m_FontStyle);
    v("m_Alignment", m_Alignment);
    v("m_RichText", m_RichText);
    v("m_HorizontalOverflow", m_HorizontalOverflow);
    v("m_VerticalOverflow", m_VerticalOverflow);
    v("m_LineSpacing", m_LineSpacing);
    v("m_BestFit", m_BestFit);
    v("m_MinSize", m_MinSize);
    v("m_MaxSize", m_MaxSize);
    v("m_SpriteSheet", m_SpriteSheet);
}

}  // namespace engine
