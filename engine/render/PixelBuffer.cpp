/*
 * Holds pixels in one of two states, a single encoded pixel that stands for the whole array or the
 * full byte array, and converts between bytes and Color on each access. Encode and Decode are the
 * one place where a format's layout is known, so they have to stay mirror images. Single reads
 * decode whichever state is current, while single writes first expand a pending fill through
 * WriteFill. The bulk conversions copy bytes directly for RGBA32 and go pixel by pixel through Get
 * and Set for the other formats.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Copies the bytes because a float pointer into a byte array would break the aliasing rules and
// could be misaligned.
float LoadFloat(const std::uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

void StoreFloat(std::uint8_t* p, float f) { std::memcpy(p, &f, sizeof f); }

}  // namespace

PixelBuffer::PixelBuffer(int width, int height, TextureFormat format) { Reset(width, height, format); }

void PixelBuffer::Reset(int width, int height, TextureFormat format) {
    // A negative size becomes 0; cast to size_t in ByteCount it would turn into a huge number.
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_format = format;
    // A pending fill of zeros: the bytes are allocated when something first needs them.
    m_bytes.clear();
    m_fill.fill(0);
    m_filled = true;
}

std::size_t PixelBuffer::ByteCount() const {
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * BytesPerPixel(m_format);
}

// Does no range check, so callers test Contains first. In an RGBA32 buffer 4 wide, pixel (1, 2) is
// index 1 + 2 * 4 = 9, byte 36.
std::size_t PixelBuffer::Offset(int x, int y) const {
    return (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)) *
           BytesPerPixel(m_format);
}

Color PixelBuffer::Get(int x, int y) const {
    if (!Contains(x, y)) return Color::clear;
    // While a fill is pending m_bytes may be empty or stale, so the one encoded pixel answers for
    // every position and nothing is allocated.
    return Decode(m_filled ? m_fill.data() : m_bytes.data() + Offset(x, y));
}

Color PixelBuffer::Decode(const std::uint8_t* p) const {
    switch (m_format) {
        case TextureFormat::RGBA32: return Color(Color32(p[0], p[1], p[2], p[3]));
        case TextureFormat::RGB24: return Color(Color32(p[0], p[1], p[2], 255));
        case TextureFormat::Alpha8: return Color(1.0f, 1.0f, 1.0f, static_cast<float>(p[0]) / 255.0f);
        case TextureFormat::R8: return Color(static_cast<float>(p[0]) / 255.0f, 0.0f, 0.0f, 1.0f);
        // Half formats are held as 32-bit floats, exactly like the Float ones; Encode does the
        // same.
        case TextureFormat::RHalf:
        case TextureFormat::RFloat: return Color(LoadFloat(p), 0.0f, 0.0f, 1.0f);
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            return Color(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8), LoadFloat(p + 12));
    }
    return Color::clear;
}

void PixelBuffer::Set(int x, int y, Color c) {
    if (!Contains(x, y)) return;
    // Has to come before the write: with the fill still pending, later reads would ignore the
    // changed pixel.
    Materialize();
    Encode(m_bytes.data() + Offset(x, y), c);
}

void PixelBuffer::Encode(std::uint8_t* p, Color c) const {
    switch (m_format) {
        case TextureFormat::RGBA32: {
            Color32 b(c);
            p[0] = b.r;
            p[1] = b.g;
            p[2] = b.b;
            p[3] = b.a;
            break;
        }
        case TextureFormat::RGB24: {
            Color32 b(c);
            p[0] = b.r;
            p[1] = b.g;
            p[2] = b.b;
            break;
        }
        // Channels the format lacks are dropped here; Decode gives them fixed values, such as
        // white for Alpha8.
        case TextureFormat::Alpha8: p[0] = Color32(c).a; break;
        case TextureFormat::R8: p[0] = Color32(c).r; break;
        case TextureFormat::RHalf:
        case TextureFormat::RFloat: StoreFloat(p, c.r); break;
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            StoreFloat(p, c.r);
            StoreFloat(p + 4, c.g);
            StoreFloat(p + 8, c.b);
            StoreFloat(p + 12, c.a);
            break;
    }
}

void PixelBuffer::Fill(Color c) {
    if (empty()) return;
    Encode(m_fill.data(), c);  // every format's encoding sets all of a pixel's bytes
    // m_bytes keeps its old contents and size, so a later WriteFill can overwrite it without
    // allocating.
    m_filled = true;
}

void PixelBuffer::WriteFill() const {
    m_filled = false;
    const std::size_t bpp = BytesPerPixel(m_format);
    const std::size_t size = ByteCount();
    if (m_bytes.size() != size) {
        // Not allocated yet: each byte is written once, straight to its value.
        m_bytes.clear();
        // Opaque white in RGBA32 is four bytes of 255 and takes this path; opaque red (255, 0, 0,
        // 255) needs the block below.
        if (std::all_of(m_fill.begin(), m_fill.begin() + static_cast<std::ptrdiff_t>(bpp),
                        [&](std::uint8_t b) { return b == m_fill[0]; })) {
            m_bytes.assign(size, m_fill[0]);
            return;
        }
        // Room for 256 pixels of the largest size, 16 bytes. Blocks hold whole pixels, so
        // appending them keeps the pattern aligned; 1000 RGBA32 pixels take three blocks of 1024
        // bytes and a last piece of 928.
        std::array<std::uint8_t, 16 * 256> block;
        const std::size_t blockSize = bpp * 256;
        for (std::size_t i = 0; i < blockSize; i += bpp) std::memcpy(block.data() + i, m_fill.data(), bpp);
        m_bytes.reserve(size);
        for (std::size_t done = 0; done < size; done += blockSize)
            m_bytes.insert(m_bytes.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(std::min(blockSize, size - done)));
        return;
    }
    // An empty buffer gets here with both sizes 0, and copying even one pixel would run past its
    // end.
    if (size < bpp) return;
    std::memcpy(m_bytes.data(), m_fill.data(), bpp);
    // Doubling copies: a few large memcpys instead of one per pixel.
    std::size_t done = bpp;
    // Ten RGBA32 pixels grow as 4, 8, 16, 32, 40 bytes. As n never exceeds done, source and target
    // don't overlap.
    while (done < size) {
        const std::size_t n = std::min(done, size - done);
        std::memcpy(m_bytes.data() + done, m_bytes.data(), n);
        done += n;
    }
}

Color PixelBuffer::Sample(float u, float v, bool bilinear) const {
    if (empty()) return Color::clear;
    // The half-texel shift puts texel centres on whole numbers: at width 4, u = 0.375 gives
    // exactly 1.
    const float fx = u * static_cast<float>(m_width) - 0.5f;
    const float fy = v * static_cast<float>(m_height) - 0.5f;
    auto clampX = [&](int x) { return x < 0 ? 0 : (x >= m_width ? m_width - 1 : x); };
    auto clampY = [&](int y) { return y < 0 ? 0 : (y >= m_height ? m_height - 1 : y); };
    if (!bilinear) return Get(clampX(Mathf::RoundToInt(fx)), clampY(Mathf::RoundToInt(fy)));
    const float x0f = Mathf::Floor(fx), y0f = Mathf::Floor(fy);
    // Weights come from the unclamped floor. At width 4, u = 0 gives fx = -0.5 and tx = 0.5, but
    // both columns clamp to 0, so the edge colour comes out unblended.
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = clampX(static_cast<int>(x0f)), x1 = clampX(static_cast<int>(x0f) + 1);
    const int y0 = clampY(static_cast<int>(y0f)), y1 = clampY(static_cast<int>(y0f) + 1);
    const Color bottom = Color::LerpUnclamped(Get(x0, y0), Get(x1, y0), tx);
    const Color top = Color::LerpUnclamped(Get(x0, y1), Get(x1, y1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<std::uint8_t> PixelBuffer::ToRGBA8() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    if (m_format == TextureFormat::RGBA32) {
        Materialize();
        if (!out.empty()) std::memcpy(out.data(), m_bytes.data(), out.size());  // an empty buffer has no bytes at all
        return out;
    }
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Get leaves a pending fill pending; float channels are clamped to the 8-bit range
            // here.
            Color32 c(Get(x, y));
            out[i++] = c.r;
            out[i++] = c.g;
            out[i++] = c.b;
            out[i++] = c.a;
        }
    return out;
}

std::vector<float> PixelBuffer::ToRGBAFloat() const {
    std::vector<float> out(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Color c = Get(x, y);
            out[i++] = c.r;
            out[i++] = c.g;
            out[i++] = c.b;
            out[i++] = c.a;
        }
    return out;
}

// The input must hold width * height * 4 floats, rows bottom to top.
void PixelBuffer::FromRGBAFloat(const float* rgba) {
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x, i += 4) Set(x, y, Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]));
}

void PixelBuffer::FromRGBA8(const std::uint8_t* rgba) {
    if (m_format == TextureFormat::RGBA32) {
        m_filled = false;  // every byte is overwritten
        // Also sizes m_bytes if it was never allocated. The input must not point into m_bytes
        // itself, which assign forbids.
        m_bytes.assign(rgba, rgba + ByteCount());
        return;
    }
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x, i += 4)
            Set(x, y, Color(Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3])));
}

}  // namespace engine
