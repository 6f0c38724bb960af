#pragma once
// Pixel formats of textures and render targets, and what each keeps on the CPU.
//
// 8-bit formats store bytes and read back as value / 255. Half and float formats keep full
// floats on the CPU (the device may store halves); one-channel formats read back as (r, 0, 0, 1).
#include <cstddef>
#include <string_view>

namespace engine {

enum class TextureFormat {
    RGBA32,  // four 8-bit channels (the engine's RGBA8)
    RGB24,   // three 8-bit channels, alpha reads as 1
    Alpha8,  // one 8-bit channel read as alpha; colour reads as white
    R8,      // one 8-bit channel
    RHalf,
    RGBAHalf,
    RFloat,
    RGBAFloat,
};

enum class RenderTextureFormat {
    ARGB32,
    ARGBHalf,
    ARGBFloat,
    RHalf,
    RFloat,
    R8,
    Default = ARGB32,
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// Bytes one pixel takes in the CPU copy.
std::size_t BytesPerPixel(TextureFormat format);
// Number of channels the format keeps (1, 3 or 4).
int ChannelCount(TextureFormat format);
bool IsFloatFormat(TextureFormat format);
TextureFormat ToTextureFormat(RenderTextureFormat format);
std::string_view FormatName(TextureFormat format);

}  // namespace engine
