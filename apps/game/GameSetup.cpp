#include "apps/game/GameSetup.h"

#include <fstream>
#include <sstream>

#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderController.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "apps/game/GameScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace game {

namespace {

// Starts the playback of a recorder file now; a file that cannot be read, or holds no record,
// is reported and the game runs without it.
void StartReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("[Input Recorder] cannot read the replay file '" + path + "'");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto records = Corvane::InputRecorderController::ReadSequenceText(text.str(), path);
    if (!Corvane::RecordedInputPlaybackController::StartSession(records))
        engine::Log::Error("[Input Recorder] the replay file '" + path + "' holds no input to play");
}

// The replay starts with the game scene's first frame, as the recording started in the game:
// the loading screen before it takes no input.
struct ReplayStart {
    explicit ReplayStart(engine::World&) {}
    engine::Subscription loaded;
    bool started = false;
};

}  // namespace

bool TakeGameOptions(std::vector<std::string>& args, GameOptions& out, std::string& error) {
    for (std::size_t i = 1; i < args.size();) {
        if (args[i] == "--replay") {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                error = "--replay needs a recorded sequence file";
                return false;
            }
            out.replayFile = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (args[i] == "--cheat-menu") {
            out.cheatMenu = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return true;
}

const char* GameUsage() {
    return "game options:\n"
           "  --replay FILE           play a recorded input sequence (ControlSequence_*.csv) from the game's first "
           "frame\n"
           "  --cheat-menu            open the cheat menu at start (debug builds; others warn and ignore it)\n";
}

engine::AppSetup MakeGameSetup(const GameOptions& options) {
    engine::AppSetup setup;
    setup.productName = "Corvane";
    setup.windowTitle = "Corvane";
    setup.buildScene = [options](engine::World& world) {
        world.Service<PlayLog>();  // before the scene loads, so it follows the scene's states
        // A world is one launch: the toolkit's profile (consent asked or not) is read afresh
        // from this launch's preference store, never kept from a launch before it.
        Corvane::MobileToolkitProfile::ResetInstance();
        Corvane::CheatMenuCanvas::OpenAtStart = options.cheatMenu;
        BuildGameScene(world);
        if (!options.replayFile.empty()) {
            ReplayStart& replay = world.Service<ReplayStart>();
            replay.loaded = engine::SceneManager::sceneLoaded().Subscribe(
                [&replay, path = options.replayFile](engine::Scene& scene, engine::LoadSceneMode) {
                    if (replay.started || scene.name() != "Game") return;
                    replay.started = true;
                    StartReplay(path);
                });
        }
    };
    setup.describeRun = [](engine::World& world) {
        const PlayLog* log = world.FindService<PlayLog>();
        return log ? log->Summary() : std::string();
    };
    return setup;
}

}  // namespace game
