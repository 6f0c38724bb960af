#include "engine/audio/backends/openal/WaveWriterConfig.h"

#include "engine/audio/backends/openal/OpenALDevice.h"

namespace engine::detail {

std::string WaveWriterConfigText(const OpenALSettings& settings, std::string& error) {
    // The reader cuts a line at '#' and at the line end, and expands $NAME; '$$' is a plain '$'.
    std::string path;
    for (char c : settings.waveFile) {
        if (c == '#' || c == '\n' || c == '\r') {
            error = "the wave file path '" + settings.waveFile + "' contains '#' or a line break";
            return {};
        }
        path += c;
        if (c == '$') path += '$';
    }
    if (path.empty() || path.front() == ' ' || path.back() == ' ') {
        error = "the wave file path '" + settings.waveFile + "' is empty or starts or ends with a space";
        return {};
    }
    if (settings.waveChannels != 1 && settings.waveChannels != 2) {
        error = "wave output needs 1 or 2 channels, not " + std::to_string(settings.waveChannels);
        return {};
    }
    if (settings.waveFrequency < 8000 || settings.waveFrequency > 192000) {
        error = "wave output rate " + std::to_string(settings.waveFrequency) + " out of range";
        return {};
    }
    // Float samples, no limiter, dither or head-related filtering: the file holds the mix as
    // computed, so tests can measure it.
    std::string text;
    text += "[general]\n";
    text += "drivers = wave\n";
    text += std::string("channels = ") + (settings.waveChannels == 1 ? "mono" : "stereo") + "\n";
    text += "sample-type = float32\n";
    text += "frequency = " + std::to_string(settings.waveFrequency) + "\n";
    text += "period_size = 256\n";
    text += "output-limiter = false\n";
    text += "dither = false\n";
    text += "hrtf = false\n";
    text += "stereo-mode = speakers\n";
    text += "[wave]\n";
    text += "file = " + path + "\n";
    return text;
}

}  // namespace engine::detail
