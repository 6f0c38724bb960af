#pragma once
// A CPU pixel array in one texture format: the readable copy of a Texture2D and the CPU side of
// render targets and compute buffers.
//
// Pixel (0, 0) is the bottom-left one; rows run bottom to top, pixel (x, y) at x + y * width.
// Reads convert to Color (8-bit channels as value / 255); writes convert back (8-bit channels
// clamped and rounded). Coordinates outside the array are the caller's to avoid: Get and Set
// check them and read clear / write nothing.
//
// Fill only notes the colour: most fills (every camera's clear on the null device) are never
// read, so the bytes are written the first time something looks at or changes single pixels.
// Reads of a filled buffer see the colour either way. A new or reset buffer is a pending fill
// of zeros, so targets that are only ever cleared never allocate their pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, TextureFormat format);

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    void Fill(Color c);
    // Resizes and clears to zero (transparent black).
    void Reset(int width, int height, TextureFormat format);

    // Bilinear sample at normalised (u, v), texel centres at (i + 0.5) / size, clamped to the edge.
    Color Sample(float u, float v, bool bilinear) const;

    std::vector<std::uint8_t>& bytes() {
        Materialize();
        return m_bytes;
    }
    const std::vector<std::uint8_t>& bytes() const {
        Materialize();
        return m_bytes;
    }

    // Every pixel as RGBA8 bytes, rows bottom to top (what the devices upload and encoders take).
    std::vector<std::uint8_t> ToRGBA8() const;
    // Every pixel as four floats.
    std::vector<float> ToRGBAFloat() const;
    void FromRGBAFloat(const float* rgba);
    void FromRGBA8(const std::uint8_t* rgba);

private:
    std::size_t Offset(int x, int y) const;
    std::size_t ByteCount() const;
    Color Decode(const std::uint8_t* p) const;
    void Encode(std::uint8_t* p, Color c) const;
    // Writes a pending fill into the bytes.
    void Materialize() const {
        if (m_filled) WriteFill();
    }
    void WriteFill() const;

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    // Mutable for the fill that a const read may have to write out first.
    mutable std::vector<std::uint8_t> m_bytes;
    // Every pixel holds m_fill, not yet written to m_bytes (which is then empty or stale);
    // otherwise m_bytes holds every pixel.
    mutable bool m_filled = false;
    std::array<std::uint8_t, 16> m_fill{};  // one pixel's bytes
};

}  // namespace engine
