#pragma once
// The answers a desktop SDK fake gives later: each runs in the PlatformCallbacks phase of the
// frame it is due in (never inside the call that asked), in the order it was queued.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;

class SdkAnswerQueue {
public:
    explicit SdkAnswerQueue(World& world);

    // In `frames` frames (1: the next one; less than 1 counts as 1).
    void After(int frames, std::function<void()> answer);
    std::size_t Pending() const { return m_pending.size(); }
    void Clear() { m_pending.clear(); }

private:
    void Tick();

    struct Due {
        int frames;
        std::function<void()> answer;
    };
    std::vector<Due> m_pending;
    Subscription m_hook;
};

}  // namespace engine
