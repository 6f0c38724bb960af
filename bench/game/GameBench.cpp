// The whole game, headless: levels played as fast as they go, and the cold start.
//
// BM_PlayLevels/<levels>/<width>: the game's own setup (its scene from content and the play log)
// in a world on a fixed 1/60 s clock with no frame pacing and the null renderer, on a fresh saved
// game, fed touches through the device's input path by a player who answers each screen as it
// comes (bench/game/ScreenAnswerer.h: the consent panel, tap to play, a steering drag, the claim,
// the progress screen's NEXT, the chest room, the ads' close buttons); it plays until the play
// log has the given number of level ends (at most ten minutes of game time a level), menus and
// end screens included. The loading screen and the frames that bring the game scene in and build
// the first level are not timed. Counters: sim_s_per_wall_s, game seconds per second of the frame
// loop (goal: 1000 or more), and apart for the frames of the run itself (play_sim_s_per_wall_s,
// from the tap to play to the level's end; goal: 2000 or more) and for the frames on the menu,
// the end screens and the chest room (screens_sim_s_per_wall_s); play_frames, the run's share
// of frames; peak_rss_MB, the process's peak resident memory (getrusage, goal:
// 64 MB or less); frames; levels and won, the level ends of the last iteration. The label is the
// play log's summary, or where the run stuck. The width is the null device's: 720 is the game's
// screen (720x1280), whose CPU clears of every camera's target cost most of a frame; 1 leaves that
// pixel work out, to show what the game itself costs.
//
// BM_ColdStart: the game binary started as a new process with `--headless --frames 1` (the
// first frame is the loading screen's) on the offscreen GL ES device (the window build's device
// and start-up; a window itself needs a display, which benchmarks do not have), on a fresh data
// folder. Counters: start_to_first_frame_s, from the spawn to the first frame on screen (goal:
// 0.2 s or less): the program's own "on screen ... after start" from its summary line, plus the
// time the same binary takes to load and leave again when it has nothing to do (`--help`,
// spawned in each iteration and reported as load_s), since the program cannot time what happens
// before its own code runs; start_to_exit_s, wall time from the spawn to its exit (the teardown
// included); first_frame_ms, the first frame's own time from the summary line;
// child_peak_rss_MB, the process's peak resident memory. Skipped without a GL context.
//
// The goals are reported, not enforced.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "apps/game/GameSetup.h"
#include "bench/game/ScreenAnswerer.h"
#include "engine/app/AppWorld.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"

namespace {

constexpr double kFrame = engine::AppWorld::kFixedFrame;
constexpr int kMaxFrames = 10 * 60 * 60;

double PeakRssMegabytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double SimPerWall(int frames, double wall) { return wall > 0.0 ? static_cast<double>(frames) * kFrame / wall : 0.0; }

// A frame of the run itself (from the tap to play to the level's end), not of the menu, the
// end screens or the chest room.
bool Playing() {
    const auto* states = Hollowmere::GameTemplate::StateManager::Instance();
    return states && states->GetState() == Hollowmere::GameTemplate::State::INGAME;
}

void BM_PlayLevels(benchmark::State& state) {
    const auto levels = static_cast<std::size_t>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    engine::RegisterRenderTypes();
    const engine::AppSetup setup = game::MakeGameSetup();
    engine::Log::Capture log;  // the run's own messages are not the benchmark's output
    int frames = 0, playFrames = 0, screenFrames = 0;
    double wall = 0.0, playWall = 0.0, screenWall = 0.0;
    std::string ending;
    std::size_t closed = 0, won = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::UseFolder(GAME_BENCH_DATA);
        engine::PlayerPrefs::DeleteAll();  // a fresh saved game: the first level, consent asked
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(width, width * 16 / 9), false));
        engine::Screen::SetSize(720, 1280);  // the answers' coordinates
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        {
            engine::AppWorld app;
            app.world().Service<engine::ContentService>().UseContentRoot(GAME_BENCH_ASSETS);
            setup.buildScene(app.world());
            const PlayLog& played = app.world().Service<PlayLog>();
            gamebench::ScreenAnswerer player;
            auto frame = [&] {
                app.RunFrame(nullptr);
                engine::Graphics::EndFrame();
            };
            auto step = [&] {
                frame();
                player.AfterFrame();
            };
            // The loading screen, the game scene coming in and the level being built: not timed.
            while (!(Run::LevelManager::Instance() && Run::LevelManager::Instance()->CurrentLevelInfo()) &&
                   app.frames() < 20 * 60)
                step();
            const int firstTimed = app.frames();
            const int lastFrame = firstTimed + kMaxFrames * static_cast<int>(levels);

            // Each frame is timed on its own and counted as play or as a screen by the state it
            // starts in, so the running game and the menus can be read apart.
            double seconds = 0.0;
            while (played.outcomes().size() < levels && app.frames() < lastFrame) {
                const bool playing = Playing();
                // The player's look at the screen is the bench's own work, not the game's: untimed.
                const auto start = std::chrono::steady_clock::now();
                frame();
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                player.AfterFrame();
                seconds += took;
                (playing ? playWall : screenWall) += took;
                ++(playing ? playFrames : screenFrames);
            }
            state.SetIterationTime(seconds);
            frames += app.frames() - firstTimed;
            wall += seconds;
            closed = played.outcomes().size();
            won = 0;
            for (const PlayLog::Outcome& o : played.outcomes()) won += o.won ? 1 : 0;
            ending = closed >= levels ? played.Summary()
                                      : "stuck at \"" + player.answering() + "\" after " + played.Summary();
            app.world().Quit();
        }
        engine::Graphics::Shutdown();
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    state.counters["sim_s_per_wall_s"] = SimPerWall(frames, wall);
    state.counters["play_sim_s_per_wall_s"] = SimPerWall(playFrames, playWall);
    state.counters["screens_sim_s_per_wall_s"] = SimPerWall(screenFrames, screenWall);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["play_frames"] =
        benchmark::Counter(static_cast<double>(playFrames), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = PeakRssMegabytes(RUSAGE_SELF);
    state.counters["levels"] = static_cast<double>(closed);
    state.counters["won"] = static_cast<double>(won);
    state.SetLabel(ending);
}
BENCHMARK(BM_PlayLevels)
    ->ArgNames({"levels", "width"})
    ->Args({1, 720})
    ->Args({1, 1})
    ->Args({24, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs the game binary, returns its exit status and stdout; its resource use in `usage`.
// posix_spawn does not copy this (large) process's page tables first, as fork would: the time
// measured is the child's.
int Spawn(const std::vector<std::string>& args, std::string& out, rusage& usage) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The number after `key` in `text`, or -1.
double NumberAfter(const std::string& text, const std::string& key) {
    const auto at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

void BM_ColdStart(benchmark::State& state) {
    const std::string data = std::string(GAME_BENCH_DATA) + "/cold-start";
    double firstFrame = 0.0, rss = 0.0, total = 0.0, load = 0.0, toFirstFrame = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::string out;
        rusage usage{};
        const auto loadStart = std::chrono::steady_clock::now();
        if (Spawn({GAME_BENCH_BINARY, "--help"}, out, usage) != 0) {
            state.SkipWithError("the game binary does not start");
            return;
        }
        const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
        out.clear();
        const auto start = std::chrono::steady_clock::now();
        const int code = Spawn({GAME_BENCH_BINARY, "--headless", "--frames", "1", "--data", data}, out, usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code == 3) {
            state.SkipWithError("no offscreen OpenGL ES context here");
            return;
        }
        if (code != 0) {
            state.SkipWithError(("the game exited with " + std::to_string(code) + ": " + out).c_str());
            return;
        }
        const double shownMs = NumberAfter(out, "on screen ");
        if (shownMs < 0.0) {
            state.SkipWithError(("no first-frame time in the summary: " + out).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        load += loadSeconds;
        toFirstFrame += loadSeconds + shownMs / 1000.0;
        firstFrame = NumberAfter(out, "first ");
        rss = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    std::filesystem::remove_all(data);
    const double n = static_cast<double>(state.iterations());
    state.counters["start_to_first_frame_s"] = toFirstFrame / n;
    state.counters["load_s"] = load / n;
    state.counters["start_to_exit_s"] = total / n;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["child_peak_rss_MB"] = rss;
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
