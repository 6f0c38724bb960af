/*
 * MakeWav is the usual way in: one WavSpec drives both the header from FmtChunk and the sample
 * bytes from EncodeSamples, and Riff wraps the resulting chunks. The smaller builders can also be
 * called directly to assemble other layouts. Multi-byte values are written low byte first, as RIFF
 * requires, whatever the host's byte order. The signal measures read interleaved data and take
 * their ranges in frames, not samples.
 */
#pragma once
// Shared by the audio tests: WAV files built byte by byte (so the reader is not checked against
// a writer of its own), a per-test scratch folder inside the build tree, and signal measures.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

// Only the low 16 bits are written; higher bits are dropped.
inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}
// Reads exactly four characters, so shorter names must be padded with spaces, as in "fmt ".
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
    std::uint16_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    // Used only when tag is 0xFFFE; it then decides between integer and float samples.
    std::uint16_t subTag = 1;
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    int blockAlign = -1;  // -1: the right one
};

// Encodes samples (interleaved, in [-1, 1]) as the WAV format lays them out.
inline Bytes EncodeSamples(const WavSpec& s, const std::vector<float>& samples) {
    Bytes out;
    const bool isFloat = (s.tag == 0xFFFE ? s.subTag : s.tag) == 3;
    for (float f : samples) {
        if (isFloat && s.bits == 32) {
            std::uint32_t u;
            // memcpy takes the float's bit pattern without breaking the aliasing rules.
            std::memcpy(&u, &f, 4);
            Put32(out, u);
        } else if (isFloat && s.bits == 64) {
            double d = f;
            std::uint64_t u;
            std::memcpy(&u, &d, 8);
            Put32(out, static_cast<std::uint32_t>(u));
            Put32(out, static_cast<std::uint32_t>(u >> 32));
        } else if (s.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and
            // 255.
            out.push_back(static_cast<std::uint8_t>(std::lround(f * 127.0f) + 128));
        } else {
            // Full scale is the largest positive value, 32767 for 16 bits, so 0.5 gives 16383.5
            // and rounds to 16384. Nothing is clamped: input outside [-1, 1] would lose its high
            // bits in the byte loop.
            const double scale = std::ldexp(1.0, s.bits - 1) - 1.0;
            const auto v = static_cast<std::int64_t>(std::llround(f * scale));
            for (int i = 0; i < s.bits / 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    return out;
}

inline Bytes FmtChunk(const WavSpec& s) {
    Bytes b;
    PutTag(b, "fmt ");
    const bool ext = s.tag == 0xFFFE;
    // The plain fields take 16 bytes. The extensible form adds a 2-byte size field and the 22
    // bytes it announces, 40 in total.
    Put32(b, ext ? 40 : 16);
    Put16(b, s.tag);
    Put16(b, static_cast<std::uint32_t>(s.channels));
    Put32(b, static_cast<std::uint32_t>(s.frequency));
    // A value of 0 or more is written as given and also changes the byte rate, so a header can
    // disagree with its samples. The defaults give 1 * 16 / 8 = 2 bytes per frame.
    const int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
    Put32(b, static_cast<std::uint32_t>(s.frequency * align));
    Put16(b, static_cast<std::uint32_t>(align));
    Put16(b, static_cast<std::uint32_t>(s.bits));
    if (ext) {
        Put16(b, 22);
        Put16(b, static_cast<std::uint32_t>(s.bits));
        // This is the speaker mask: front centre for mono, front left and right for any other
        // channel count.
        Put32(b, s.channels == 1 ? 4u : 3u);
        Put16(b, s.subTag);
        static const std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (std::uint8_t v : kGuidTail) b.push_back(v);
    }
    return b;
}

inline Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes b;
    PutTag(b, tag);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The padding byte is not part of the size field: a 3-byte
    // body records 3 but occupies 4.
    if (body.size() & 1u) b.push_back(0);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    // Counts the "WAVE" tag and the chunks but not these first 8 bytes. Three 16-bit mono samples
    // give 4 + 24 + 14 = 42 in a file of 50 bytes.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes MakeWav(const WavSpec& s, const std::vector<float>& samples) {
    return Riff({FmtChunk(s), Chunk("data", EncodeSamples(s, samples))});
}

// A fresh, empty folder for the current test inside the build tree ($XDG_DATA_HOME under the
// test runner, beside the program when run by hand).
inline std::filesystem::path FreshTestFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path root = xdg && *xdg == '/'
                                     ? std::filesystem::path(xdg)
                                     : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test-data";
    // Null outside a running test, so this must be called from a test or its fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto folder = root / "audio-tests" / name;
    // Clears what an earlier run left. A second call in the same test returns the same path and
    // wipes it too.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Mean distance between rising zero crossings of one channel over [begin, end) frames.
inline double MeanPeriod(const std::vector<float>& data, int channels, int channel, std::size_t begin,
                         std::size_t end) {
    std::vector<double> rises;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const float a = data[(i - 1) * channels + channel];
        const float b = data[i * channels + channel];
        // Interpolates the crossing between two frames: a = -0.25 and b = 0.75 put it a quarter of
        // the way. As a is negative and b is not, the divisor cannot be zero.
        if (a < 0.0f && b >= 0.0f) rises.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    if (rises.size() < 2) return 0.0;
    // The gaps add up to last minus first, so crossings at 10.25, 18.25 and 26.25 give 16 / 2 = 8
    // frames. Fewer than two crossings return 0 above.
    return (rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
}

inline float Peak(const std::vector<float>& data, int channels, int channel, std::size_t begin, std::size_t end) {
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(data[i * channels + channel]));
    return peak;
}

}  // namespace engine::testing
