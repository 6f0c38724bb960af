// audiosynth RECIPE.json OUT_DIR: renders every clip of the recipe into OUT_DIR/<name>.wav.
#include <cstdio>
#include <string>
#include <vector>

#include "Tools/AudioSynth/Synth.h"

// The exit code tells a wrong call (2) from a failed render (1) and success (0). Errors go to
// stderr, so stdout carries only the closing count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: audiosynth RECIPE.json OUT_DIR\n");
        return 2;
    }
    std::string error;
    std::vector<std::string> written;
    if (!tools::audiosynth::RenderRecipeFile(argv[1], argv[2], error, &written)) {
        std::fprintf(stderr, "audiosynth: %s\n", error.c_str());
        return 1;
    }
    std::printf("audiosynth: %zu clips written to %s\n", written.size(), argv[2]);
    return 0;
}
