#pragma once
// The app's own command-line options (the platform layer takes --language and --editor first).
//
//   --headless              render offscreen (no display needed); the clock is fixed at 60 fps
//   --frames N              stop after N frames (headless default: 300; windowed: run until closed)
//   --input FILE            feed the touches of a script (see InputScript.h) into the device path
//   --screenshot FRAME:PATH save the screen after frame FRAME (1 = the first) as a PNG; repeatable
//   --size WxH              the screen size (default 720x1280, portrait)
//   --renderer gles3|null   headless only: null draws nothing (no GL needed), for fast runs
//   --data DIR              keep preferences and saved files in DIR instead of the user's data
//                           folder (a new folder starts from a fresh saved game)
//   --content DIR           read the game's content from DIR instead of the one found beside
//                           the executable (see Application::FindContentRoot)
//   --audio-out FILE.wav    write the game's sound mix into FILE.wav instead of playing it, each
//                           frame's share rendered after the frame: a headless run keeps its
//                           speed and the same run gives the same file
//   --network               headless only: ask the machine whether the internet is reachable, as a
//                           window does (otherwise a headless run is offline, so it replays the
//                           same frame for frame)
//   --help                  print this text
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: the default for the mode
    std::string inputFile;
    std::string dataFolder;     // empty: the platform's folder for the product
    std::string contentFolder;  // empty: found beside the executable
    std::vector<ScreenshotRequest> screenshots;
    Vector2Int size{720, 1280};
    bool nullRenderer = false;  // headless with the null device instead of offscreen GL
    bool help = false;
    std::string audioOut;  // empty: the window plays sound, headless runs are silent
    bool network = false;  // headless runs are offline unless asked

    int FrameLimit() const { return frames >= 0 ? frames : (headless ? 300 : -1); }

    // Parses what the platform layer left; false with a message on a bad argument.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace engine
