/*
 * Reads and changes the frame times of whichever world is current at the moment of the call.
 * Getters look the world up through State() and setters through MutableState(), so nothing is
 * cached here and a change of world shows in the next call. Setters check a value before storing
 * it and keep the old one when it is refused; without a world they return before the check, so
 * nothing is logged. The wall-clock calls skip TimeState and ask the world's clock.
 */
#include "engine/scene/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

const TimeState* State() {
    World* w = World::TryCurrent();
    return w ? &w->time() : nullptr;
}

TimeState* MutableState() {
    World* w = World::TryCurrent();
    return w ? &w->time() : nullptr;
}

}  // namespace

float Time::deltaTime() {
    const TimeState* s = State();
    if (!s) return 0.0f;
    return s->inFixedTimeStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::unscaledDeltaTime() {
    const TimeState* s = State();
    return s ? s->unscaledDeltaTime : 0.0f;
}
float Time::smoothDeltaTime() {
    const TimeState* s = State();
    return s ? s->smoothDeltaTime : 0.0f;
}
float Time::fixedDeltaTime() {
    const TimeState* s = State();
    return s ? s->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float value) {
    TimeState* s = MutableState();
    if (!s) return;
    // NaN compares false with everything, so the negated test refuses it along with 0 and
    // negatives; isfinite is left to stop +infinity.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Time.fixedDeltaTime must be a positive number, got " + std::to_string(value));
        return;
    }
    s->fixedDeltaTime = value;
}
float Time::maximumDeltaTime() {
    const TimeState* s = State();
    return s ? s->maximumDeltaTime : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float value) {
    TimeState* s = MutableState();
    if (!s) return;
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Time.maximumDeltaTime must be a positive number, got " + std::to_string(value));
        return;
    }
    s->maximumDeltaTime = value;
}
float Time::time() {
    const TimeState* s = State();
    if (!s) return 0.0f;
    // Narrowed last. From 131072 s on, neighbouring floats are 1/64 s apart, nearly a whole 60 Hz
    // frame; timeAsDouble keeps the precision.
    return static_cast<float>(s->inFixedTimeStep ? s->fixedTime : s->time);
}
double Time::timeAsDouble() {
    const TimeState* s = State();
    if (!s) return 0.0;
    return s->inFixedTimeStep ? s->fixedTime : s->time;
}
float Time::unscaledTime() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->unscaledTime) : 0.0f;
}
float Time::fixedTime() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->fixedTime) : 0.0f;
}
float Time::timeSinceLevelLoad() {
    const TimeState* s = State();
    // Subtracted as doubles, so a small difference of two large times survives. Unlike time(),
    // this reads the frame clock even inside a fixed step.
    return s ? static_cast<float>(s->time - s->timeAtSceneLoad) : 0.0f;
}
float Time::realtimeSinceStartup() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->realtime) : 0.0f;
}
double Time::realtimeSinceStartupAsDouble() {
    const TimeState* s = State();
    return s ? s->realtime : 0.0;
}
float Time::timeScale() {
    const TimeState* s = State();
    return s ? s->timeScale : 1.0f;
}
void Time::SetTimeScale(float value) {
    TimeState* s = MutableState();
    if (!s) return;
    // The negated range refuses NaN too, and its bounds exclude infinities. 0 is accepted.
    if (!(value >= 0.0f && value <= 100.0f)) {
        Log::Error("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    s->timeScale = value;
}
int Time::frameCount() {
    const TimeState* s = State();
    return s ? static_cast<int>(s->frameCount) : 0;
}
bool Time::inFixedTimeStep() {
    const TimeState* s = State();
    return s && s->inFixedTimeStep;
}
std::int64_t Time::utcNowTicks() {
    World* w = World::TryCurrent();
    return w ? w->clock().UtcTicks() : ManualClock::kDefaultStartTicks;
}
std::int32_t Time::utcOffsetSeconds() {
    World* w = World::TryCurrent();
    return w ? w->clock().UtcOffsetSeconds() : 0;
}

}  // namespace engine
