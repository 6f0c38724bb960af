/*
 * Builds the first trail target in Awake and, once Start has subscribed, replaces it at every
 * level creation. Clear empties m_RT and releases the old target before Init allocates the next,
 * so the two never coexist.
 */
#include "Scripts/Run/Effects/RenderTextureManager.h"

#include <algorithm>

#include "Corvane/Modules/Extensions/TextureExtensions.h"
#include "Scripts/Run/Level/LevelManager.h"

namespace Run {

void RenderTextureManager::Start() {
    if (LevelManager* levels = LevelManager::Instance())
        m_LevelCreated = levels->OnLevelCreated.Subscribe([this] { Clear(); }, this);
}

void RenderTextureManager::OnDestroy() { m_LevelCreated = {}; }

void RenderTextureManager::Clear() {
    if (m_RT) DiscardBuffer(std::move(m_RT));
    m_RT = Init();
}

std::unique_ptr<engine::RenderTexture> RenderTextureManager::Init() const {
    // A size of 0 or less is raised to 1.
    auto target = std::make_unique<engine::RenderTexture>(std::max(m_Width, 1), std::max(m_Height, 1), 0,
                                                          engine::RenderTextureFormat::ARGB32);
    target->Create();
    // A newly created target has undefined contents, so it is cleared before use.
    Corvane::TextureExtensions::ClearRT(target.get());
    return target;
}

void RenderTextureManager::DiscardBuffer(std::unique_ptr<engine::RenderTexture> target) {
    if (!target) return;
    target->DiscardContents();
    target->Release();
}

}  // namespace Run
