/*
 * Decodes a whole Ogg Vorbis file in memory into interleaved float samples, using stb_vorbis.
 * DecodeOgg opens the stream, checks channels and sample rate before decoding, then collects
 * chunks until the decoder gives no more. Failures come back through Fail as a result with an
 * error text and no samples, never as a partial clip.
 */
#include <climits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/DecodedAudio.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::detail {
namespace {

std::string Describe(int error) {
    switch (error) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_feature_not_supported: return "uses a feature the decoder does not support";
        case VORBIS_too_many_channels: return "too many channels";
        case VORBIS_unexpected_eof: return "ends in the middle of the stream (truncated?)";
        case VORBIS_invalid_setup: return "invalid codec set-up header";
        case VORBIS_invalid_stream: return "invalid stream";
        case VORBIS_missing_capture_pattern: return "not an Ogg stream";
        case VORBIS_invalid_stream_structure_version: return "unknown Ogg structure version";
        case VORBIS_invalid_first_page: return "first page is not a Vorbis header";
        case VORBIS_bad_packet_type: return "bad packet type";
        default: return "decoder error " + std::to_string(error);
    }
}

DecodedAudio Fail(std::string why) {
    DecodedAudio d;
    d.error = std::move(why);
    return d;
}

}  // namespace

DecodedAudio DecodeOgg(std::span<const std::uint8_t> bytes) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail("file too large");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return Fail("Ogg Vorbis: " + Describe(error));

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    // From here on, each way out has to close the decoder first.
    if (out.channels < 1 || out.channels > AudioClip::kMaxChannels) {
        stb_vorbis_close(vorbis);
        return Fail(std::to_string(info.channels) + " channels (only mono and stereo)");
    }
    if (out.frequency < AudioClip::kMinFrequency || out.frequency > AudioClip::kMaxFrequency) {
        stb_vorbis_close(vorbis);
        return Fail("sample rate " + std::to_string(info.sample_rate) + " out of range");
    }

    constexpr int kChunkFrames = 4096;
    // Sized in floats, not frames: stereo needs 8192. The decoder is given the float count but
    // returns frames per channel, so 1000 stereo frames append 2000 floats.
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * out.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, out.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        // Zero can mean the end or an error, which is why the error is checked after the loop.
        if (frames <= 0) break;
        out.data.insert(out.data.end(), chunk.begin(), chunk.begin() + frames * out.channels);
    }
    // Read before closing, which frees the decoder. Running out of data is not treated as a
    // failure.
    error = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    if (error != VORBIS__no_error && error != VORBIS_need_more_data) return Fail("Ogg Vorbis: " + Describe(error));
    // Decoded peaks can overshoot full scale, so 1.2 becomes 1; v != v is true only for NaN, which
    // becomes silence.
    for (float& v : out.data) v = v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
    return out;
}

}  // namespace engine::detail
