/*
 * Answers questions about pixel formats by plain switches and maps render target formats to
 * texture formats. The functions keep no state. A new format has to be added to each switch that
 * should know it.
 */
#include "engine/render/TextureFormat.h"

namespace engine {

std::size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8:
        case TextureFormat::R8: return 1;
        case TextureFormat::RHalf:
        // Halves are kept as full floats on the CPU, so RHalf takes as much as RFloat.
        case TextureFormat::RFloat: return 4;
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat: return 16;
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when
    // an enumerator has no case.
    return 4;
}

int ChannelCount(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
        case TextureFormat::RHalf:
        case TextureFormat::RFloat: return 1;
        // Covers the RGBA formats; a new format with fewer channels needs its own case, or it
        // silently counts as 4.
        default: return 4;
    }
}

bool IsFloatFormat(TextureFormat format) {
    switch (format) {
        case TextureFormat::RHalf:
        case TextureFormat::RGBAHalf:
        case TextureFormat::RFloat:
        case TextureFormat::RGBAFloat: return true;
        default: return false;
    }
}

TextureFormat ToTextureFormat(RenderTextureFormat format) {
    // Default needs no case: it has the same value as ARGB32, and a second label would not
    // compile.
    switch (format) {
        case RenderTextureFormat::ARGB32: return TextureFormat::RGBA32;
        case RenderTextureFormat::ARGBHalf: return TextureFormat::RGBAHalf;
        case RenderTextureFormat::ARGBFloat: return TextureFormat::RGBAFloat;
        case RenderTextureFormat::RHalf: return TextureFormat::RHalf;
        case RenderTextureFormat::RFloat: return TextureFormat::RFloat;
        case RenderTextureFormat::R8: return TextureFormat::R8;
    }
    return TextureFormat::RGBA32;
}

std::string_view FormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::R8: return "R8";
        case TextureFormat::RHalf: return "RHalf";
        case TextureFormat::RGBAHalf: return "RGBAHalf";
        case TextureFormat::RFloat: return "RFloat";
        case TextureFormat::RGBAFloat: return "RGBAFloat";
    }
    return "?";
}

}  // namespace engine
