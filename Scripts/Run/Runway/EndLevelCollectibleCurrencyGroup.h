#pragma once
// The coin group of one runway tile. The generator initialises it whenever it lays the tile out
// (m_CanSpawnCurrency: the tile is a coin tile). A coin tile spawns one cluster once the runner
// has crossed the finish line (at once when the tile is laid out after it, as recycled tiles
// are), unless the tile lies within m_MaxSpawnableDistance of the collectibles' line end or
// beyond it. The cluster is the template at the generator's coin-group count (mod the template
// count) at a randomly chosen position, parented under the current level.
#include <vector>

#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyPart.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class EndLevelCollectibleCurrencyGroup : public engine::Component {
public:
    float m_MaxSpawnableDistance = 5.0f;
    std::vector<engine::Handle<EndLevelCollectibleCurrencyPart>> m_CollectiblePrefabs;
    std::vector<engine::Handle<engine::Transform>> m_AvailablePositions;
    bool m_CanSpawnCurrency = false;

    void VisitFields(engine::FieldVisitor& v);

    void OnDisable() override { m_FinishLineSubscription = {}; }

    void Initialization(bool canSpawnCurrency);
    // The cluster made, or null when none is due (or the content lacks what it needs).
    EndLevelCollectibleCurrencyPart* TrySpawnCollectibles();

private:
    engine::Subscription m_FinishLineSubscription;
};

}  // namespace Run
