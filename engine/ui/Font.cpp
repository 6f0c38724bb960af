/*
 * Turns characters into drawable glyphs: it opens faces through FreeType, picks one that has the
 * character and copies the rendered coverage into atlas textures. GetGlyph and GetAdvance both go
 * through Entry, which caches results in m_glyphs, asks FaceFor for a face and Place for atlas
 * room. FaceFor opens fallback files lazily, so a lookup can touch the disk. Writing a glyph
 * changes the page's pixel bytes and marks the page dirty, so ApplyPages has to run after the
 * glyph calls and before drawing.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/render/Texture2D.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {

namespace {
constexpr int kPageSize = 1024;
// Empty border on each side of a glyph, so that filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;
}  // namespace

// FT_Done_FreeType also releases the library's faces, so each Face has to be destroyed first. Font
// declares m_library ahead of its faces, and members are destroyed in reverse order.
struct Font::Library {
    FT_Library library = nullptr;
    ~Library() {
        if (library) FT_Done_FreeType(library);
    }
};

struct Font::Face {
    FT_Face face = nullptr;
    std::vector<std::uint8_t> data;  // for faces read from memory: FreeType reads it in place
    int slot = 0;
    int currentSize = -1;
    // The body runs before data is freed, as FT_Done_Face needs for a face opened from memory.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // currentSize changes only on success, so a size that failed is tried again on the next call.
    bool SetSize(int px) {
        if (px == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
};

// Glyphs are packed left to right on shelves; only the open shelf of the last page takes new ones.
struct Font::Page {
    std::unique_ptr<Texture2D> texture;
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // tallest glyph on it
    int cursorX = 0;
    bool dirty = false;
};

Font::Font() = default;
// Defined here because Library, Face and Page are incomplete in the header, and unique_ptr needs
// the full types to delete them.
Font::~Font() = default;

const std::vector<std::string>& Font::DefaultFallbackPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    return paths;
}

// Non-empty data selects the memory route and path is ignored; otherwise the file is opened. Only
// the face at index 0 is read, even from a collection file.
std::unique_ptr<Font::Face> Font::OpenFace(void* libraryHandle, const std::string& path, std::vector<std::uint8_t> data,
                                           std::string& error) {
    auto library = static_cast<FT_Library>(libraryHandle);
    auto face = std::make_unique<Font::Face>();
    // Moved in before FreeType gets the pointer; the bytes must stay in place for as long as the
    // face lives.
    face->data = std::move(data);
    FT_Error e;
    if (!face->data.empty())
        e = FT_New_Memory_Face(library, face->data.data(), static_cast<FT_Long>(face->data.size()), 0, &face->face);
    else
        e = FT_New_Face(library, path.c_str(), 0, &face->face);
    if (e != 0 || !face->face) {
        error = "not a font FreeType can read (error " + std::to_string(e) + ")";
        face->face = nullptr;
        return nullptr;
    }
    // Glyphs are requested at arbitrary pixel sizes, which a face with only fixed-size bitmaps
    // cannot supply.
    if (!(face->face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        error = "not a scalable font";
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return face;
}

namespace {

// For example, fonts/ui.ttf gives fonts/ui-Bold.ttf.
std::string BoldSibling(const std::string& path) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string())).string();
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->m_library = std::make_unique<Library>();
    if (FT_Init_FreeType(&font->m_library->library) != 0) {
        error = "FreeType does not start";
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "'" + path + "' is not a file";
        return nullptr;
    }
    std::string why;
    font->m_face = OpenFace(font->m_library->library, path, {}, why);
    if (!font->m_face) {
        error = "'" + path + "': " + why;
        return nullptr;
    }
    font->m_name = std::filesystem::path(path).stem().string();
    const std::string bold = BoldSibling(path);
    // If the bold file cannot be read, m_boldFace stays null, bold is synthesised and the load
    // still succeeds.
    if (std::filesystem::is_regular_file(bold, ec)) font->LoadBoldFace(bold);
    for (const std::string& f : DefaultFallbackPaths()) font->AddFallback(f);
    return font;
}

std::unique_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, std::string name, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->m_library = std::make_unique<Library>();
    if (FT_Init_FreeType(&font->m_library->library) != 0) {
        error = "FreeType does not start";
        return nullptr;
    }
    // OpenFace takes empty data as a request to open its path, which is empty here, so this case
    // has to stop earlier.
    if (data.empty()) {
        error = "'" + name + "' is empty";
        return nullptr;
    }
    std::string why;
    font->m_face = OpenFace(font->m_library->library, {}, std::move(data), why);
    if (!font->m_face) {
        error = "'" + name + "': " + why;
        return nullptr;
    }
    // Moved only now, because the error messages above still use the name.
    font->m_name = std::move(name);
    for (const std::string& f : DefaultFallbackPaths()) font->AddFallback(f);
    return font;
}

void Font::AddFallback(std::string path) { m_fallbacks.push_back(Fallback{std::move(path), nullptr, false}); }

void Font::ClearFallbacks() { m_fallbacks.clear(); }

bool Font::LoadBoldFace(const std::string& path) {
    std::string why;
    auto face = OpenFace(m_library->library, path, {}, why);
    if (!face) return false;
    face->slot = 1;
    m_boldFace = std::move(face);
    return true;
}

// Searches the bold face, the main face, then the fallbacks; glyph index 0 means a face lacks the
// character. synthesizeBold tells the caller that bold was requested but the chosen face is not
// the bold one. The result is never null: without a match it is the main face with index 0.
Font::Face* Font::FaceFor(char32_t cp, bool bold, unsigned& glyphIndex, bool& synthesizeBold) {
    synthesizeBold = false;
    if (bold && m_boldFace) {
        glyphIndex = FT_Get_Char_Index(m_boldFace->face, cp);
        if (glyphIndex) return m_boldFace.get();
    }
    glyphIndex = FT_Get_Char_Index(m_face->face, cp);
    if (glyphIndex) {
        synthesizeBold = bold;
        return m_face.get();
    }
    for (std::size_t i = 0; i < m_fallbacks.size(); ++i) {
        Fallback& f = m_fallbacks[i];
        if (!f.tried) {
            // Set before the check, so a missing or unreadable file costs one attempt and not one
            // per character.
            f.tried = true;
            std::error_code ec;
            if (std::filesystem::is_regular_file(f.path, ec)) {
                std::string why;
                f.face = OpenFace(m_library->library, f.path, {}, why);
                if (f.face) f.face->slot = static_cast<int>(2 + i);
            }
        }
        if (!f.face) continue;
        glyphIndex = FT_Get_Char_Index(f.face->face, cp);
        if (glyphIndex) {
            synthesizeBold = bold;
            return f.face.get();
        }
    }
    glyphIndex = 0;
    synthesizeBold = bold;
    return m_face.get();
}

bool Font::HasCharacter(char32_t cp) {
    unsigned index = 0;
    bool synth = false;
    FaceFor(cp, false, index, synth);
    return index != 0;
}

FontMetrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = m_metrics.find(pixelSize);
    if (it != m_metrics.end()) return it->second;
    FontMetrics m;
    // FreeType gives these values in 1/64 pixel, so 1216 becomes 19.0. If the size cannot be set,
    // zeros are cached for it.
    if (m_face->SetSize(pixelSize)) {
        const FT_Size_Metrics& sm = m_face->face->size->metrics;
        m.ascender = static_cast<float>(sm.ascender) / 64.0f;
        m.descender = static_cast<float>(sm.descender) / 64.0f;
        m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    }
    return m_metrics.emplace(pixelSize, m).first->second;
}

// Returns the glyph's own corner without padding, y counted down from the top of the page. A 20 x
// 30 glyph takes a 22 x 32 cell; with cursorX at 1010, 1010 + 22 exceeds 1024, so the shelf
// closes, the next one starts shelfHeight further down and x becomes 1. False means that the
// padded cell is larger than a whole page.
bool Font::Place(int width, int height, int& pageIndex, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (!m_pages.empty()) {
        Page& p = *m_pages.back();
        if (p.cursorX + w > kPageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h <= kPageSize) {
            x = p.cursorX + kPadding;
            y = p.shelfY + kPadding;
            p.cursorX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            pageIndex = static_cast<int>(m_pages.size()) - 1;
            return true;
        }
    }
    auto page = std::make_unique<Page>();
    page->texture = std::make_unique<Texture2D>(kPageSize, kPageSize, TextureFormat::RGBA32, false);
    page->texture->SetName(m_name + " Atlas " + std::to_string(m_pages.size()));
    page->texture->SetWrapMode(TextureWrapMode::Clamp);
    page->texture->Fill(Color(1.0f, 1.0f, 1.0f, 0.0f));
    page->dirty = true;
    m_pages.push_back(std::move(page));
    detail::UIChanged();  // texts drawing from this font see a new main texture
    // Recurses once at most: the new page is empty and the size check has passed, so the cell
    // fits.
    return Place(width, height, pageIndex, x, y);
}

const GlyphInfo& Font::GetGlyph(char32_t cp, int pixelSize, bool bold) { return Entry(cp, pixelSize, bold, true); }

float Font::GetAdvance(char32_t cp, int pixelSize, bool bold) { return Entry(cp, pixelSize, bold, false).advance; }

std::size_t Font::glyphCount() const {
    std::size_t n = 0;
    // Advance-only entries are left out, while blank glyphs and failed loads count, since they are
    // marked rasterized too.
    for (const auto& [key, info] : m_glyphs) n += info.rasterized;
    return n;
}

// An entry may be filled in two steps: measuring stores the advance alone, and a later call with
// rasterize set adds the bitmap. Returned references survive growth of the cache, because
// unordered_map does not move its elements.
GlyphInfo& Font::Entry(char32_t cp, int pixelSize, bool bold, bool rasterize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Bits 0 to 31 hold the character, bit 32 bold and the bits above it the size: size 24, bold,
    // 'A' gives 0x3100000041.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(pixelSize) << 33) | (static_cast<std::uint64_t>(bold) << 32) | cp;
    auto [it, made] = m_glyphs.try_emplace(key);
    GlyphInfo& info = it->second;
    if (!made && (info.rasterized || !rasterize)) return info;

    unsigned index = 0;
    bool synth = false;
    Face* face = FaceFor(cp, bold, index, synth);
    if (!face->SetSize(pixelSize) || FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT) != 0) {
        info.rasterized = true;  // nothing to draw, and no point trying again
        return info;
    }
    FT_GlyphSlot slot = face->face->glyph;
    float extra = 0.0f;
    if (synth && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // About a twenty-fourth of the size, as bold weights thicken strokes.
        const FT_Pos strength = std::max<FT_Pos>(static_cast<FT_Pos>(pixelSize) * 64 / 24, 16);
        FT_Outline_Embolden(&slot->outline, strength);
        extra = static_cast<float>(strength) / 64.0f;
    }
    info.advance = static_cast<float>(slot->advance.x) / 64.0f + extra;
    if (!rasterize) return info;
    info.rasterized = true;
    // A blank such as a space stops here with its advance set and page still -1.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
        return info;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int pageIndex = -1, x = 0, y = 0;
    // A glyph too large for a page keeps its advance but is not drawn.
    if (!Place(w, h, pageIndex, x, y)) return info;
    Page& page = *m_pages[static_cast<std::size_t>(pageIndex)];
    std::vector<std::uint8_t>& bytes = page.texture->pixels().bytes();
    // Atlas rows run bottom to top; the bitmap's top row goes highest. The page is white
    // already: coverage goes into alpha.
    const int top = kPageSize - y - 1;
    for (int row = 0; row < h; ++row) {
        // pitch is the step between bitmap rows and may differ from the width.
        const unsigned char* src = bm.buffer + row * bm.pitch;
        std::uint8_t* dst =
            bytes.data() + (static_cast<std::size_t>(top - row) * kPageSize + static_cast<std::size_t>(x)) * 4;
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    page.dirty = true;
    info.page = pageIndex;
    info.width = w;
    info.height = h;
    info.left = slot->bitmap_left;
    info.top = slot->bitmap_top;
    const float inv = 1.0f / static_cast<float>(kPageSize);
    // With y = 1 and h = 30, top is 1022, the rows fill 1022 down to 993, and the rectangle starts
    // at 993/1024.
    info.uv = Rect(static_cast<float>(x) * inv, static_cast<float>(top - h + 1) * inv, static_cast<float>(w) * inv,
                   static_cast<float>(h) * inv);
    return info;
}

Texture2D* Font::page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    return m_pages[static_cast<std::size_t>(index)]->texture.get();
}

void Font::ApplyPages() {
    for (auto& p : m_pages)
        if (p->dirty) {
            p->texture->Apply(false);
            p->dirty = false;
        }
}

}  // namespace engine
