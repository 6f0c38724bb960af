/*
 * Covers the way from a font and parsed rich text to lines of glyphs and finally to the vertices
 * of a Text component. The first tests ask the font about characters and broken files, the next
 * ones call TextGenerator directly with settings and a rect, and the last ones put a label on a
 * canvas and read its geometry. All of them start from the default font of the current UI world,
 * which the fixture fetches after the base set-up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        font = UIWorld::Current().defaultFont();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_NE(font, nullptr);
    }
    // Fills in only the font and the size; the tests rely on the defaults for the rest and change
    // their own copy.
    TextGenerationSettings Settings(float size = 20.0f) const {
        TextGenerationSettings s;
        s.font = font;
        s.fontSize = size;
        return s;
    }
    Font* font = nullptr;
};

TEST_F(TextTest, TheShippedFontCoversLatinGreekAndCyrillicAndHasABoldFace) {
    for (char32_t c : {U'A', U'z', U'\u00E9', U'\u03A9', U'\u03C9', U'\u0416', U'\u044F', U'\u20AC'})
        EXPECT_TRUE(font->HasCharacter(c)) << static_cast<unsigned>(c);
    EXPECT_TRUE(font->hasBoldFace());
    // Bold glyphs come from the bold face: they are wider.
    EXPECT_GT(font->GetAdvance(U'm', 40, true), font->GetAdvance(U'm', 40, false));
}

TEST_F(TextTest, MissingFallbacksAndBadFilesAreQuiet) {
    std::string error;
    // A separately loaded font, because the test takes its fallbacks away and the other checks use
    // the default font.
    auto lone = Font::Load("assets/Fonts/DejaVuSans.ttf", error);
    ASSERT_NE(lone, nullptr) << error;
    lone->ClearFallbacks();
    lone->AddFallback("/nonexistent/NoSuchFont.ttf");
    // Capturing starts after the fallback was added, so the zero count covers the lookup and the
    // glyph, where the bad path would come into play.
    Log::Capture capture;
    EXPECT_FALSE(lone->HasCharacter(U'\u4E2D'));
    // The missing glyph draws as the box of the main face.
    EXPECT_GT(lone->GetGlyph(U'\u4E2D', 20, false).advance, 0.0f);
    EXPECT_EQ(capture.Count(), 0u);

    // Loading failures are reported through a null result and the error text. The licence file
    // does exist, so it tests content that is no font rather than a bad path.
    EXPECT_EQ(Font::Load("no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos);
    EXPECT_EQ(Font::Load("assets/Fonts/LICENSE-DejaVu.txt", error), nullptr);
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, "junk", error), nullptr);
}

TEST_F(TextTest, LinesWrapAtSpacesAndBreakLongWords) {
    const RichText text = RichText::Parse("one two three\nfour supercalifragilistic");
    TextGenerationSettings s = Settings();
    // With truncation off and a rect 1000 high, width is what shapes the result and no line is
    // dropped for lack of height.
    s.truncate = false;
    const TextLayout l = TextGenerator::Generate(text, s, Rect(0, 0, 90, 1000));
    ASSERT_GE(l.lines.size(), 4u);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 90.0f + 1e-3f);
    // "four" starts the line after the forced break, and the long word is cut between letters.
    const std::string plain = text.PlainText();
    // A line's start serves as a byte offset into the plain text. That works because this text is
    // ASCII, one byte to a character; with accented letters the two would drift apart.
    bool fourStartsALine = false;
    for (const TextLine& line : l.lines)
        fourStartsALine = fourStartsALine || plain.substr(static_cast<std::size_t>(line.start), 4) == "four";
    EXPECT_TRUE(fourStartsALine);
    // The long word begins at offset 19, so a last line starting later must begin inside it.
    EXPECT_GT(l.lines.back().start, static_cast<int>(plain.find("super")));
    // Lines stack downwards from the top.
    for (std::size_t i = 1; i < l.lines.size(); ++i) EXPECT_LT(l.lines[i].baseline, l.lines[i - 1].baseline);
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
    const RichText text = RichText::Parse("Hi");
    TextGenerationSettings s = Settings();
    // The natural width of the text, from which the expected left edges follow. Were it 18, the
    // centred line would start at (200 - 18) / 2 = 91 and the right-aligned one at 182.
    const float width = TextGenerator::Measure(text, s, 0).x;
    struct Case {
        TextAnchor anchor;
        float left;
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0.0f}, Case{TextAnchor::MiddleCenter, (200 - width) / 2},
                          Case{TextAnchor::LowerRight, 200 - width}}) {
        s.alignment = c.anchor;
        const TextLayout l = TextGenerator::Generate(text, s, Rect(0, 0, 200, 100));
        ASSERT_EQ(l.lines.size(), 1u);
        // Just over half a pixel, which leaves room for rounding to whole pixels.
        EXPECT_NEAR(l.lines[0].left, c.left, 0.51f);
    }
    // A rect lower than a line keeps no line when truncating.
    s.alignment = TextAnchor::UpperLeft;
    EXPECT_TRUE(TextGenerator::Generate(text, s, Rect(0, 0, 200, 5)).lines.empty());

    const RichText longer = RichText::Parse("The quick brown fox jumps over the lazy dog");
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const Rect box(0, 0, 150, 60);
    const TextLayout fit = TextGenerator::Generate(longer, s, box);
    EXPECT_TRUE(fit.fits);
    EXPECT_GT(fit.fontSize, 8.0f);
    EXPECT_LT(fit.fontSize, 60.0f);
    // One size larger with best fit off must overflow, which shows that the chosen size is the
    // largest that fits, to within one.
    TextGenerationSettings bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = fit.fontSize + 1.0f;
    EXPECT_FALSE(TextGenerator::Generate(longer, bigger, box).fits);
}

TEST_F(TextTest, TextGraphicBuildsPartsForGlyphsAndInlineSprites) {
    Texture2D sheetTexture(64, 32);
    SpriteSheet sheet(&sheetTexture);
    sheet.Add("Coins", Rect(0, 0, 32, 32));
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeRect("Label", canvas->transform(), Vector2::zero, Vector2(300, 60));
    Text* label = go->AddComponent<Text>();
    label->SetSpriteSheet(&sheet);
    label->SetFontSize(24);
    label->SetText(
        "x <b>50</b> <sprite name=\xE2\x80\x9C"
        "Coins\xE2\x80\x9D> <color=#FF0000>!</color>");
    const VertexHelper& vh = label->UpdatedGeometry();
    // Parts are grouped by texture and not by reading order: the exclamation mark follows the
    // sprite, yet joins the other glyphs in the first part. Spaces add no vertices.
    ASSERT_EQ(vh.partCount(), 2);
    EXPECT_EQ(vh.parts()[0].texture, font->page(0));
    EXPECT_EQ(vh.parts()[1].texture, &sheetTexture);
    EXPECT_EQ(vh.parts()[0].vertices.size(), 4u * 4u);  // x 5 0 !
    EXPECT_EQ(vh.parts()[1].vertices.size(), 4u);
    // The sprite keeps its aspect at the height of the line's glyph box.
    const auto& sv = vh.parts()[1].vertices;
    // Vertices 0 and 2 are opposite corners, and the sprite is 32 x 32, so width and height must
    // agree.
    EXPECT_NEAR(sv[2].position.x - sv[0].position.x, sv[2].position.y - sv[0].position.y, 1e-3f);
    EXPECT_EQ(vh.parts()[0].vertices.back().color, Color::red);
    // The layout element sizes follow the text.
    const float before = label->preferredWidth();
    label->SetText("x <b>5000</b>");
    EXPECT_GT(label->preferredWidth(), 0.0f);
    EXPECT_NE(label->preferredWidth(), before);
}

TEST_F(TextTest, GeometryRebuiltForAnyReasonLaysOutAgainOnlyWhenItsInputsChanged) {
    Texture2D sheetTexture(64, 32);
    SpriteSheet sheet(&sheetTexture);
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeRect("Label", canvas->transform(), Vector2::zero, Vector2(300, 60));
    Text* label = go->AddComponent<Text>();
    label->SetSpriteSheet(&sheet);
    label->SetFontSize(24);
    label->SetText("ab <sprite name=\"Gem\">");
    // Marks the vertices dirty before asking for them, so each call forces a rebuild even if
    // nothing changed, then counts quads at four vertices each.
    auto quads = [&] {
        label->SetVerticesDirty();
        const VertexHelper& vh = label->UpdatedGeometry();
        std::size_t n = 0;
        for (const auto& part : vh.parts()) n += part.vertices.size() / 4;
        return n;
    };
    auto lines = [&] { return label->layout().lines.size(); };
    // Unlike quads, this marks nothing dirty itself, so a new colour shows up only if the setter
    // asked for the rebuild.
    auto firstColor = [&] { return label->UpdatedGeometry().parts()[0].vertices[0].color; };
    EXPECT_EQ(quads(), 2u);  // the sheet has no gem yet
    EXPECT_EQ(quads(), 2u);
    // Nothing is called on the label here; the next rebuild has to notice by itself that the sheet
    // has changed.
    sheet.Add("Gem", Rect(0, 0, 32, 32));
    EXPECT_EQ(quads(), 3u);
    label->m_Text = "abc";  // set behind its back: the parse notices the new text
    EXPECT_EQ(quads(), 3u);
    label->SetText("ab cd ef gh");
    EXPECT_EQ(quads(), 8u);
    EXPECT_EQ(lines(), 1u);
    // The added height leaves room for the wrapped lines, so all eight letters are still drawn.
    RT(go)->SetSizeDelta(Vector2(40, 200));  // narrower: the words wrap
    EXPECT_EQ(quads(), 8u);
    EXPECT_GT(lines(), 1u);
    label->SetColor(Color::green);
    EXPECT_EQ(firstColor(), Color::green);
    label->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f));  // a tint is the batch's business
    EXPECT_EQ(firstColor(), Color::green);
}

}  // namespace
}  // namespace engine
