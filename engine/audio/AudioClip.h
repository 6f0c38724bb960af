#pragma once
// Sound data: interleaved float samples in [-1, 1] with a channel count and a sample rate.
//
// - Load reads WAV (PCM 8/16/24/32-bit, 32/64-bit float, WAVE_FORMAT_EXTENSIBLE) and Ogg Vorbis
//   from a file or from bytes; a bad or unsupported file gives an error that names it and says
//   what is wrong, never a half-made clip.
// - Create makes an empty (silent) clip that SetData fills: generated and built-in sounds, tests.
// - A clip holds one or two channels (what every backend can play).
// - `samples` counts frames (one sample per channel), as `timeSamples` of a source does.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

// What Load gives: a clip, or the reason there is none.
struct AudioClipLoad {
    std::unique_ptr<AudioClip> clip;
    std::string error;

    bool Ok() const { return clip != nullptr; }
    explicit operator bool() const { return Ok(); }
};

class AudioClip : public Object {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    // An empty clip of no length (what a content loader fills in).
    AudioClip() = default;
    // A silent clip; lengthSamples >= 0, channels 1 or 2, frequency in [1000, 384000]. Bad
    // arguments throw std::invalid_argument (use Create for the checked, logging form).
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    // Logs an error and gives nullptr for bad arguments.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    // The format is recognised from the bytes, not the extension. The clip is named after the
    // file's stem (Load) or the given name (LoadFromMemory).
    static AudioClipLoad Load(const std::string& path);
    static AudioClipLoad LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int samples() const { return m_samples; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Seconds.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0.0f;
    }

    // Copies interleaved samples into the clip starting at frame offsetSamples. The data's size
    // must be a whole number of frames that fits; otherwise an error is logged, nothing changes
    // and the result is false. Values are clamped to [-1, 1].
    bool SetData(std::span<const float> data, int offsetSamples);
    // Copies interleaved samples out of the clip from frame offsetSamples; same checks as SetData.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // All samples, interleaved.
    const std::vector<float>& data() const { return m_data; }

    // Moves on whenever the samples change, so a backend knows to upload them again.
    std::uint64_t revision() const { return m_revision; }

private:
    bool CheckSpan(std::size_t size, int offsetSamples, const char* what) const;

    std::string m_name;
    int m_samples = 0;
    int m_channels = 1;
    int m_frequency = 44100;
    std::vector<float> m_data;
    std::uint64_t m_revision = 0;
};

}  // namespace engine
