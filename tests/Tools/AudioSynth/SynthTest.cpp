/*
 * Checks the clip synthesiser from three sides: its bytes against the WAV files in assets/Audio,
 * the shape of the sound it renders, and the wording of its errors. A recipe's JSON is parsed into
 * a Recipe, Render turns each clip into samples using the recipe's rate and seed, and EncodeWav16
 * packs them into bytes. The last test is run once per BadCase and goes no further than the
 * parser.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tools/AudioSynth/Synth.h"

namespace {

using namespace tools::audiosynth;

// Tests run from the project root.
const char* kRecipe = "Tools/AudioSynth/recipe.json";

// A file that can't be opened reads as empty input, so the JSON parser throws and the calling test
// fails there.
Recipe LoadRecipe() {
    std::ifstream in(kRecipe);
    return ParseRecipe(nlohmann::json::parse(in));
}

// A missing file gives an empty vector, not an error; the caller sees it as a mismatch with the
// rendered bytes.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioSynthTest, TheCommittedClipsAreWhatTheCommittedRecipeMakes) {
    const Recipe recipe = LoadRecipe();
    ASSERT_EQ(recipe.clips.size(), 39u);
    for (const ClipRecipe& clip : recipe.clips) {
        const std::vector<std::uint8_t> made = EncodeWav16(Render(clip, recipe.rate, recipe.seed), recipe.rate);
        // A second render must give the same bytes. This tells a render that varies between calls
        // from a committed file that is merely out of date.
        EXPECT_EQ(made, EncodeWav16(Render(clip, recipe.rate, recipe.seed), recipe.rate)) << clip.name;
        // Comparing inside EXPECT_TRUE keeps the byte lists out of the failure message, leaving
        // the clip's name and the hint.
        EXPECT_TRUE(made == ReadBytes("assets/Audio/" + clip.name + ".wav"))
            << clip.name << ": run the command in Tools/AudioSynth/README.md";
    }
}

TEST(AudioSynthTest, LoopsJoinTheirEndToTheirStartWithoutAClick) {
    const Recipe recipe = LoadRecipe();
    int loops = 0;
    for (const ClipRecipe& clip : recipe.clips) {
        if (!clip.loop) continue;
        ++loops;
        const std::vector<double> s = Render(clip, recipe.rate, recipe.seed);
        double steepest = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
        // The join is one more step of the sound, no bigger than its steepest own.
        EXPECT_LE(std::abs(s.front() - s.back()), steepest) << clip.name;
        // A flat or silent clip would pass the check above as 0 <= 0, so some movement is
        // required.
        EXPECT_GT(steepest, 0.0) << clip.name;
    }
    EXPECT_EQ(loops, 4);  // the trimmer's idle, action and gauge, and the helicopter
}

TEST(AudioSynthTest, AOneShotStartsAndEndsNearSilenceAndPeaksAtItsLevel) {
    ClipRecipe clip;
    clip.name = "Ping";
    clip.length = 0.2;
    clip.peak = 0.5;
    Layer ping;
    ping.freq = 1000.0;
    ping.attack = 0.005;
    ping.release = 0.02;
    clip.layers = {ping};
    const std::vector<double> s = Render(clip, 22050, 1);
    // 0.2 s at 22050 samples a second is 4410 samples.
    ASSERT_EQ(s.size(), 4410u);
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.5, 1e-9);
    EXPECT_LT(std::abs(s.front()), 0.01);
    EXPECT_LT(std::abs(s.back()), 0.01);
    const std::vector<std::uint8_t> wav = EncodeWav16(s, 22050);
    // A 44-byte header plus two bytes for each 16-bit sample: 44 + 8820 = 8864.
    EXPECT_EQ(wav.size(), 44u + 2u * 4410u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRecipe : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecipe, IsRefusedWithItsReason) {
    try {
        ParseRecipe(nlohmann::json::parse(GetParam().json));
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        // JSON syntax errors are not std::runtime_error, so a case with malformed text would
        // escape this handler and fail instead of matching a message.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Two cases sit by a limit: length 31 is just over the allowed 30, and start 1 in a clip of length
// 1 shows that a layer may not begin at the very end. Test names come from the name field, so
// these must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecipe,
    ::testing::Values(BadCase{"NoClips", R"({"rate": 22050})", "the recipe needs a \"clips\" list"},
                      BadCase{"PathInName", R"({"clips": [{"name": "../x", "layers": [{}]}]})",
                              "clip name \"../x\" is not a plain file name"},
                      BadCase{"NoLayers", R"({"clips": [{"name": "A"}]})", "clip A: needs \"layers\""},
                      BadCase{"UnknownWave", R"({"clips": [{"name": "A", "layers": [{"wave": "pulse"}]}]})",
                              "clip A: unknown wave \"pulse\""},
                      BadCase{"TextNumber", R"({"clips": [{"name": "A", "layers": [{"freq": "high"}]}]})",
                              "clip A: \"freq\" must be a number"},
                      BadCase{"TooLong", R"({"clips": [{"name": "A", "length": 31, "layers": [{}]}]})",
                              "clip A: \"length\" must be in (0, 30]"},
                      BadCase{"LayerOutside", R"({"clips": [{"name": "A", "length": 1, "layers": [{"start": 1}]}]})",
                              "clip A: a layer starts outside the clip"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
