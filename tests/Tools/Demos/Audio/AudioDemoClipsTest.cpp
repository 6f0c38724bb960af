// The audio demo's clips are the ones its recipe makes (re-render them as the README says).
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/AudioSynth/Synth.h"

namespace {

using namespace tools::audiosynth;

TEST(AudioDemoClips, TheCommittedClipsAreWhatTheRecipeMakes) {
    std::ifstream in("Tools/Demos/Audio/recipe.json");
    const Recipe recipe = ParseRecipe(nlohmann::json::parse(in));
    // With no clips the loop below would check nothing and the test would pass.
    ASSERT_FALSE(recipe.clips.empty());
    for (const ClipRecipe& clip : recipe.clips) {
        std::ifstream wav("assets/Scenes/Demos/Audio/" + clip.name + ".wav", std::ios::binary);
        // A missing WAV reads as no bytes, which can't equal an encoded clip with its header, so
        // it fails under that clip's name.
        const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(wav),
                                                  std::istreambuf_iterator<char>()};
        // The recipe's rate goes to both calls: it decides the samples rendered and is also given
        // to the encoder. Passing different values would break the match.
        EXPECT_TRUE(committed == EncodeWav16(Render(clip, recipe.rate, recipe.seed), recipe.rate))
            << clip.name << ": render the clips again (Tools/Demos/Audio/README.md)";
    }
}

}  // namespace
