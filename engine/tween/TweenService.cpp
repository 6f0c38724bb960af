/*
 * Connects a tween manager to its world's frame loop and lets TweenManager::Main() find it through
 * the current world.
 */
#include "engine/tween/TweenService.h"

#include "engine/scene/World.h"

namespace engine {

// The hook captures this and the world by reference, so neither may move or go while it is
// subscribed.
TweenService::TweenService(World& world)
    : m_hook(world.phases().Add(
          FramePhase::Tweens,
          [this, &world] { m_manager.Update(world.time().deltaTime, world.time().unscaledDeltaTime); }, kPhaseOrder)) {}

TweenManager& TweenManager::Main() { return World::Current().Service<TweenService>().manager(); }

}  // namespace engine
