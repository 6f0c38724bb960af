#pragma once
// Textures with a CPU-readable pixel copy.
//
// - Pixel (0, 0) is bottom-left; GetPixels / SetPixels list rows bottom to top, pixel (x, y) at
//   x + y * width. 8-bit channels read as value / 255; float formats keep floats.
// - Set* change the CPU copy only; Apply hands it to the device (the device uploads on first use
//   anyway). Apply(_, true) drops the CPU copy: the texture is then not readable and Get/Set
//   log an error and do nothing.
// - GetPixel outside the texture follows the wrap mode (clamp, repeat or mirror); SetPixel
//   outside it does nothing. A pixel array of the wrong length is an error and changes nothing.
// - ReadPixels copies from the active render target (the screen when none) into the CPU copy.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    Texture2D();  // 2 x 2, RGBA32 (what the content loader fills in later)
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

    TextureFormat format() const { return m_pixels.format(); }
    TextureFormat pixelFormat() const override { return m_pixels.format(); }
    bool mipChain() const { return m_mipChain; }
    int mipmapCount() const;
    bool isReadable() const { return m_readable; }

    Color GetPixel(int x, int y) const;
    // Normalised coordinates, bilinear between texel centres, wrap mode applied.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;

    void SetPixel(int x, int y, Color color);
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);
    void Fill(Color color);

    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size (and format); the contents become transparent black.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // From the active render target (or the screen): source in pixels of that target.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    // PNG or JPEG bytes; on failure logs an error and keeps the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    std::span<const std::uint8_t> GetRawTextureData() const { return m_pixels.bytes(); }
    // Bytes in the texture's own format; the wrong length is an error.
    bool LoadRawTextureData(std::span<const std::uint8_t> data);

    const PixelBuffer& pixels() const { return m_pixels; }
    PixelBuffer& pixels() { return m_pixels; }

    // Shared 4 x 4 textures that shaders fall back to.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();
    static Texture2D* grayTexture();
    static Texture2D* normalTexture();
    // A 32 x 32 white disc fading to transparent at its edge (the particles' default).
    static Texture2D* particleTexture();

private:
    bool CheckReadable(const char* what) const;
    int WrapCoordinate(int c, int size) const;

    PixelBuffer m_pixels;
    bool m_mipChain = true;
    bool m_linear = false;
    bool m_readable = true;
};

}  // namespace engine
