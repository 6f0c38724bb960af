#include "engine/platform/sdk/SdkAnswerQueue.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

SdkAnswerQueue::SdkAnswerQueue(World& world) {
    m_hook = world.phases().Add(FramePhase::PlatformCallbacks, [this] { Tick(); });
}

void SdkAnswerQueue::After(int frames, std::function<void()> answer) {
    m_pending.push_back({frames < 1 ? 1 : frames, std::move(answer)});
}

void SdkAnswerQueue::Tick() {
    // Answers queued by an answer wait for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (--it->frames <= 0) {
            due.push_back(std::move(it->answer));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due) {
        // One answer whose handler throws must not swallow the others of the frame.
        try {
            answer();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace engine
