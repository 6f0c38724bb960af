#pragma once
// A cluster of coins and stars spawned over a runway tile. When created it shows what the
// player's level has unlocked (coins from the library's LevelCoinsAppear on, stars from
// LevelStarsAppear on, both 1-based level numbers) and sets every shown piece on the
// collectibles' line (EndLevelCollectibleCurrencyController) at its z.
//
// Coins are hidden before their level and shown from it while stars are still locked; once
// both appear, the coins keep the look the template gives them (a cluster may show stars only).
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Run {

class EndLevelCollectibleCurrencyPart : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> m_Coins;
    std::vector<engine::Handle<engine::GameObject>> m_Stars;
    bool m_LevelCoinsAppear = false;
    bool m_LevelStarsAppear = false;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override { Initialization(); }
    void Initialization();
};

}  // namespace Run
