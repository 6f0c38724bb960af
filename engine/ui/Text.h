#pragma once
// A text graphic: UTF-8 text with optional rich text markup (see RichText.h) laid out in the
// rect (see TextGenerator.h) with glyphs from a font's atlas and inline sprites from a sprite
// sheet (the text's own, else the UI default).
//
// The font is the one set, else the UI default font. The glyphs are rasterised at the canvas's
// scale. As a layout element it reports the unwrapped width of the text as preferred width and
// its height wrapped at the current width as preferred height (priority 0).
#include <span>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Font;
class SpriteSheet;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

std::span<const EnumName> EnumNames(FontStyle);
std::span<const EnumName> EnumNames(HorizontalWrapMode);
std::span<const EnumName> EnumNames(VerticalWrapMode);

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return m_Text; }
    void SetText(std::string value);

    // Never null while a default font can be read.
    Font* font() const;
    void SetFont(Font* font);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { Set(m_FontSize, size); }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { Set(m_FontStyle, style); }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { Set(m_Alignment, a); }
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on) { Set(m_RichText, on); }
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Set(m_HorizontalOverflow, m); }
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { Set(m_VerticalOverflow, m); }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { Set(m_LineSpacing, v); }
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool on) { Set(m_BestFit, on); }
    int resizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int v) { Set(m_MinSize, v); }
    int resizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int v) { Set(m_MaxSize, v); }
    SpriteSheet* spriteSheet() const;
    void SetSpriteSheet(SpriteSheet* sheet);

    // The parsed text and the layout of the last rebuild (the caret positions of an input field).
    const RichText& parsed() const;
    const TextLayout& layout();
    // The size best fit chose in the last rebuild (fontSize without best fit).
    float usedFontSize() { return layout().fontSize; }
    // Pixels per canvas unit the glyphs are rasterised at.
    float pixelsPerUnit() const;

    Texture* mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void OnCanvasHierarchyChanged() override;
    void VisitFields(FieldVisitor& v);

    // Fields, for content.
    std::string m_Text;
    Handle<Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    Handle<SpriteSheet> m_SpriteSheet;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();
    TextGenerationSettings Settings(float scale) const;

    // What a layout was made from: the same again gives the same layout (fonts and sheets by
    // id, as another one may take a freed one's place).
    struct LayoutInputs {
        TextGenerationSettings settings;
        ObjectId font;
        ObjectId sprites;
        int spriteCount = 0;  // sheets only grow: a new sprite may be one the text names
        Rect rect;
        std::uint64_t parse = 0;
        bool operator==(const LayoutInputs& o) const;
    };
    LayoutInputs Inputs() const;

    mutable Handle<Font> m_defaultFont;
    mutable RichText m_parsed;
    mutable bool m_parsedValid = false;
    mutable std::string m_parsedText;
    mutable std::uint64_t m_parseCount = 0;
    TextLayout m_layout;
    LayoutInputs m_layoutInputs;
    bool m_layoutValid = false;
};

}  // namespace engine
