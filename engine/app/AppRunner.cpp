#include "engine/app/AppRunner.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/app/detail/SdlEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kExitRuntime = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoDisplay = 3;

struct Window {
    SDL_Window* window = nullptr;
    bool started = false;  // SDL video started here (windowed runs)
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

bool SaveScreenshot(const std::string& path) {
    const Vector2Int size = Graphics::device().screenSize();
    Texture2D shot(size.x, size.y, TextureFormat::RGBA32, false);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(nullptr);
    shot.ReadPixels(Rect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)), 0, 0);
    RenderTexture::SetActive(previous);
    std::string error;
    if (!ImageConversion::WriteFile(path, shot.EncodeToPNG(), error)) {
        Log::Error("[App] screenshot '" + path + "' not written: " + error);
        return false;
    }
    Log::Info("[App] screenshot " + path);
    return true;
}

detail::WindowMetrics MetricsOf(SDL_Window* w) {
    detail::WindowMetrics m;
    SDL_GetWindowSize(w, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(w, &m.drawableWidth, &m.drawableHeight);
    m.windowWidth = std::max(m.windowWidth, 1);
    m.windowHeight = std::max(m.windowHeight, 1);
    m.drawableWidth = std::max(m.drawableWidth, 1);
    m.drawableHeight = std::max(m.drawableHeight, 1);
    return m;
}

}  // namespace

int RunApp(int argc, char** argv, const AppSetup& setup) {
    // The start-up the summary reports runs from here to the first frame on screen.
    const auto runStart = std::chrono::steady_clock::now();
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(commandLine.rest, options, error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), AppOptions::Usage());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    InputScript script;
    if (!options.inputFile.empty() && !script.Load(options.inputFile, error)) {
        std::fprintf(stderr, "game: input script %s\n", error.c_str());
        return kExitUsage;
    }
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "game: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run it headless instead, for example:\n"
                     "  scripts/play --headless --frames 300 --screenshot 120:shot.png\n");
        return kExitNoDisplay;
    }

    RegisterRenderTypes();
    ApplicationConfig config;
    // Without a product name of its own a program keeps its data under its executable's name.
    config.productName = !setup.productName.empty() ? setup.productName
                         : argc > 0 && argv[0]      ? std::filesystem::path(argv[0]).filename().string()
                                                    : std::string("engine-app");
    const std::string productName = config.productName;
    config.commandLine = commandLine;
    config.dataFolder = options.dataFolder;
    config.contentRoot = options.contentFolder;
    Application::Configure(std::move(config));
    Application::SetPlaying(true);
    std::error_code folderError;
    if (!options.contentFolder.empty() && !std::filesystem::is_directory(options.contentFolder, folderError)) {
        std::fprintf(stderr, "game: --content %s is not a folder\n", options.contentFolder.c_str());
        return kExitUsage;
    }
    if (Application::dataPath().empty()) {
        std::vector<std::string> looked;
        Application::FindContentRoot(productName, &looked);
        std::fprintf(stderr, "game: no content found (a folder holding Scenes/); looked in:\n");
        for (const std::string& folder : looked) std::fprintf(stderr, "  %s\n", folder.c_str());
        std::fprintf(stderr, "Pass --content DIR to name it.\n");
        return kExitRuntime;
    }

    Window window;
    // Set by a device made on another thread when it could not be made.
    auto deviceError = std::make_shared<std::string>();
    if (options.headless && options.nullRenderer) {
        Graphics::SetDevice(CreateNullDevice(options.size, false));
        Screen::SetSize(options.size.x, options.size.y);
        Screen::SetDpi(Screen::kFallbackDpi);
    } else if (options.headless) {
        // Loading and starting the GL driver is most of a start-up: it goes on on another thread
        // while the world is made and the first frame runs up to its first use of the device.
        // Until then the preferences (the saved game among them) are written only in memory: a
        // run whose device cannot be made did not start and leaves them as they were.
        PlayerPrefs::HoldWrites();
        Graphics::SetPendingDevice([take = StartOffscreenGles3Device(options.size), deviceError] {
            std::string why;
            std::unique_ptr<RenderDevice> device = take(why);
            if (!device) *deviceError = why.empty() ? std::string("no device") : why;
            PlayerPrefs::EndHold(device != nullptr);
            return device;
        });
        Screen::SetSize(options.size.x, options.size.y);
        Screen::SetDpi(Screen::kFallbackDpi);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "game: the window system does not start (%s); run with --headless\n", SDL_GetError());
            return kExitNoDisplay;
        }
        window.started = true;
        // With no reachable display SDL may settle for a driver that shows nothing.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            std::fprintf(stderr,
                         "game: no display could be opened (SDL chose its '%s' driver).\n"
                         "Run it headless instead, for example:\n"
                         "  scripts/play --headless --frames 300 --screenshot 120:shot.png\n",
                         driver.c_str());
            return kExitNoDisplay;
        }
        // Portrait at the phone's size, scaled down to fit the desktop's usable area.
        SDL_Rect usable{0, 0, options.size.x, options.size.y};
        SDL_GetDisplayUsableBounds(0, &usable);
        const float scale = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(options.size.x),
                                      0.95f * static_cast<float>(usable.h) / static_cast<float>(options.size.y)});
        PrepareGles3Window();
        window.window = SDL_CreateWindow((setup.windowTitle.empty() ? productName : setup.windowTitle).c_str(),
                                         SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         static_cast<int>(static_cast<float>(options.size.x) * scale),
                                         static_cast<int>(static_cast<float>(options.size.y) * scale),
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window.window) {
            std::fprintf(stderr, "game: no window (%s); run with --headless\n", SDL_GetError());
            return kExitNoDisplay;
        }
        // Typed text reaches input fields as SDL text events (some platforms start without them).
        SDL_StartTextInput();
        auto device = CreateGles3Device(window.window, true, error);
        if (!device) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return kExitNoDisplay;
        }
        Graphics::SetDevice(std::move(device));
        const detail::WindowMetrics m = MetricsOf(window.window);
        Screen::SetSize(m.drawableWidth, m.drawableHeight);
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) dpi = Screen::kFallbackDpi;
        Screen::SetDpi(dpi);
    }

    // Shaders the first frame does not use are prepared one per frame after it: the first frame is
    // not held up by all of them, and later draws do not stall on a first use.
    std::size_t warmupCursor = 0;
    bool warmingUp = true;
    int exitCode = 0;
    int frames = 0;
    int screenshots = 0;
    double total = 0.0, worst = 0.0, first = 0.0, shown = 0.0;
    std::string runText;
    const auto started = std::chrono::steady_clock::now();
    {
        std::unique_ptr<Clock> clock;
        if (options.headless)
            clock = std::make_unique<ManualClock>();
        else
            clock = std::make_unique<SystemClock>();
        AppWorld app(std::move(clock),
                     options.headless && !options.network ? AppNetwork::Offline : AppNetwork::Machine);
        World& world = app.world();
        // Sound: the window plays it; a run given --audio-out renders its mix into that file, frame by
        // frame on the game's clock; other headless runs stay silent.
        if (!options.headless || !options.audioOut.empty()) {
            OpenALSettings sound;
            sound.waveFile = options.audioOut;
            world.Service<AudioSystem>().Open("openal", sound);
        }
        if (setup.buildScene) setup.buildScene(world);

        const int limit = options.FrameLimit();
        bool quit = false;
        while (!quit && (limit < 0 || frames < limit) && !world.hasQuit() && !Application::quitRequested()) {
            const auto t0 = std::chrono::steady_clock::now();
            if (frames >= 1 && warmingUp) warmingUp = Shader::WarmupNextShader(warmupCursor);
            if (window.window) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    const detail::SdlOutcome o =
                        detail::HandleSdlEvent(e, MetricsOf(window.window), world, world.time().realtime);
                    quit = quit || o.quit;
                    if (o.resized) {
                        const detail::WindowMetrics m = MetricsOf(window.window);
                        Screen::SetSize(m.drawableWidth, m.drawableHeight);
                    }
                }
                if (quit) break;
            }
            app.RunFrame(&script);
            frames = app.frames();
            // A device still being made is needed from here on at the latest (screenshots, the present).
            Graphics::device();
            if (!deviceError->empty()) break;
            // Screenshots are not part of the frame's cost.
            const auto shotStart = std::chrono::steady_clock::now();
            for (const ScreenshotRequest& r : options.screenshots)
                if (r.frame == frames) {
                    if (SaveScreenshot(r.path))
                        ++screenshots;
                    else
                        exitCode = kExitRuntime;
                }
            const auto shotTime = std::chrono::steady_clock::now() - shotStart;
            Graphics::EndFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0 - shotTime).count();
            if (frames == 1) {
                first = ms;
                shown =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - runStart - shotTime)
                        .count();
            } else {
                total += ms;
                worst = std::max(worst, ms);
            }
        }
        for (const ScreenshotRequest& r : options.screenshots)
            if (r.frame > frames && deviceError->empty()) {
                Log::Error("[App] screenshot for frame " + std::to_string(r.frame) +
                           " not taken: the run ended at frame " + std::to_string(frames));
                exitCode = kExitRuntime;
            }
        if (!world.hasQuit()) world.Quit();
        if (Application::quitRequested() && exitCode == 0) exitCode = Application::exitCode();
        if (setup.describeRun) {
            // Game code: a failure there costs its text, not the summary.
            try {
                runText = setup.describeRun(world);
            } catch (const std::exception& e) {
                Log::Error(std::string("[App] the run could not be described: ") + e.what());
            }
        }
    }
    // The device is taken (and the preferences' hold ended) before they close.
    const std::string deviceName(Graphics::device().name());
    PlayerPrefs::Close();
    Graphics::Shutdown();
    if (!deviceError->empty()) {
        std::fprintf(stderr, "game: headless rendering is not available: %s\n", deviceError->c_str());
        return kExitNoDisplay;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double average = frames > 1 ? total / static_cast<double>(frames - 1) : first;
    std::printf(
        "game: %d frames %s at %dx%d on %s in %.2f s (avg %.2f ms, max %.2f ms per frame after the first, "
        "first %.1f ms, on screen %.1f ms after start), %d screenshot%s, exit %d%s%s\n",
        frames, options.headless ? "headless" : "windowed", Screen::width(), Screen::height(), deviceName.c_str(),
        seconds, average, worst, first, shown, screenshots, screenshots == 1 ? "" : "s", exitCode,
        runText.empty() ? "" : "; ", runText.c_str());
    std::fflush(stdout);
    return exitCode;
}

}  // namespace engine
