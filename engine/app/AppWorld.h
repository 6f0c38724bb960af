#pragma once
// The world as the app runs it, for the app runner and for benchmarks and tests that want a
// frame to be exactly the program's: input polled in the PollInput phase, the preferences
// written after the pause callbacks and after the quit callbacks, and scripted touches queued
// at the start of their frame.
//
//   AppWorld app;                        // a manual clock: every frame is 1/60 s
//   setup.buildScene(app.world());
//   while (app.frames() < 600) {
//       app.RunFrame(&script);
//       Graphics::EndFrame();            // after reading the screen, if anything reads it
//   }
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Clock.h"
#include "engine/scene/World.h"

namespace engine {

class InputScript;

// Whether the world asks the machine if the internet is reachable. Offline answers "not
// reachable" for as long as the world stands, so nothing probes the network and no frame count
// depends on how fast this machine's network fails: fixed-clock runs replay frame for frame.
enum class AppNetwork { Offline, Machine };

class AppWorld {
public:
    static constexpr double kFixedFrame = 1.0 / 60.0;

    // Input starts empty. With a ManualClock each frame advances it by kFixedFrame.
    explicit AppWorld(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>(),
                      AppNetwork network = AppNetwork::Offline);
    ~AppWorld();
    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    World& world() { return m_world; }
    // Frames run so far; the next one is frames() + 1.
    int frames() const { return m_frames; }

    // Queues the script's touches of the next frame (when given), moves a manual clock on and
    // runs the frame. The caller presents it.
    void RunFrame(const InputScript* script = nullptr);

private:
    World m_world;
    Subscription m_poll;
    Subscription m_persistOnPause;
    Subscription m_persistOnQuit;
    int m_frames = 0;
    bool m_offline = false;
    std::optional<NetworkReachability> m_reachabilityBefore;
};

}  // namespace engine
