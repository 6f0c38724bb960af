/*
 * Makes sound clips and guards access to their samples. A clip starts either silent, through the
 * constructor or Create, or from encoded bytes, where Load reads the file and hands over to
 * LoadFromMemory, which picks a decoder. All routes keep the buffer at exactly samples times
 * channels floats. SetData and GetData rely on that size and share CheckSpan, which has to pass
 * before they touch the buffer.
 */
#include "engine/audio/AudioClip.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/detail/DecodedAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives the reason a shape is refused, or an empty string when it is fine. The constructor turns a
// reason into an exception, Create into a log entry.
std::string CheckShape(int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0) return "negative length " + std::to_string(lengthSamples);
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return std::to_string(channels) + " channels (only mono and stereo)";
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency)
        return "sample rate " + std::to_string(frequency) + " out of range";
    return {};
}

// NaN is the only value unequal to itself; without that test it would fail both comparisons and
// pass through unchanged.
float Clamp1(float v) { return v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v)); }

}  // namespace

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : m_name(std::move(name)), m_samples(lengthSamples), m_channels(channels), m_frequency(frequency) {
    // Must run before the buffer is sized: a negative length cast to std::size_t would become
    // enormous. The message uses m_name because name has already been moved from.
    if (std::string why = CheckShape(lengthSamples, channels, frequency); !why.empty())
        throw std::invalid_argument("AudioClip '" + m_name + "': " + why);
    m_data.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (std::string why = CheckShape(lengthSamples, channels, frequency); !why.empty()) {
        Log::Error("AudioClip.Create '" + name + "': " + why);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClipLoad AudioClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, "cannot open audio file '" + path + "'"};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {nullptr, "cannot read audio file '" + path + "'"};
    // The stem drops folder and extension: "sounds/hit.ogg" names the clip "hit".
    AudioClipLoad load = LoadFromMemory(bytes, std::filesystem::path(path).stem().string());
    if (!load) load.error = "audio file '" + path + "': " + load.error;
    return load;
}

AudioClipLoad AudioClip::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name) {
    detail::DecodedAudio decoded;
    // The size test keeps memcmp within the data, so input shorter than four bytes ends up as an
    // unknown format.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        decoded = detail::DecodeWav(bytes);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        decoded = detail::DecodeOgg(bytes);
    } else {
        return {nullptr, bytes.empty() ? "empty audio data" : "unknown audio format (expected WAV or Ogg Vorbis)"};
    }
    if (!decoded.Ok()) return {nullptr, decoded.error};
    // Integer division drops an incomplete last frame: 7 floats in stereo give 3 frames, and the
    // resize below trims the data to 6.
    const std::size_t frames = decoded.data.size() / static_cast<std::size_t>(decoded.channels);
    // The clip stores its frame count as an int, so the cast below would overflow beyond this.
    if (frames > static_cast<std::size_t>(INT_MAX)) return {nullptr, "too long for a clip"};

    auto clip =
        std::make_unique<AudioClip>(std::move(name), static_cast<int>(frames), decoded.channels, decoded.frequency);
    decoded.data.resize(frames * static_cast<std::size_t>(decoded.channels));
    clip->m_data = std::move(decoded.data);
    return {std::move(clip), {}};
}

bool AudioClip::CheckSpan(std::size_t size, int offsetSamples, const char* what) const {
    const std::size_t channels = static_cast<std::size_t>(m_channels);
    std::string why;
    // Checked first so that m_samples - offsetSamples below can't be negative. An offset equal to
    // the length passes, but then only empty data fits. In a 100-frame stereo clip at offset 90,
    // 20 floats (10 frames) fit and 22 do not.
    if (offsetSamples < 0 || offsetSamples > m_samples)
        why = "offset " + std::to_string(offsetSamples) + " out of range";
    else if (size % channels != 0)
        why = "data is not a whole number of frames";
    else if (size / channels > static_cast<std::size_t>(m_samples - offsetSamples))
        why = "data runs past the clip's end";
    if (why.empty()) return true;
    Log::Error(std::string("AudioClip.") + what + " '" + m_name + "': " + why, this);
    return false;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!CheckSpan(data.size(), offsetSamples, "SetData")) return false;
    // Offsets count frames, so offset 10 in a stereo clip starts at float 20.
    float* out = m_data.data() + static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    for (float v : data) *out++ = Clamp1(v);
    // Moves on after any accepted call, even one with empty data.
    ++m_revision;
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!CheckSpan(data.size(), offsetSamples, "GetData")) return false;
    const float* in = m_data.data() + static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    // The span's size decides how much is copied; the caller sizes it beforehand.
    std::memcpy(data.data(), in, data.size() * sizeof(float));
    return true;
}

}  // namespace engine
