#pragma once
// PNG and JPEG in and out of pixel buffers (rows bottom to top in memory, top row first in the
// files, as image viewers expect).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

class ImageConversion {
public:
    // Decodes PNG or JPEG bytes into an RGBA32 buffer. On failure returns false with a reason.
    static bool Decode(std::span<const std::uint8_t> data, PixelBuffer& out, std::string& error);
    static std::vector<std::uint8_t> EncodePNG(const PixelBuffer& pixels);
    // quality 1..100 (clamped).
    static std::vector<std::uint8_t> EncodeJPG(const PixelBuffer& pixels, int quality);

    static bool WriteFile(std::string_view path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool ReadFile(std::string_view path, std::vector<std::uint8_t>& bytes, std::string& error);
    // Loads a PNG or JPEG file into an RGBA32 buffer.
    static bool LoadFile(std::string_view path, PixelBuffer& out, std::string& error);
};

}  // namespace engine
