/*
 * Turns a JSON recipe into WAV files in four stages: parse, render, encode, write. ParseRecipe
 * checks the whole recipe and fills the structs; Render mixes a clip's layers into one buffer of
 * doubles, joins the ends of a loop and scales the result to the clip's peak. EncodeWav16 turns
 * those samples into bytes, and RenderRecipeFile runs the stages clip by clip. No state outlives a
 * call, and the noise is seeded from the recipe, so clips do not influence each other.
 */
#include "Tools/AudioSynth/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace tools::audiosynth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// At 22050 Hz this is 1102 samples, the fraction being cut off.
constexpr double kLoopJoinSeconds = 0.05;

// xorshift32: small, and the same on every machine.
struct Noise {
    std::uint32_t state;
    // Zero would stay zero through every shift and xor, so a zero seed is replaced by a non-zero
    // constant.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, so the quotient lies between 0 and 2 and the result
        // between -1 and 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// Phase is counted in cycles, not radians, and only its fraction matters. The triangle starts at
// -1, crosses 0 at p = 0.25 and peaks at 1 at p = 0.5.
double Wave(const std::string& wave, double phase) {
    const double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(kTwoPi * p);
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "saw") return 2.0 * p - 1.0;
    if (wave == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    return 0.0;
}

// Whole cycles over the loop's length.
double Fit(double rate, double length) {
    // Zero means the effect is off and must stay zero. Otherwise at least one cycle is kept: 0.2
    // Hz over 2 s is 0.4 cycles, raised to 1, giving 0.5 Hz.
    if (rate <= 0.0) return rate;
    return std::max(1.0, std::round(rate * length)) / length;
}

// A missing key gives the fallback, but a present key of the wrong type throws instead of being
// silently defaulted.
double Num(const nlohmann::json& j, const char* key, double fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(where + ": \"" + key + "\" must be a number");
    return j[key].get<double>();
}

// Adds one layer to the mix in out. Each sample goes through oscillator or noise, low-pass,
// high-pass, then envelope, tremolo and gain; the filters carry their state from sample to sample,
// so samples must be made in order.
void RenderLayer(const Layer& layerIn, const ClipRecipe& clip, int rate, std::uint32_t seed, std::vector<double>& out) {
    Layer layer = layerIn;
    if (clip.loop) {
        layer.freq = Fit(layer.freq, clip.length);
        layer.freqEnd = 0.0;
        layer.vibratoRate = Fit(layer.vibratoRate, clip.length);
        layer.tremoloRate = Fit(layer.tremoloRate, clip.length);
    }
    const bool noise = layer.wave == "noise";
    Noise random(seed);
    const double dt = 1.0 / rate;
    const std::size_t first = static_cast<std::size_t>(std::llround(layer.start * rate));
    const double length = layer.length > 0.0 ? layer.length : clip.length - layer.start;
    // A loop's layers run on through the join region.
    std::size_t count = static_cast<std::size_t>(std::llround(length * rate));
    // out is longer than the clip by the join, and the layer has to fill that extra tail for the
    // cross-fade.
    if (clip.loop && layer.length <= 0.0) count = out.size() - std::min(first, out.size());
    double phase = 0.0, low = 0.0, highIn = 0.0, highOut = 0.0;
    // One-pole smoothing factor: 900 Hz at 22050 Hz gives about 0.23. With no cut-off it is 1,
    // which makes low equal to the input.
    const double lowA = layer.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * layer.lowpass * dt) : 1.0;
    const double highRc = layer.highpass > 0.0 ? 1.0 / (kTwoPi * layer.highpass) : 0.0;
    const double highA = layer.highpass > 0.0 ? highRc / (highRc + dt) : 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        const double u = length > 0.0 ? std::min(t / length, 1.0) : 0.0;
        // The glide moves by equal ratios, not equal steps: 220 to 880 Hz passes 440 Hz halfway.
        // It needs a starting pitch above zero.
        double f = layer.freqEnd > 0.0 ? layer.freq * std::pow(layer.freqEnd / layer.freq, u) : layer.freq;
        if (layer.vibratoRate > 0.0) f *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
        double s = noise ? random.Next() : Wave(layer.wave, phase);
        // Phase is summed from the current pitch rather than computed as f * t, so glides and
        // vibrato bend the wave without jumps.
        phase += f * dt;
        low += lowA * (s - low);
        s = low;
        if (layer.highpass > 0.0) {
            highOut = highA * (highOut + s - highIn);
            highIn = s;
            s = highOut;
        }
        double env = 1.0;
        if (layer.attack > 0.0 && t < layer.attack) env *= t / layer.attack;
        // At t = decay the level has fallen to about 0.37.
        if (layer.decay > 0.0) env *= std::exp(-t / layer.decay);
        // A loop must not fade out at its seam. Elsewhere, a 0.3 s layer with release 0.1 is at
        // half level at 0.25 s.
        if (!clip.loop && layer.release > 0.0 && t > length - layer.release)
            env *= std::max(0.0, (length - t) / layer.release);
        // Swings between 1 and 1 - depth, starting at 1: depth 0.8 dips to 0.2 in the middle of
        // each cycle.
        if (layer.tremoloRate > 0.0)
            env *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));
        out[first + i] += layer.gain * env * s;
    }
}

}  // namespace

// Fields left out keep the struct defaults. The first bad entry throws, so a caller never gets a
// partly filled recipe.
Recipe ParseRecipe(const nlohmann::json& json) {
    Recipe r;
    if (!json.is_object() || !json.contains("clips") || !json["clips"].is_array())
        throw std::runtime_error("the recipe needs a \"clips\" list");
    r.rate = static_cast<int>(Num(json, "rate", r.rate, "recipe"));
    if (r.rate < 8000 || r.rate > 96000) throw std::runtime_error("recipe: \"rate\" must be 8000 to 96000");
    r.seed = static_cast<std::uint32_t>(Num(json, "seed", r.seed, "recipe"));
    for (const nlohmann::json& c : json["clips"]) {
        ClipRecipe clip;
        if (!c.contains("name") || !c["name"].is_string()) throw std::runtime_error("a clip has no \"name\"");
        clip.name = c["name"].get<std::string>();
        // The name becomes the file name before ".wav", so separators and dots are refused.
        if (clip.name.empty() || clip.name.find_first_of("/\\.") != std::string::npos)
            throw std::runtime_error("clip name \"" + clip.name + "\" is not a plain file name");
        const std::string where = "clip " + clip.name;
        clip.length = Num(c, "length", clip.length, where);
        // The upper bound also limits the buffer: 30 s at 96000 Hz is 2,880,000 samples.
        if (!(clip.length > 0.0 && clip.length <= 30.0))
            throw std::runtime_error(where + ": \"length\" must be in (0, 30]");
        clip.peak = Num(c, "peak", clip.peak, where);
        clip.loop = c.value("loop", false);
        if (!c.contains("layers") || !c["layers"].is_array() || c["layers"].empty())
            throw std::runtime_error(where + ": needs \"layers\"");
        for (const nlohmann::json& l : c["layers"]) {
            Layer layer;
            layer.wave = l.value("wave", layer.wave);
            // Checked here because Wave answers an unknown name with silence rather than an error.
            if (layer.wave != "sine" && layer.wave != "square" && layer.wave != "saw" && layer.wave != "triangle" &&
                layer.wave != "noise")
                throw std::runtime_error(where + ": unknown wave \"" + layer.wave + "\"");
            layer.freq = Num(l, "freq", layer.freq, where);
            layer.freqEnd = Num(l, "freqEnd", 0.0, where);
            layer.start = Num(l, "start", 0.0, where);
            layer.length = Num(l, "length", 0.0, where);
            layer.gain = Num(l, "gain", 1.0, where);
            layer.attack = Num(l, "attack", 0.0, where);
            layer.decay = Num(l, "decay", 0.0, where);
            layer.release = Num(l, "release", 0.0, where);
            layer.lowpass = Num(l, "lowpass", 0.0, where);
            layer.highpass = Num(l, "highpass", 0.0, where);
            if (l.contains("vibrato")) {
                layer.vibratoRate = Num(l["vibrato"], "rate", 0.0, where);
                layer.vibratoDepth = Num(l["vibrato"], "depth", 0.0, where);
            }
            if (l.contains("tremolo")) {
                layer.tremoloRate = Num(l["tremolo"], "rate", 0.0, where);
                layer.tremoloDepth = Num(l["tremolo"], "depth", 0.0, where);
            }
            // Keeps clip.length - start above zero, which RenderLayer uses as the length of a
            // layer that gives none.
            if (layer.start < 0.0 || layer.start >= clip.length)
                throw std::runtime_error(where + ": a layer starts outside the clip");
            clip.layers.push_back(layer);
        }
        r.clips.push_back(std::move(clip));
    }
    return r;
}

std::vector<double> Render(const ClipRecipe& clip, int rate, std::uint32_t seed) {
    const std::size_t n = static_cast<std::size_t>(std::llround(clip.length * rate));
    // At most half the clip is cross-faded: 0.06 s at 22050 Hz has 1323 samples, so the join is
    // 661 instead of 1102.
    const std::size_t join = clip.loop ? std::min(n / 2, static_cast<std::size_t>(kLoopJoinSeconds * rate)) : 0;
    std::vector<double> mix(n + join, 0.0);
    std::uint32_t layerSeed = seed;
    // The seed depends on the clip's name and the layer's position: renaming a clip changes its
    // noise, reordering the clips does not.
    for (char ch : clip.name) layerSeed = layerSeed * 31u + static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < clip.layers.size(); ++i)
        RenderLayer(clip.layers[i], clip, rate, layerSeed + static_cast<std::uint32_t>(i) * 7919u, mix);
    std::vector<double> out(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(n));
    // The rendered tail (what would follow the last sample) fades into the head.
    for (std::size_t i = 0; i < join; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(join);
        // out[0] is exactly mix[n], the sample that follows out[n - 1], so the wrap is continuous;
        // halfway through the join both parts weigh 0.5.
        out[i] = mix[i] * w + mix[n + i] * (1.0 - w);
    }
    double peak = 0.0;
    for (double s : out) peak = std::max(peak, std::abs(s));
    // A silent clip stays silent instead of dividing by zero. Scaling comes after the join because
    // the cross-fade can change the peak.
    if (peak > 0.0)
        for (double& s : out) s *= clip.peak / peak;
    return out;
}

std::vector<std::uint8_t> EncodeWav16(const std::vector<double>& samples, int rate) {
    std::vector<std::uint8_t> b;
    const auto u32 = [&b](std::uint32_t v) {
        // Low byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    b.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double s : samples) {
        // Clamping first keeps the value within 16 bits: 1.0 gives 32767, -1.0 gives -32767 and
        // 0.8 gives 26214.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return b;
}

// The recipe is parsed in full before the first file is opened, so a bad recipe writes nothing. A
// later write failure leaves the earlier files in place and listed in written. outDir must already
// exist.
bool RenderRecipeFile(const std::string& recipePath, const std::string& outDir, std::string& error,
                      std::vector<std::string>* written) {
    std::ifstream in(recipePath);
    if (!in) {
        error = "cannot read " + recipePath;
        return false;
    }
    try {
        const Recipe recipe = ParseRecipe(nlohmann::json::parse(in));
        for (const ClipRecipe& clip : recipe.clips) {
            const std::vector<std::uint8_t> bytes = EncodeWav16(Render(clip, recipe.rate, recipe.seed), recipe.rate);
            const std::string path = outDir + "/" + clip.name + ".wav";
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Also catches a failed open, since writing to a failed stream does nothing and leaves
            // it failed.
            if (!out) {
                error = "cannot write " + path;
                return false;
            }
            if (written) written->push_back(path);
        }
    } catch (const std::exception& e) {
        // JSON syntax errors arrive here too, as they derive from std::exception.
        error = recipePath + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace tools::audiosynth
