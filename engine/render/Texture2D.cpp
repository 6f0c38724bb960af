/*
 * Keeps a texture's pixels on the CPU and hands them to the device. The methods below that read or
 * edit existing pixels ask CheckReadable first, because Apply can drop the CPU copy; Reinitialize
 * and LoadImage put a new buffer in place and make the texture readable again. Editing pixels does
 * not move the revision, so Apply has to follow. Replacing the buffer must be followed by SetSize,
 * which keeps width() and height() equal to the buffer's and moves the revision itself.
 */
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D() : Texture2D(2, 2) {}

// The base and the buffer apply the same lower limit of 1 to each axis, so their sizes agree.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(Kind::Texture2D, width > 0 ? width : 1, height > 0 ? height : 1),
      m_pixels(width > 0 ? width : 1, height > 0 ? height : 1, format),
      m_mipChain(mipChain),
      m_linear(linear) {
    if (width <= 0 || height <= 0)
        Log::Error("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not valid; made 1x1 instead");
}

int Texture2D::mipmapCount() const {
    if (!m_mipChain) return 1;
    int n = 1;
    // Halves the longer side down to 1 and counts the full-size level too: 32 x 8 goes 32, 16, 8,
    // 4, 2, 1, which is 6 levels.
    for (int s = width() > height() ? width() : height(); s > 1; s /= 2) ++n;
    return n;
}

bool Texture2D::CheckReadable(const char* what) const {
    if (m_readable) return true;
    Log::Error(std::string("Texture2D.") + what + ": texture '" + name() + "' is not readable");
    return false;
}

int Texture2D::WrapCoordinate(int c, int size) const {
    if (c >= 0 && c < size) return c;
    switch (wrapMode()) {
        case TextureWrapMode::Repeat: {
            // A C++ remainder takes the sign of the dividend: with size 4, -1 % 4 is -1, which
            // becomes 3.
            int m = c % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            // The pattern runs forwards, then backwards, and repeats after two sizes. With size 4,
            // coordinate 4 gives 3 and 5 gives 2, while -1 becomes 7 and then 0, so the edge texel
            // shows twice in a row.
            int period = size * 2;
            int m = c % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Clamp: break;
    }
    // Clamp leaves the switch and lands here: coordinates below zero take the first texel, those
    // past the end the last.
    return c < 0 ? 0 : size - 1;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) return Color::clear;
    return m_pixels.Get(WrapCoordinate(x, width()), WrapCoordinate(y, height()));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear")) return Color::clear;
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.375 gives 1.0,
    // exactly texel 1; u = 0 gives -0.5, an equal blend of texels -1 and 0, where -1 goes through
    // the wrap mode.
    const float fx = u * static_cast<float>(width()) - 0.5f;
    const float fy = v * static_cast<float>(height()) - 0.5f;
    // Floor, not a plain cast: a cast would take -0.5 to 0 and make the blend weight negative.
    const float x0f = Mathf::Floor(fx), y0f = Mathf::Floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    auto at = [&](int x, int y) { return m_pixels.Get(WrapCoordinate(x, width()), WrapCoordinate(y, height())); };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width(), height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (!CheckReadable("GetPixels")) return out;
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > width() || y + blockHeight > height()) {
        Log::Error("Texture2D.GetPixels: block outside the texture");
        return out;
    }
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) out.push_back(m_pixels.Get(x + i, y + j));
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    if (!CheckReadable("GetPixels32")) return out;
    out.reserve(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    for (int j = 0; j < height(); ++j)
        for (int i = 0; i < width(); ++i) out.emplace_back(m_pixels.Get(i, j));
    return out;
}

// The coordinates reach the buffer unwrapped, unlike those of GetPixel.
void Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel")) return;
    m_pixels.Set(x, y, color);
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) { return SetPixels(0, 0, width(), height(), colors); }

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (!CheckReadable("SetPixels")) return false;
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > width() || y + blockHeight > height()) {
        Log::Error("Texture2D.SetPixels: block outside the texture");
        return false;
    }
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                   std::to_string(blockWidth) + "x" + std::to_string(blockHeight));
        return false;
    }
    // Entry k belongs to pixel (x + k % blockWidth, y + k / blockWidth), the same order in which
    // GetPixels lists a block.
    std::size_t k = 0;
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) m_pixels.Set(x + i, y + j, colors[k++]);
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    // Widened to Color first, so that the length check and the writing are shared with SetPixels.
    std::vector<Color> wide(colors.begin(), colors.end());
    return SetPixels(wide);
}

void Texture2D::Fill(Color color) {
    if (!CheckReadable("Fill")) return;
    m_pixels.Fill(color);
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    // Comes before the upload, so the texture passed to UploadTexture already carries the new
    // revision.
    Touch();
    if (makeNoLongerReadable && m_readable) {
        // The device keeps its copy: upload it now, while the pixels are still here.
        Graphics::device().UploadTexture(*this);
        m_readable = false;
        // clear alone would keep the allocation; shrink_to_fit asks for the memory back. The width
        // and height live in the base class and still answer afterwards.
        m_pixels.bytes().clear();
        m_pixels.bytes().shrink_to_fit();
    }
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format(), m_mipChain); }

bool Texture2D::Reinitialize(int w, int h, TextureFormat format, bool mipChain) {
    if (w <= 0 || h <= 0) {
        Log::Error("Texture2D.Reinitialize: size " + std::to_string(w) + "x" + std::to_string(h) + " is not valid");
        return false;
    }
    m_pixels.Reset(w, h, format);
    m_mipChain = mipChain;
    // The new buffer has pixels again, so this also revives a texture whose CPU copy Apply had
    // dropped.
    m_readable = true;
    SetSize(w, h);
    return true;
}

// Rounds the source rectangle to whole pixels, then lets the device write straight into the CPU
// buffer. The revision stays as it is until Apply.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    if (!CheckReadable("ReadPixels")) return;
    RectInt src(Mathf::RoundToInt(source.x), Mathf::RoundToInt(source.y), Mathf::RoundToInt(source.width),
                Mathf::RoundToInt(source.height));
    Graphics::device().ReadPixels(RenderTexture::active(), src, m_pixels, destX, destY);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    std::string error;
    // Decoding goes into a local buffer, which replaces m_pixels only on success.
    PixelBuffer decoded;
    if (!ImageConversion::Decode(data, decoded, error)) {
        Log::Error("Texture2D.LoadImage: " + error);
        return false;
    }
    // Decoded images are RGBA32 whatever the texture had, as the engine does for PNG and JPEG.
    m_pixels = std::move(decoded);
    m_readable = true;
    // The size is read from m_pixels because decoded has been moved from by now.
    SetSize(m_pixels.width(), m_pixels.height());
    // Must come after SetSize, since Apply uploads the texture at its current size before it drops
    // the pixels.
    if (markNonReadable) Apply(false, true);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!CheckReadable("EncodeToPNG")) return {};
    return ImageConversion::EncodePNG(m_pixels);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (!CheckReadable("EncodeToJPG")) return {};
    return ImageConversion::EncodeJPG(m_pixels, quality);
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (!CheckReadable("LoadRawTextureData")) return false;
    // The copy below writes into the existing bytes and cannot grow them, so the sizes must match
    // exactly.
    if (data.size() != m_pixels.bytes().size()) {
        Log::Error("Texture2D.LoadRawTextureData: " + std::to_string(data.size()) + " bytes, the texture needs " +
                   std::to_string(m_pixels.bytes().size()));
        return false;
    }
    std::copy(data.begin(), data.end(), m_pixels.bytes().begin());
    return true;
}

namespace {

// Nothing here deletes the result; each caller keeps it in a static pointer. The last constructor
// argument turns the mip chain off.
Texture2D* MakeSolid(const char* name, Color c) {
    auto* t = new Texture2D(4, 4, TextureFormat::RGBA32, false);
    t->SetName(name);
    t->Fill(c);
    t->Apply();
    return t;
}

}  // namespace

// Built once on first use and kept for the whole run, like the engine's own defaults.
Texture2D* Texture2D::whiteTexture() {
    static Texture2D* t = (MakeSolid("white", Color::white));
    return t;
}
Texture2D* Texture2D::blackTexture() {
    static Texture2D* t = (MakeSolid("black", Color::black));
    return t;
}
Texture2D* Texture2D::grayTexture() {
    static Texture2D* t = (MakeSolid("gray", Color(0.5f, 0.5f, 0.5f, 0.5f)));
    return t;
}
Texture2D* Texture2D::normalTexture() {
    // With the usual 2c - 1 decoding this is about (0, 0, 1), a normal that leaves the surface
    // unbent.
    static Texture2D* t = (MakeSolid("bump", Color(0.5f, 0.5f, 1.0f, 1.0f)));
    return t;
}

Texture2D* Texture2D::particleTexture() {
    static Texture2D* t = [] {
        auto* disc = new Texture2D(32, 32, TextureFormat::RGBA32, true);
        disc->SetName("particle");
        disc->SetWrapMode(TextureWrapMode::Clamp);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Maps texel centres to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the disc is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / 16.0f - 1.0f;
                // Falls from 1 at the middle to 0 at radius 1; the corners lie beyond that and are
                // clamped to 0.
                const float edge = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
                // Opaque out to a distance of 0.6, where 0.4 * 2.5 reaches 1, then fading: at 0.8
                // the alpha is 0.5.
                disc->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, Mathf::Clamp01(edge * 2.5f)));
            }
        disc->Apply();
        return disc;
    }();
    return t;
}

}  // namespace engine
