/*
 * Streams float samples to disk when their number is not known in advance. Open writes a header
 * with a data size of zero to reserve its space, Write appends raw samples and counts the frames,
 * and Close goes back to the start to write the real sizes from that count before it renames the
 * file. A failed Write sets a flag that makes later ones fail too, until the next Open resets it.
 */
#include "engine/audio/detail/WavFileWriter.h"

#include <limits>

namespace engine::detail {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kFormatFloat = 3;

// Writes the low byte first, whatever the machine's byte order, and moves the caller's pointer on:
// 44 in 4 bytes becomes 2C 00 00 00.
void Put(char*& p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) *p++ = static_cast<char>((v >> (8 * i)) & 0xff);
}

void Put(char*& p, const char* tag) {
    for (int i = 0; i < 4; ++i) *p++ = tag[i];
}

}  // namespace

// A failure here has nowhere to go, so a caller that needs to know the outcome must call Close
// itself.
WavFileWriter::~WavFileWriter() {
    std::string ignored;
    if (isOpen()) Close(ignored);
}

bool WavFileWriter::Open(const std::filesystem::path& path, int frequency, int channels, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = "wave output needs 1 or 2 channels, not " + std::to_string(channels);
        return false;
    }
    if (frequency < 8000 || frequency > 192000) {
        error = "wave output rate " + std::to_string(frequency) + " out of range";
        return false;
    }
    m_path = path;
    m_temp = path;
    m_temp += ".part";
    m_frequency = frequency;
    m_channels = channels;
    m_frames = 0;
    m_failed = false;
    m_out.open(m_temp, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        error = "cannot write the wave file '" + m_temp.string() + "'";
        // A fresh stream drops the error state of the failed open.
        m_out = std::ofstream();
        return false;
    }
    WriteHeader(0);
    if (!m_out) {
        error = "cannot write the wave file '" + m_temp.string() + "'";
        m_out.close();
        std::error_code ec;
        std::filesystem::remove(m_temp, ec);
        return false;
    }
    return true;
}

void WavFileWriter::WriteHeader(std::uint32_t dataBytes) {
    char header[kHeaderBytes];
    char* p = header;
    const auto blockAlign = static_cast<std::uint32_t>(m_channels * 4);
    Put(p, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 800 data bytes give 36 + 800 = 836.
    Put(p, kHeaderBytes - 8 + dataBytes, 4);
    Put(p, "WAVE");
    Put(p, "fmt ");
    Put(p, 16, 4);
    Put(p, kFormatFloat, 2);
    Put(p, static_cast<std::uint32_t>(m_channels), 2);
    Put(p, static_cast<std::uint32_t>(m_frequency), 4);
    // Bytes per second: 48000 Hz stereo gives 48000 * 8 = 384000.
    Put(p, static_cast<std::uint32_t>(m_frequency) * blockAlign, 4);
    Put(p, blockAlign, 2);
    Put(p, 32, 2);
    Put(p, "data");
    Put(p, dataBytes, 4);
    m_out.write(header, kHeaderBytes);
}

bool WavFileWriter::Write(const float* samples, std::size_t frames) {
    if (!isOpen() || m_failed) return false;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(m_channels) * 4;
    // Tested in 64 bits before anything is written, so that both sizes in the header fit their
    // 32-bit fields. Stereo stops at 536870906 frames.
    if ((m_frames + frames) * frameBytes > std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) {
        m_failed = true;
        return false;
    }
    // The samples are written as this (little-endian) machine holds them.
    m_out.write(reinterpret_cast<const char*>(samples), static_cast<std::streamsize>(frames * frameBytes));
    if (!m_out) {
        m_failed = true;
        return false;
    }
    // Counted only after a successful write, because Close derives the header's data size from
    // this number.
    m_frames += frames;
    return true;
}

bool WavFileWriter::Close(std::string& error) {
    if (!isOpen()) return true;
    const auto dataBytes = static_cast<std::uint32_t>(m_frames * static_cast<std::uint64_t>(m_channels) * 4);
    // After a failed Write the stream would refuse the seek and the header, so its error state is
    // cleared first.
    m_out.clear();
    m_out.seekp(0);
    WriteHeader(dataBytes);
    m_out.flush();
    // Taken before closing to catch a failed header write or flush; the test of the stream below
    // also catches a failure of the close itself.
    const bool written = static_cast<bool>(m_out);
    m_out.close();
    std::error_code ec;
    if (!written || m_out.fail()) {
        error = "cannot finish the wave file '" + m_temp.string() + "'";
        std::filesystem::remove(m_temp, ec);
        return false;
    }
    std::filesystem::rename(m_temp, m_path, ec);
    if (ec) {
        error = "cannot move the wave file into place at '" + m_path.string() + "': " + ec.message();
        std::filesystem::remove(m_temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::detail
