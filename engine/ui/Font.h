#pragma once
// A font: a TrueType / OpenType face read with FreeType, an optional bold face, a fallback chain
// for characters the face lacks, and a glyph atlas the text graphics sample.
//
// - Glyphs are rasterised on first use at a pixel size into atlas pages (1024 x 1024 RGBA,
//   white with the coverage in alpha, one pixel of padding); a full page starts another, glyphs
//   never move, so geometry built earlier stays valid.
// - Bold uses the bold face when there is one (Load finds "<name>-Bold<ext>" next to the file),
//   else an emboldened outline.
// - A character the face lacks is looked up in the fallbacks, in order; fallback files are
//   opened on first need, and missing or unreadable ones are skipped without a word. The default
//   chain lists common system fonts for other scripts under /usr/share/fonts.
// - A character no face has draws as the main face's missing-glyph box.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

struct FontMetrics {
    float ascender = 0.0f;    // pixels above the baseline
    float descender = 0.0f;   // pixels below it (negative)
    float lineHeight = 0.0f;  // baseline to baseline
};

struct GlyphInfo {
    float advance = 0.0f;  // pixels
    int left = 0;          // bitmap offset from the pen, pixels
    int top = 0;           // bitmap top above the baseline, pixels
    int width = 0;
    int height = 0;
    int page = -1;  // -1: nothing to draw (a space)
    Rect uv;
    bool rasterized = false;
};

class Font : public Object {
public:
    ~Font() override;

    // Reads a font file; nullptr and an error message when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    static std::unique_ptr<Font> FromMemory(std::vector<std::uint8_t> data, std::string name, std::string& error);
    // System fonts for scripts the shipped font lacks, in the order they are tried.
    static const std::vector<std::string>& DefaultFallbackPaths();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Adds a font file to the end of the fallback chain (opened on first need).
    void AddFallback(std::string path);
    void ClearFallbacks();
    std::size_t fallbackCount() const { return m_fallbacks.size(); }
    // Loads the bold face from a file (replacing the synthetic bold); false if unreadable.
    bool LoadBoldFace(const std::string& path);
    bool hasBoldFace() const { return m_boldFace != nullptr; }

    // True when the face or a fallback has the character.
    bool HasCharacter(char32_t codePoint);
    FontMetrics GetMetrics(int pixelSize);
    // The glyph of a character at a pixel size, rasterised into the atlas on first use.
    const GlyphInfo& GetGlyph(char32_t codePoint, int pixelSize, bool bold);
    // Only the advance (nothing is rasterised): for measuring at sizes that may not be drawn.
    float GetAdvance(char32_t codePoint, int pixelSize, bool bold);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    Texture2D* page(int index) const;
    // Hands pages changed since the last call to the device (once per text rebuild).
    void ApplyPages();
    // Every glyph rasterised so far (tests and benchmarks).
    std::size_t glyphCount() const;

private:
    struct Library;
    struct Face;
    struct Page;

    Font();
    static std::unique_ptr<Face> OpenFace(void* library, const std::string& path, std::vector<std::uint8_t> data,
                                          std::string& error);
    Face* FaceFor(char32_t codePoint, bool bold, unsigned& glyphIndex, bool& synthesizeBold);
    bool Place(int width, int height, int& page, int& x, int& y);

    std::string m_name;
    std::unique_ptr<Library> m_library;
    std::unique_ptr<Face> m_face;
    std::unique_ptr<Face> m_boldFace;
    struct Fallback {
        std::string path;
        std::unique_ptr<Face> face;
        bool tried = false;
    };
    std::vector<Fallback> m_fallbacks;
    GlyphInfo& Entry(char32_t codePoint, int pixelSize, bool bold, bool rasterize);

    std::unordered_map<std::uint64_t, GlyphInfo> m_glyphs;
    std::map<int, FontMetrics> m_metrics;
    std::vector<std::unique_ptr<Page>> m_pages;
};

}  // namespace engine
