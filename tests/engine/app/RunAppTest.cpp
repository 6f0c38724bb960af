/*
 * Runs the whole application through RunApp with made-up command lines and checks what a caller
 * can see: the exit code, the captured output and the files left behind. RunGame builds the
 * argument list, and AppSetup carries the callbacks that fill the scene and describe the run at
 * its end. The exit codes told apart here are 0 for a good run, 1 for a screenshot that was not
 * taken, 2 for bad arguments or missing inputs, and 3 for no display or no GL context.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "engine/app/AppRunner.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Puts "game" first, where a program's own name stands; it is also the word that opens the summary
// line. The arguments are taken by value because argv points into these strings, which must live
// until RunApp returns. The name is inserted before the pointers are collected, since inserting
// moves the strings.
int RunGame(std::vector<std::string> args, const AppSetup& setup = {}) {
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data(), setup);
}

TEST(RunApp, ExplainsAndStopsWithoutADisplayOrOnBadArguments) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, after which the pointer from getenv may no longer be valid.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    // No arguments means a windowed run, and with both display variables gone there is nowhere to
    // open a window.
    EXPECT_EQ(RunGame({}), 3);
    // This is a windowed run as well, yet it gives 2 and not 3: the arguments are judged before
    // the display is looked for.
    EXPECT_EQ(RunGame({"--frames", "x"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--input", "/no/such/file"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--renderer", "null", "--content", "/no/such/content"}), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("--headless"), std::string::npos);
    EXPECT_NE(said.find("--content /no/such/content is not a folder"), std::string::npos);
    // The environment belongs to the whole process, so the variables are put back for the tests
    // that run after this one.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(RunApp, HeadlessRunTakesScreenshotsAndSummarises) {
    const std::string path = std::string(APP_TEST_OUTPUT) + "/run-shot.png";
    // A picture left by an earlier run would let the load below succeed even if this run saved
    // nothing.
    std::filesystem::remove(path);
    AppSetup setup;
    int built = 0;
    // Counts the calls to show that the scene is built once per run and not once per frame. The
    // counter is captured by reference, so it has to outlive each run that uses this setup.
    setup.buildScene = [&built](World&) {
        ++built;
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        // The scene holds nothing but this camera, so the whole picture should be its red
        // background and any pixel will do for the check.
        cam->SetBackgroundColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    };
    testing::internal::CaptureStdout();
    const int code = RunGame({"--headless", "--frames", "3", "--size", "32x48", "--screenshot", "2:" + path}, setup);
    const std::string summary = testing::internal::GetCapturedStdout();
    // Headless drawing still needs an offscreen context; a machine without one skips the test
    // instead of failing it.
    if (code == 3) GTEST_SKIP() << "no offscreen OpenGL ES context here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(built, 1);
    EXPECT_NE(summary.find("game: 3 frames headless at 32x48 on gles3"), std::string::npos) << summary;
    PixelBuffer shot;
    std::string error;
    ASSERT_TRUE(ImageConversion::LoadFile(path, shot, error)) << error;
    EXPECT_EQ(shot.width(), 32);
    EXPECT_EQ(shot.Get(5, 5), Color(1.0f, 0.0f, 0.0f, 1.0f));

    // A screenshot after the last frame cannot be taken: the run says so in its exit code.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--size", "32x48", "--screenshot", "5:" + path}, setup), 1);
    // Reading the output also ends the capture, which has to happen before another one can start.
    testing::internal::GetCapturedStdout();
}

// With the null device no GL is needed; the preferences go to the folder given; the setup's
// text closes the summary line, read after the quit while the world's services still stand.
TEST(RunApp, NullRendererRunEndsItsSummaryWithTheSetupsText) {
    // A world service that counts how often the world announces its quit. The counter is declared
    // before the subscription so that it is set before the handler can touch it, and the handler
    // holds this, so the object must stay where it was built.
    struct Tally {
        int quits = 0;
        Subscription onQuit;
        explicit Tally(World& w) : onQuit(w.quitting.Subscribe([this] { ++quits; })) {}
    };
    const std::string data = std::string(APP_TEST_OUTPUT) + "/null-run-data";
    // Starts from no folder at all, so the preferences file found at the end can only come from
    // this run.
    std::filesystem::remove_all(data);
    AppSetup setup;
    setup.buildScene = [](World& w) {
        // Asking for the service creates it, which subscribes it while the scene is being built,
        // well before the quit.
        w.Service<Tally>();
        PlayerPrefs::SetInt("runs", 1);
    };
    setup.describeRun = [](World& w) {
        // FindService can come back empty, and then the text says so instead of reading through a
        // null pointer.
        Tally* tally = w.FindService<Tally>();
        return tally ? "quits " + std::to_string(tally->quits) : std::string("no tally");
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--headless", "--renderer", "null", "--frames", "4", "--size", "32x48", "--data", data}, setup),
              0);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_NE(summary.find("game: 4 frames headless at 32x48 on null"), std::string::npos) << summary;
    // "quits 1" proves the order: a description read before the quit would say 0, and one read
    // after the services were gone could not find the tally.
    EXPECT_NE(summary.find(", exit 0; quits 1\n"), std::string::npos) << summary;
    // The first frame reaches the screen no sooner than its own time after the start.
    const auto firstAt = summary.find("first "), shownAt = summary.find("on screen ");
    ASSERT_NE(firstAt, std::string::npos) << summary;
    ASSERT_NE(shownAt, std::string::npos) << summary;
    // The offsets step over the labels, 6 characters for "first " and 10 for "on screen "; atof
    // then reads the number and stops at the first character that is not part of it.
    EXPECT_GE(std::atof(summary.c_str() + shownAt + 10), std::atof(summary.c_str() + firstAt + 6)) << summary;
    EXPECT_TRUE(std::filesystem::exists(data + "/" + std::string(PreferencesStore::kFileName)));  // saved there on quit

    // Nothing to add, nothing added; a failing description costs only its text.
    setup.describeRun = [](World&) { return std::string(); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--headless", "--renderer", "null", "--frames", "1"}, setup), 0);
    // The line break straight after "exit 0" shows that an empty description leaves no stray
    // separator behind.
    EXPECT_NE(testing::internal::GetCapturedStdout().find(", exit 0\n"), std::string::npos);
    // An exception from the callback must not escape RunApp or change the exit code; the summary
    // ends as if there were no text.
    setup.describeRun = [](World&) -> std::string { throw std::runtime_error("no record"); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--headless", "--renderer", "null", "--frames", "1"}, setup), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(", exit 0\n"), std::string::npos);
}

}  // namespace
}  // namespace engine
