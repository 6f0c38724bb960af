#pragma once
// Writes interleaved float samples into a WAV file (32-bit IEEE float, canonical 44-byte header).
//
// Samples go to "<path>.part" beside the target; Close fills in the header's sizes, flushes and
// renames it onto the target, so the target never holds a half-written file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::detail {

class WavFileWriter {
public:
    WavFileWriter() = default;
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;
    // Leaves the temp file behind only when Close was never called and the process dies first.
    ~WavFileWriter();

    // False, with the reason in error, when the rate, channels or the file are unusable.
    bool Open(const std::filesystem::path& path, int frequency, int channels, std::string& error);
    // `frames` frames of `channels` samples each; false once the file cannot take them (a write
    // failed or the 4 GB limit of the format was reached).
    bool Write(const float* samples, std::size_t frames);
    // Patches the header and puts the file in place; false, with the reason, when that fails.
    bool Close(std::string& error);

    bool isOpen() const { return m_out.is_open(); }
    std::uint64_t frames() const { return m_frames; }

private:
    void WriteHeader(std::uint32_t dataBytes);

    std::filesystem::path m_path, m_temp;
    std::ofstream m_out;
    int m_frequency = 0;
    int m_channels = 0;
    std::uint64_t m_frames = 0;
    bool m_failed = false;
};

}  // namespace engine::detail
