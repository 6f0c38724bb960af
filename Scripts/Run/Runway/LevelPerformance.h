#pragma once
// The win panel's readout of the run, refreshed whenever the panel is enabled: the coins a win
// pays, the runway multiplier reached ("x1.4") and their product as the level manager pays it
// (without the rewarded-ad factor).
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Run {

class LevelPerformance : public engine::Component {
public:
    std::string m_MultiplierPrefix = "x";
    engine::Handle<engine::Text> m_CoinText;
    engine::Handle<engine::Text> m_MultiplierText;
    engine::Handle<engine::Text> m_TotalText;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MultiplierPrefix", m_MultiplierPrefix);
        v("m_CoinText", m_CoinText);
        v("m_MultiplierText", m_MultiplierText);
        v("m_TotalText", m_TotalText);
    }

    void OnEnable() override { ChangeLevelPerformance(); }
    void ChangeLevelPerformance();
};

}  // namespace Run
