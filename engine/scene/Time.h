#pragma once
// Frame time of the current world.
//
// - deltaTime is the last frame's real step, clamped to maximumDeltaTime (1/3 s by default), times
//   timeScale; unscaledDeltaTime is the unclamped, unscaled step.
// - Inside a fixed step (FixedUpdate, physics) deltaTime reads fixedDeltaTime and time reads
//   fixedTime, so code written for either place reads the step it runs in.
// - The fixed clock follows the scaled clock in steps of fixedDeltaTime (0.02 s): a frame runs as
//   many steps as fit until fixedTime + fixedDeltaTime would pass time.
// - realtimeSinceStartup, the wall clock and the UTC offset come from the world's Clock.
// - frameCount is the number of the frame being run (1 in the first frame, 0 before it).
// Without a world every value reads as its default.
#include <cstdint>

namespace engine {

// The numbers behind Time, one set per world.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;  // since the world started
    double timeAtSceneLoad = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    float smoothDeltaTime = 0.0f;
    std::int64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    // Values <= 0 or not finite are refused with an error.
    static void SetFixedDeltaTime(float value);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    // Values outside [0, 100] or not finite are refused with an error.
    static void SetTimeScale(float value);
    static int frameCount();
    static bool inFixedTimeStep();

    // Wall clock: current UTC time in ticks (100 ns since 0001-01-01) and the local UTC offset.
    static std::int64_t utcNowTicks();
    static std::int32_t utcOffsetSeconds();
};

}  // namespace engine
