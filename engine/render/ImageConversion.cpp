/*
 * Converts between PNG or JPEG bytes and pixel buffers through the stb libraries, and moves those
 * bytes to and from files. LoadFile chains ReadFile and Decode, while encoding and WriteFile are
 * separate steps for the caller to join. Rows are reversed in both directions, because the buffers
 * start at the bottom row and the files at the top. Failures in decoding and file access come back
 * as false with a message in error.
 */
#include "engine/render/ImageConversion.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

// The stb writers may hand over their output in several pieces, so each call adds to the end of
// the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Top row first, as files store them.
std::vector<std::uint8_t> FlippedRGBA8(const PixelBuffer& pixels) {
    std::vector<std::uint8_t> rgba = pixels.ToRGBA8();
    const std::size_t row = static_cast<std::size_t>(pixels.width()) * 4;
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < pixels.height() / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(pixels.height() - 1 - y) * row;
        std::swap_ranges(a, a + row, b);
    }
    return rgba;
}

}  // namespace

bool ImageConversion::Decode(std::span<const std::uint8_t> data, PixelBuffer& out, std::string& error) {
    if (data.empty()) {
        error = "no image data";
        return false;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "image data too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return four bytes per pixel whatever the file holds; channels only
    // receives the file's own count. The output buffer is not touched until this has succeeded.
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable PNG or JPEG image (") + (reason ? reason : "unknown") + ")";
        return false;
    }
    out.Reset(w, h, TextureFormat::RGBA32);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // With h = 3, buffer row 0 is taken from decoded row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.bytes().data() + static_cast<std::size_t>(y) * row,
                    pixels + static_cast<std::size_t>(h - 1 - y) * row, row);
    stbi_image_free(pixels);
    return true;
}

std::vector<std::uint8_t> ImageConversion::EncodePNG(const PixelBuffer& pixels) {
    std::vector<std::uint8_t> out;
    if (pixels.empty()) return out;
    std::vector<std::uint8_t> rgba = FlippedRGBA8(pixels);
    stbi_write_png_to_func(&Append, &out, pixels.width(), pixels.height(), 4, rgba.data(), pixels.width() * 4);
    return out;
}

std::vector<std::uint8_t> ImageConversion::EncodeJPG(const PixelBuffer& pixels, int quality) {
    std::vector<std::uint8_t> out;
    if (pixels.empty()) return out;
    quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    std::vector<std::uint8_t> rgba = FlippedRGBA8(pixels);
    // stb ignores the fourth channel for JPEG, so alpha is lost here, unlike in EncodePNG.
    stbi_write_jpg_to_func(&Append, &out, pixels.width(), pixels.height(), 4, rgba.data(), quality);
    return out;
}

bool ImageConversion::WriteFile(std::string_view path, std::span<const std::uint8_t> bytes, std::string& error) {
    // Opening with trunc discards the file's old contents before the first byte is written.
    std::ofstream f{std::string(path), std::ios::binary | std::ios::trunc};
    if (!f) {
        error = "cannot open '" + std::string(path) + "' for writing";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        error = "cannot write '" + std::string(path) + "'";
        return false;
    }
    return true;
}

bool ImageConversion::ReadFile(std::string_view path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ifstream f{std::string(path), std::ios::binary};
    if (!f) {
        error = "cannot open '" + std::string(path) + "'";
        return false;
    }
    // An empty file counts as a successful read with no bytes; in LoadFile it is Decode that then
    // rejects it.
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

bool ImageConversion::LoadFile(std::string_view path, PixelBuffer& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes, error)) return false;
    if (!Decode(bytes, out, error)) {
        // The path is added only here, since ReadFile's own message already names it.
        error = "'" + std::string(path) + "': " + error;
        return false;
    }
    return true;
}

}  // namespace engine
