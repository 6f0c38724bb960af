/*
 * Turns the bytes of a RIFF/WAVE file into float samples between -1 and 1, kept in file order. One
 * walk over the chunks notes the format fields and where the sample bytes lie. The format is
 * judged only after that walk, so the format and data chunks may come in either order. Once the
 * checks pass, samples are converted one at a time by a reader that relies on those checks. Bad
 * input is reported by returning a result with its error text set.
 */
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/DecodedAudio.h"

namespace engine::detail {
namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from single bytes, low byte first, so neither the machine's byte order nor the
// pointer's alignment matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

DecodedAudio Fail(std::string why) {
    DecodedAudio d;
    d.error = std::move(why);
    return d;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Checks nothing itself: p must have bits / 8 readable bytes, and DecodeWav must already have
// accepted the tag and bit size. A float that is not 32 bits wide is read as 64, and PCM outside
// the listed cases as 32.
float ReadSample(const std::uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied rather than read through a cast pointer, because a sample may start at an
            // address that is not aligned for a float.
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        // 8-bit PCM is unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the 32-bit word so that the sample's sign bit
            // becomes the word's sign bit. Bytes 00 00 80 become 0x80000000, which divided by 2^31
            // is -1.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24);
            return static_cast<float>(static_cast<double>(v) / 2147483648.0);
        }
        default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

}  // namespace

DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF/WAVE file");

    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    // A chunk needs its 8-byte header, so a shorter tail at the end of the file is ignored.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = U32(chunk + 4);
        // The loop condition keeps this subtraction from going below zero, and everything read
        // from the body later depends on the check.
        if (size > bytes.size() - pos - 8)
            return Fail("chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                        "' runs past the end of the file (truncated?)");
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail("format chunk too short");
            format.tag = U16(body);
            format.channels = U16(body + 2);
            format.frequency = static_cast<int>(U32(body + 4));
            format.blockAlign = U16(body + 12);
            format.bits = U16(body + 14);
            if (format.tag == kFormatExtensible) {
                // The sub-format lies past the 16 bytes checked above, so this layout needs its
                // own length check before it is read.
                if (size < 40) return Fail("extensible format chunk too short");
                format.tag = U16(body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // If the chunk appears more than once, the last one counts. An empty one still sets
            // the pointer, so it passes the check below and yields no samples.
            data = body;
            dataSize = size;
        }
        pos += 8 + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");

    if (format.tag != kFormatPcm && format.tag != kFormatFloat)
        return Fail("unsupported sample format " + std::to_string(format.tag) + " (only PCM and IEEE float)");
    const bool bitsOk = format.tag == kFormatPcm
                            ? (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32)
                            : (format.bits == 32 || format.bits == 64);
    if (!bitsOk) return Fail("unsupported sample size of " + std::to_string(format.bits) + " bits");
    if (format.channels < 1 || format.channels > AudioClip::kMaxChannels)
        return Fail(std::to_string(format.channels) + " channels (only mono and stereo)");
    if (format.frequency < AudioClip::kMinFrequency || format.frequency > AudioClip::kMaxFrequency)
        return Fail("sample rate " + std::to_string(format.frequency) + " out of range");
    const int bytesPerSample = format.bits / 8;
    // 16-bit stereo must give 2 * 2 = 4. Passing this also proves the block size is not zero,
    // which the remainder below divides by.
    if (format.blockAlign != bytesPerSample * format.channels)
        return Fail("block size " + std::to_string(format.blockAlign) + " does not match the format");
    if (dataSize % static_cast<std::size_t>(format.blockAlign) != 0)
        return Fail("data size is not a whole number of frames");

    DecodedAudio out;
    out.channels = format.channels;
    out.frequency = format.frequency;
    // Counts single samples over all channels, not frames: 400 bytes of 16-bit stereo give 200
    // samples, or 100 frames.
    const std::size_t count = dataSize / static_cast<std::size_t>(bytesPerSample);
    out.data.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float v = ReadSample(data + i * static_cast<std::size_t>(bytesPerSample), format);
        // Float files may hold NaN or overs; a clip's samples stay finite and in range.
        out.data[i] = v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
    }
    return out;
}

}  // namespace engine::detail
