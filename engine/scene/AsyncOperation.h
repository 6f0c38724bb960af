#pragma once
// Progress of an asynchronous scene load or unload, shared by the caller and the SceneSystem.
// A routine can wait for it: co_await *operation.
//
// A load builds its scene in the frame after the request and then reports progress 0.9f exactly
// until allowSceneActivation is true; it activates (Awake / OnEnable of the new objects) in a
// later frame, where progress becomes 1, isDone true and `completed` fires.
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"

namespace engine {

class AsyncOperation final : public CustomYield {
public:
    // The progress of a built load whose activation is held. Code that scales progress to a
    // bar divides by this very constant, so a held load reads as exactly full.
    static constexpr float kHeldProgress = 0.9f;

    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool value) { m_allowActivation = value; }
    int priority() const { return m_priority; }
    void SetPriority(int value) { m_priority = value; }

    Event<AsyncOperation&> completed;

    bool KeepWaiting() override { return !m_done; }

private:
    friend class SceneSystem;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    int m_priority = 0;
};

}  // namespace engine
