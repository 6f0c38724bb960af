#pragma once
// The program around the engine: command line, window or offscreen surface, device, input,
// the frame loop, screenshots, and a one-line summary.
//
// Windowed: a portrait window (the screen size, 720x1280 by default, scaled down to fit the
// desktop), GL ES 3.0 with vsync so frames follow the display rate; the world's fixed step runs
// inside its frames. Without a display it explains how to run headless instead.
// Headless: an offscreen surface of the screen size and a fixed 1/60 s clock, so runs repeat.
//
// Content: --content DIR, or the folder Application::FindContentRoot finds beside the executable;
// when there is none the program says where it looked and ends with 1.
//
// Exit codes: 0 done; 1 something failed at run time (a screenshot could not be written, no content);
// 2 a bad command line or input script; 3 no display or no GL context; otherwise the code given
// to Application::Quit.
//
// Summary (stdout, one line): frames, mode, screen size, device, times, screenshots, the exit
// code, then the setup's describeRun text when it gives one.
#include <functional>
#include <string>

namespace engine {

class World;

struct AppSetup {
    // The name the program's data folder is kept under; empty: the executable's file name.
    std::string productName;
    // Empty: the product name.
    std::string windowTitle;
    // Builds the start-up scene in the new world, once the device and screen are set.
    std::function<void(World&)> buildScene;
    // After the last frame and the quit, while the world's services still stand: what the
    // program adds to its summary line (after "; "), such as how the game went. Empty adds
    // nothing. The engine knows nothing of the text.
    std::function<std::string(World&)> describeRun;
};

int RunApp(int argc, char** argv, const AppSetup& setup);

}  // namespace engine
