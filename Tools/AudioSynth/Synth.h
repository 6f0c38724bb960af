#pragma once
// The clip maker behind tools/audiosynth: renders sound recipes into 16-bit mono WAV bytes.
//
// A recipe (JSON) names a sample rate, a seed and a list of clips; a clip is a length, a peak
// level and layers, each a waveform over part of the clip with a pitch glide, an envelope,
// optional vibrato / tremolo and one-pole filters:
//
//   {"rate": 22050, "seed": 7, "clips": [
//     {"name": "Coin_Reached", "length": 0.3, "peak": 0.8, "layers": [
//       {"wave": "sine", "freq": 988, "start": 0, "length": 0.1, "attack": 0.002, "decay": 0.05},
//       {"wave": "sine", "freq": 1319, "start": 0.08, "length": 0.22, "decay": 0.08}]},
//     {"name": "Helicopter", "length": 2, "loop": true, "layers": [
//       {"wave": "noise", "lowpass": 900, "tremolo": {"rate": 12, "depth": 0.8}}]}]}
//
// Waves: sine, square, saw, triangle, noise (seeded per clip and layer, so the same recipe gives
// the same bytes). A looped clip ends where it starts: periodic layers get whole cycles over the
// clip (their pitch and tremolo rates rounded to fit, no glide), and the clip is rendered a little
// longer and its tail cross-faded into its head, which also joins noise and filter states.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools::audiosynth {

struct Layer {
    std::string wave = "sine";
    double freq = 440.0;
    double freqEnd = 0.0;  // 0: no glide
    double start = 0.0;
    double length = 0.0;  // 0: to the end of the clip
    double gain = 1.0;
    double attack = 0.0;   // linear rise, seconds
    double decay = 0.0;    // exponential fall time constant, seconds (0: none)
    double release = 0.0;  // linear fade at the end, seconds
    double lowpass = 0.0;  // cut-off in Hz (0: none)
    double highpass = 0.0;
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // depth as a fraction of the pitch
    double tremoloRate = 0.0, tremoloDepth = 0.0;  // depth 0..1
};

struct ClipRecipe {
    std::string name;
    double length = 0.5;
    double peak = 0.8;  // of full scale
    bool loop = false;
    std::vector<Layer> layers;
};

struct Recipe {
    int rate = 22050;
    std::uint32_t seed = 1;
    std::vector<ClipRecipe> clips;
};

// Throws std::runtime_error naming the clip and field on a bad recipe.
Recipe ParseRecipe(const nlohmann::json& json);
// Samples in [-1, 1], peak-normalised.
std::vector<double> Render(const ClipRecipe& clip, int rate, std::uint32_t seed);
// A canonical 44-byte-header PCM WAV file.
std::vector<std::uint8_t> EncodeWav16(const std::vector<double>& samples, int rate);

// Renders every clip of the recipe file into dir/<name>.wav; false with the reason on failure.
bool RenderRecipeFile(const std::string& recipePath, const std::string& outDir, std::string& error,
                      std::vector<std::string>* written = nullptr);

}  // namespace tools::audiosynth
