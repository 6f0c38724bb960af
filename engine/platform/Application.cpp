/*
 * Answers questions about the running program from one process-wide record. Apply fills that
 * record: it stores the configuration, replaces missing parts with defaults, and works out the
 * platform, language and folders once, so that later getters can just read them. The data folder
 * is the exception: its path is settled early, but the folder is created when the path is first
 * asked for. Quitting is stored here as a flag and a code, which the frame loop has to poll.
 */
#include "engine/platform/Application.h"

#include <climits>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

namespace engine {
namespace {

struct State {
    ApplicationConfig config;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage language = SystemLanguage::English;
    std::string contentRoot;
    std::string dataFolder;
    // Set once creation has been attempted, even if it failed. Apply clears it because the path
    // may have changed.
    bool dataFolderMade = false;
    bool playing = true;
    int targetFrameRate = -1;
    bool quitRequested = false;
    int exitCode = 0;
    // Apply touches neither event, so a new configuration keeps the same two Event objects.
    Event<> quitting;
    Event<bool> focusChanged;
};

// An empty HOME counts as unset. The fallbacks are the user's passwd entry, then the current
// folder.
std::string HomeFolder(const EnvironmentLookup& env) {
    if (auto home = env("HOME"); home && !home->empty()) return *home;
    struct passwd pw;
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with a null found, hence both tests. pw_dir points into the
    // local buffer, so it has to be copied into the returned string before this function ends.
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

std::string DefaultDataFolder(const ApplicationConfig& config) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::optional<std::string> xdg = config.environment("XDG_DATA_HOME");
    std::string base =
        xdg && Path::IsPathRooted(*xdg) ? *xdg : Path::Combine(HomeFolder(config.environment), ".local/share");
    return Path::Combine(base, config.productName);
}

// The order matters: the environment must be filled in before the language and the data folder are
// looked up through it.
void Apply(State& s, ApplicationConfig config) {
    s.config = std::move(config);
    ApplicationConfig& c = s.config;
    if (!c.environment) c.environment = ProcessEnvironment;
    if (!c.urlLauncher) c.urlLauncher = DesktopUrlLauncher();
    for (const std::string& problem : c.commandLine.problems) Log::Warning("[Application] " + problem);
    // An explicit platform wins over --editor, while isEditor follows the command line alone.
    s.platform =
        c.platform ? *c.platform : (c.commandLine.editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer);
    s.language = c.commandLine.language ? SystemLanguageFromArgument(*c.commandLine.language)
                                        : SystemLanguageFromEnvironment(c.environment);
    s.contentRoot = c.contentRoot.empty() ? Application::FindContentRoot(c.productName) : c.contentRoot;
    s.dataFolder = c.dataFolder.empty() ? DefaultDataFolder(c) : c.dataFolder;
    s.dataFolderMade = false;
    s.playing = true;
    s.targetFrameRate = -1;
    s.quitRequested = false;
    s.exitCode = 0;
}

std::filesystem::path ExecutableFolder() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return std::filesystem::current_path();
    return std::filesystem::path(std::string(path, static_cast<std::size_t>(n))).parent_path();
}

State& TheState() {
    static State state;
    // Runs Apply once, before the first caller sees the record. Nothing that Apply calls may come
    // back to TheState, because re-entering the initialisation of a static is undefined;
    // FindContentRoot therefore takes the product name as an argument.
    static const bool configured = (Apply(state, ApplicationConfig{}), true);
    (void)configured;
    return state;
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    return "LinuxPlayer";
}

// If this is the first use of the record, TheState applies the defaults first and this
// configuration then goes over them.
void Application::Configure(ApplicationConfig config) { Apply(TheState(), std::move(config)); }

const std::string& Application::productName() { return TheState().config.productName; }
const std::string& Application::version() { return TheState().config.version; }
RuntimePlatform Application::platform() { return TheState().platform; }
SystemLanguage Application::systemLanguage() { return TheState().language; }
bool Application::isDebugBuild() { return build::kDebug; }
bool Application::isPlaytest() { return build::kPlaytest; }
bool Application::isEditor() { return TheState().config.commandLine.editor; }
bool Application::isPlaying() { return TheState().playing; }
void Application::SetPlaying(bool playing) { TheState().playing = playing; }
int Application::targetFrameRate() { return TheState().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { TheState().targetFrameRate = fps; }
const std::vector<std::string>& Application::arguments() { return TheState().config.commandLine.rest; }
const std::string& Application::dataPath() { return TheState().contentRoot; }

std::string Application::FindContentRoot(std::string_view productName, std::vector<std::string>* looked) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // For /opt/x/bin/game and the product Runner, the first four candidates are /opt/x/bin/assets,
    // /opt/x/bin/share/Runner/assets, /opt/x/assets and /opt/x/share/Runner/assets.
    for (fs::path folder = ExecutableFolder();; folder = folder.parent_path()) {
        for (const fs::path& candidate : {folder / "assets", folder / "share" / std::string(productName) / "assets"}) {
            if (looked) looked->push_back(candidate.string());
            // With the error_code overload a missing or unreadable folder counts as false instead
            // of throwing, and the search goes on.
            if (fs::is_directory(candidate / "Scenes", ec)) return candidate.string();
        }
        // The root is its own parent, so the loop would never end without this test.
        if (folder == folder.root_path() || !folder.has_parent_path()) break;
    }
    return {};
}

std::string Application::AssetPath(std::string_view path) {
    constexpr std::string_view kAssets = "Assets";
    if (path == kAssets) return dataPath();
    // The slash is part of the match, so "AssetsOld/a" is returned unchanged.
    if (path.substr(0, kAssets.size() + 1) == "Assets/")
        return Path::Combine(dataPath(), path.substr(kAssets.size() + 1));
    return std::string(path);
}

// The path is returned even when the folder could not be made, so callers learn of the failure
// from their own file calls.
const std::string& Application::persistentDataPath() {
    State& s = TheState();
    if (!s.dataFolderMade) {
        s.dataFolderMade = true;  // one attempt (and one message) per configuration
        if (IoStatus made = FileIO::CreateFolders(s.dataFolder); !made)
            Log::Error("[Application] The data folder is not usable: " + made.Error());
    }
    return s.dataFolder;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Application] OpenURL refused \"" + std::string(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    return TheState().config.urlLauncher(std::string(url));
}

// Only records the request and returns to the caller. A second call replaces the exit code of the
// first.
void Application::Quit(int exitCode) {
    State& s = TheState();
    s.quitRequested = true;
    s.exitCode = exitCode;
}

bool Application::quitRequested() { return TheState().quitRequested; }
int Application::exitCode() { return TheState().exitCode; }
Event<>& Application::quitting() { return TheState().quitting; }
Event<bool>& Application::focusChanged() { return TheState().focusChanged; }

}  // namespace engine
