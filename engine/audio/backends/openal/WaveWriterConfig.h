#pragma once
// The OpenAL Soft configuration that selects its wave-writer driver.
#include <string>

namespace engine {
struct OpenALSettings;
}

namespace engine::detail {

// The text of a configuration file that sends all output to settings.waveFile; empty, with the
// reason in error, when the path cannot be written into such a file (the format has no quoting).
std::string WaveWriterConfigText(const OpenALSettings& settings, std::string& error);

}  // namespace engine::detail
