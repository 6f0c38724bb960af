#pragma once
// Routine waits on tweens:
//
//   co_await WaitForCompletion(tween);  // resumes once it completed or was killed
//   co_await WaitForKill(tween);        // resumes once it was killed (or completed and auto-killed)
//   co_await WaitForElapsedLoops(tween, 2);
//   co_await WaitForStart(tween);       // its delay is over and it has run
//
// Like every custom wait they are polled in the routine phase from the frame after the wait
// began; tweens update later in the frame, so a routine resumes the frame after the tween's
// update that satisfied the wait.
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

class WaitForCompletion final : public CustomYield {
public:
    explicit WaitForCompletion(const TweenHandle& tween) : m_tween(tween) {}
    bool KeepWaiting() override { return m_tween.IsActive() && !m_tween.IsComplete(); }

private:
    TweenHandle m_tween;
};

class WaitForKill final : public CustomYield {
public:
    explicit WaitForKill(const TweenHandle& tween) : m_tween(tween) {}
    bool KeepWaiting() override { return m_tween.IsActive(); }

private:
    TweenHandle m_tween;
};

class WaitForElapsedLoops final : public CustomYield {
public:
    WaitForElapsedLoops(const TweenHandle& tween, int loops) : m_tween(tween), m_loops(loops) {}
    bool KeepWaiting() override { return m_tween.IsActive() && m_tween.CompletedLoops() < m_loops; }

private:
    TweenHandle m_tween;
    int m_loops;
};

class WaitForStart final : public CustomYield {
public:
    explicit WaitForStart(const TweenHandle& tween) : m_tween(tween) {}
    bool KeepWaiting() override { return m_tween.IsActive() && !m_tween.HasStarted(); }

private:
    TweenHandle m_tween;
};

}  // namespace engine
