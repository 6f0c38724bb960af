#pragma once
// The fixed order of one frame. Modules above the scene layer (input, platform, ui, physics,
// tween, render, audio) add their work to a phase through PhaseHooks; the scene layer's own work
// in a phase (component callbacks, routines) runs first, then the hooks.
//
//   FrameStart         time has moved; pause and focus changes are delivered first
//   PollInput
//   PlatformCallbacks  the main-thread queue, then hooks, then pending scene loads
//   UIEvents
//   -- Starts --
//   per fixed step:  FixedUpdate (components, then hooks) -> PhysicsStep -> PhysicsContacts
//                    -> routines waiting for the physics step
//   -- Starts --
//   Update             components' Update, then hooks
//   Routines           routines waiting for a frame, seconds, predicates, nested routines
//   DelayedCalls       Invoke / InvokeRepeating
//   Tweens             tweens and timeline directors
//   Animators
//   LateUpdate         components' LateUpdate, then hooks
//   ParticlesAndAudio
//   Layout             layout rebuilds
//   Render             cameras by depth, final-image hooks
//   EndOfFrame         routines waiting for the end of the frame, then hooks
//   Destroys           deferred and delayed destroys, then hooks
//   FrameEnd
#include <cstdint>

namespace engine {

enum class FramePhase : std::uint8_t {
    FrameStart,
    PollInput,
    PlatformCallbacks,
    UIEvents,
    Start,
    FixedUpdate,
    PhysicsStep,
    PhysicsContacts,
    Update,
    Routines,
    DelayedCalls,
    Tweens,
    Animators,
    LateUpdate,
    ParticlesAndAudio,
    Layout,
    Render,
    EndOfFrame,
    Destroys,
    FrameEnd,
    Count,
};

inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Count);

const char* FramePhaseName(FramePhase phase);

}  // namespace engine
