#include "engine/assets/ContentService.h"

#include "engine/scene/World.h"

namespace engine {

ContentService::ContentService(World& world) : m_assets(std::make_unique<AssetDatabase>()) {
    // With the other queued answers, so a load requested in one frame completes in the next.
    m_step = world.phases().Add(FramePhase::PlatformCallbacks, [this] { m_assets->Step(); });
}

ContentService::~ContentService() = default;

void ContentService::UseContentRoot(std::string root) { m_assets = std::make_unique<AssetDatabase>(std::move(root)); }

ContentService& ContentService::Current() { return World::Current().Service<ContentService>(); }

}  // namespace engine
