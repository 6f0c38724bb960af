#pragma once
// What the game asks about the running application: names, build flags, language, folders,
// frame rate, quitting, opening web pages.
//
// One process-wide record, set explicitly at start-up by Configure (the app passes its command
// line and settings); until then it holds the defaults below. Main thread only.
//
//   Application::Configure({.productName = "Runner", .commandLine = CommandLine::Parse(argc, argv)});
//   Application::systemLanguage();     // --language, else LC_ALL / LC_MESSAGES / LANG
//   Application::persistentDataPath(); // $XDG_DATA_HOME/Runner or ~/.local/share/Runner, made now
//   Application::AssetPath("Assets/Levels/a.json");  // <content root>/Levels/a.json
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UrlLauncher.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, Android, IPhonePlayer };

std::string_view ToString(RuntimePlatform platform);

struct ApplicationConfig {
    std::string productName = "Corvane";
    std::string version = "0.1.0";
    // Default: LinuxPlayer, or LinuxEditor with --editor. Tests set a phone to reach its branches.
    std::optional<RuntimePlatform> platform;
    // Default: FindContentRoot(productName), empty when there is none.
    std::string contentRoot;
    // Default: $XDG_DATA_HOME/<productName> (when absolute), else ~/.local/share/<productName>.
    std::string dataFolder;
    CommandLine commandLine;
    // Where the language and the folders are looked up (tests pass a fixed table).
    EnvironmentLookup environment = ProcessEnvironment;
    // Default: DesktopUrlLauncher(). Tests pass a recorder so that nothing is opened.
    UrlLauncher urlLauncher;
};

class Application {
public:
    // Replaces the whole record; command-line problems are logged as warnings.
    static void Configure(ApplicationConfig config);
    // Back to the defaults (tests).
    static void Reset() { Configure(ApplicationConfig{}); }

    static const std::string& productName();
    static const std::string& version();
    static RuntimePlatform platform();
    static SystemLanguage systemLanguage();
    static bool isDebugBuild();
    static bool isPlaytest();
    static bool isEditor();
    // True while the game runs (there is no edit mode outside it); the frame loop may clear it.
    static bool isPlaying();
    static void SetPlaying(bool playing);

    // Frames per second the loop aims for; -1 (the default) means the platform's own rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The command line without the options read here, in order.
    static const std::vector<std::string>& arguments();

    // The content root (what "Assets/..." paths name).
    static const std::string& dataPath();
    // The content root of a program that was given none: for the executable's folder and each
    // folder above it, <folder>/assets, then <folder>/share/<productName>/assets, the first that
    // holds a Scenes folder. So a game runs from its build tree (build/... in the project
    // folder) and from an install prefix (<prefix>/bin/game beside <prefix>/share/<product>/assets),
    // wherever either is moved. Empty when none is found; `looked` gets every folder tried.
    static std::string FindContentRoot(std::string_view productName, std::vector<std::string>* looked = nullptr);
    // "Assets/x/y" (and "Assets") map into the content root; any other path is returned as is.
    static std::string AssetPath(std::string_view path);

    // The persistent data folder, made on first use (a failure is logged once).
    static const std::string& persistentDataPath();
    static DataFolder dataFolder() { return DataFolder(persistentDataPath()); }

    // Opens an http or https address; anything else is refused with a warning. False when
    // refused or when the launcher failed.
    static bool OpenURL(std::string_view url);

    // Asks the frame loop to end after the current frame (it then runs the quit callbacks).
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // Raised by the frame loop with the quit callbacks, and with focus changes.
    static Event<>& quitting();
    static Event<bool>& focusChanged();
};

}  // namespace engine
