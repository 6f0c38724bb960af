/*
 * Totals the blade values of the level's remaining grass groups on top of the authored value.
 */
#include "Scripts/Run/Level/LevelInfo.h"

#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

namespace {

// Checks the ancestors too, since a marked parent takes its children with it.
bool Doomed(const engine::GameObject* go) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->markedForDestruction()) return true;
    return false;
}

}  // namespace

int LevelInfo::SumBladeValues() const {
    int sum = 0;
    for (const GrassGroupBehaviour* group : gameObject()->GetComponentsInChildren<GrassGroupBehaviour>()) {
        if (Doomed(group->gameObject())) continue;
        // A forced value of 0 counts as not set.
        sum +=
            group->QuantityPointForcedValue() != 0 ? group->QuantityPointForcedValue() : group->NewQuantityPointValue();
    }
    return sum;
}

// Starts from the value Awake kept, so repeated calls don't pile up: 10 authored plus groups of 5
// and 3 gives 18 each time.
void LevelInfo::RecomputeBladeValueMax() { m_BladeValueMax = m_AuthoredBladeValueMax + SumBladeValues(); }

}  // namespace Run
