#pragma once
// What a file decoder hands back to AudioClip: interleaved float samples, or why there are none.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> data;  // interleaved, channels per frame
    std::string error;        // empty on success

    bool Ok() const { return error.empty(); }
};

// RIFF/WAVE: PCM 8 (unsigned), 16, 24 and 32-bit, IEEE float 32 and 64-bit, also wrapped in
// WAVE_FORMAT_EXTENSIBLE.
DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes);
// Ogg Vorbis, through stb_vorbis.
DecodedAudio DecodeOgg(std::span<const std::uint8_t> bytes);

}  // namespace engine::detail
