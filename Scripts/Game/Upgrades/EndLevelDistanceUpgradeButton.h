#pragma once
// The end-distance upgrade: each level lets the end-of-level flight aim one step further along
// the multiplier runway and fly faster. Its level is the record's endLevelDistanceSkill (1 on a
// fresh record); the price rises by m_IncreasePriceValue per level: 100, 120, 140 ...
#include <cstdint>

#include "Scripts/Game/Upgrades/UpgradeButton.h"

class EndLevelDistanceUpgradeButton : public UpgradeButton {
public:
    std::int32_t m_InitialPriceValue = 100;
    std::int32_t m_IncreasePriceValue = 20;

    int GetUpgradePrice() const override;
    int GetLevelSkill() const override;
    void SetLevelSkill() override;

    // Debug cheat: sets the level (brought into the record's range) and refreshes the scene's
    // button.
    static void SetUpgradeLevel(int level);

    void VisitFields(engine::FieldVisitor& v);
};
