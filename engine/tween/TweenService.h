#pragma once
// The tween manager of a world, updated in the frame's "tweens and timeline directors" phase
// with the frame's scaled and unscaled deltas. Made on first use of TweenManager::Main() (or of
// World::Service<TweenService>()); it goes with its world, after every object, dropping the
// tweens left without calling them.
#include "engine/core/Event.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class World;

class TweenService {
public:
    explicit TweenService(World& world);
    TweenManager& manager() { return m_manager; }

    // Order of the tween update among the hooks of the Tweens phase (timeline directors follow).
    static constexpr int kPhaseOrder = 0;

private:
    TweenManager m_manager;  // declared first: the hook goes before the manager does
    Subscription m_hook;
};

}  // namespace engine
