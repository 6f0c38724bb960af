#pragma once
// The ad displayer of level-based games: no interstitial until the record's level index has
// passed m_LevelIndexBeforeFirstAd.
#include "Corvane/Templates/Core/BaseAdDisplayer.h"
#include "Corvane/Templates/Level/BaseData_Level.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Level {

class AdDisplayer : public Core::BaseAdDisplayer {
public:
    int m_LevelIndexBeforeFirstAd = 1;

    bool CanShowAd() override {
        const BaseData_Level* data = BaseData_Level::Instance();
        return data && m_LevelIndexBeforeFirstAd < data->Level;
    }
    void VisitFields(engine::FieldVisitor& v) {
        BaseAdDisplayer::VisitFields(v);
        v("m_LevelIndexBeforeFirstAd", m_LevelIndexBeforeFirstAd);
    }
};

}  // namespace Corvane::Templates::Level
