/*
 * Turns a tile's coin flag into a spawned cluster. Initialization stores the flag, then either
 * spawns at once or subscribes to the finish-line event; both routes end in TrySpawnCollectibles.
 * That method tests the flag, the controller, the distance and the content in turn, and returns
 * null at the first one that rules a cluster out.
 */
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyGroup.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyController.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

void EndLevelCollectibleCurrencyGroup::VisitFields(engine::FieldVisitor& v) {
    v("m_MaxSpawnableDistance", m_MaxSpawnableDistance);
    v("m_CollectiblePrefabs", m_CollectiblePrefabs);
    v("m_AvailablePositions", m_AvailablePositions);
    v("m_CanSpawnCurrency", m_CanSpawnCurrency);
}

void EndLevelCollectibleCurrencyGroup::Initialization(bool canSpawnCurrency) {
    m_CanSpawnCurrency = canSpawnCurrency;
    // Cleared before the branch, so that a tile laid out again after the finish line does not keep
    // the subscription of its earlier layout.
    m_FinishLineSubscription = {};
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->CharacterReachFinishLine()) {
        TrySpawnCollectibles();
        return;
    }
    m_FinishLineSubscription =
        LevelManager::OnCharacterReachFinishLine.Subscribe([this] { TrySpawnCollectibles(); }, this);
}

EndLevelCollectibleCurrencyPart* EndLevelCollectibleCurrencyGroup::TrySpawnCollectibles() {
    if (!m_CanSpawnCurrency) return nullptr;
    EndLevelCollectibleCurrencyController* line = EndLevelCollectibleCurrencyController::Instance();
    if (!line) {
        Debug::LogError("[EndLevelCollectibleCurrencyGroup] No EndLevelCollectibleCurrencyController in the scene",
                        this);
        return nullptr;
    }
    // With the line ending at z 50 and a distance of 5, a tile at 45 still spawns and one at 45.1
    // does not.
    if (transform()->position().z > line->GetEndPosition().z - m_MaxSpawnableDistance) return nullptr;
    if (m_CollectiblePrefabs.empty() || m_AvailablePositions.empty()) {
        Debug::LogError("[EndLevelCollectibleCurrencyGroup] A coin tile needs collectible templates and positions",
                        this);
        return nullptr;
    }
    const MultiplierManager* runway = MultiplierManager::Instance();
    const MultiplierPartGenerator* generator = runway ? runway->GetMultiplierPartGenerator() : nullptr;
    const int count = static_cast<int>(m_CollectiblePrefabs.size());
    const int groups = generator ? generator->CurrencyCount() : 0;
    // The double modulo keeps the index in range even for a negative count: 4 groups and 3
    // templates give template 1. Clusters waiting for the event read the count as it stands when
    // the event fires, not as it was when their tile was laid out.
    const EndLevelCollectibleCurrencyPart* prefab =
        m_CollectiblePrefabs[static_cast<std::size_t>(((groups % count) + count) % count)].Get();
    const engine::Transform* at = m_AvailablePositions[static_cast<std::size_t>(engine::Random::Range(
                                                           0, static_cast<int>(m_AvailablePositions.size())))]
                                      .Get();
    if (!prefab || !at) {
        Debug::LogError("[EndLevelCollectibleCurrencyGroup] A collectible template or position is missing", this);
        return nullptr;
    }
    const LevelManager* levels = LevelManager::Instance();
    LevelInfo* info = levels ? levels->CurrentLevelInfo() : nullptr;
    // The parent is the level and not the tile, so recycling the tile does not carry the cluster
    // along.
    return engine::Instantiate(prefab, at->position(), engine::Quaternion::identity,
                               info ? info->transform() : nullptr);
}

}  // namespace Run
