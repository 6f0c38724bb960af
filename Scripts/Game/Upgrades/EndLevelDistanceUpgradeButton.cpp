/*
 * Supplies the price and level that the purchase flow in UpgradeButton asks for, keeping no copy
 * of the level: reads and writes go to the save record fetched through Record(). The price is
 * worked out from the level, so raising the level also raises the price.
 */
#include "Scripts/Game/Upgrades/EndLevelDistanceUpgradeButton.h"

#include <algorithm>

#include "Scripts/Game/Frame/Data.h"
#include "engine/compat/IntegerOps.h"
#include "engine/scene/SceneObjects.h"

using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

std::shared_ptr<Data> Record() { return BaseData::GetInstance<Data>(); }

}  // namespace

int EndLevelDistanceUpgradeButton::GetUpgradePrice() const {
    // Computed in 64 bits so the product cannot overflow before the clamp. Level 3 with the
    // default values gives 100 + 20 * 2 = 140.
    const std::int64_t price = static_cast<std::int64_t>(m_InitialPriceValue) +
                               static_cast<std::int64_t>(m_IncreasePriceValue) * (GetLevelSkill() - 1);
    return static_cast<int>(std::clamp<std::int64_t>(price, INT32_MIN, INT32_MAX));
}

int EndLevelDistanceUpgradeButton::GetLevelSkill() const {
    const auto data = Record();
    return data ? data->endLevelDistanceSkill : 1;
}

void EndLevelDistanceUpgradeButton::SetLevelSkill() {
    // Without a record no level is raised, but the flag below is still recomputed.
    if (const auto data = Record())
        data->endLevelDistanceSkill =
            std::min(engine::saturating::Add(data->endLevelDistanceSkill, 1), Data::kCounterCeiling);
    m_IsLevelMax = IsLevelMax();
}

void EndLevelDistanceUpgradeButton::SetUpgradeLevel(int level) {
    const auto data = Record();
    if (!data) return;
    data->endLevelDistanceSkill = std::clamp(level, 1, Data::kCounterCeiling);
    for (EndLevelDistanceUpgradeButton* button : engine::FindObjectsOfType<EndLevelDistanceUpgradeButton>(true))
        button->Initialization();
}

void EndLevelDistanceUpgradeButton::VisitFields(engine::FieldVisitor& v) {
    UpgradeButton::VisitFields(v);
    v("m_InitialPriceValue", m_InitialPriceValue);
    v("m_IncreasePriceValue", m_IncreasePriceValue);
}
