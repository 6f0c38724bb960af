#include "Corvane/Modules/MobileToolkit/Startup/AssetPreloader.h"

#include <chrono>

#include "engine/assets/ContentService.h"

namespace Corvane {

void AssetPreloader::Update() {
    if (!m_pastFirstFrame) {
        m_pastFirstFrame = true;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<float>(m_FrameBudget);
    engine::AssetDatabase& assets = engine::ContentService::Current().assets();
    while (m_Next < m_Assets.size()) {
        // A path that loads nothing (a broken file is logged by the database) is reported again
        // by the scene that needs it when it builds: the loading goes on.
        assets.LoadAssetAtPath(m_Assets[m_Next]);
        ++m_Next;
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
}

float AssetPreloader::GetLoadingProgress() {
    if (m_Assets.empty()) return 1.0f;
    return static_cast<float>(m_Next) / static_cast<float>(m_Assets.size());
}

}  // namespace Corvane
