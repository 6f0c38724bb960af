#pragma once
// The interface manager of level-based games: the template's screens plus win, lose and the
// level number.
#include "Corvane/Templates/Core/BaseInterfaceManager.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Level {

class BaseInterfaceManager_Level : public Core::BaseInterfaceManager {
public:
    engine::Handle<Core::BaseCanvas> m_CNV_WIN;
    engine::Handle<Core::BaseCanvas> m_CNV_LOSE;
    engine::Handle<Core::BaseCanvas> m_CNV_LEVEL;

    void VisitFields(engine::FieldVisitor& v) {
        BaseInterfaceManager::VisitFields(v);
        v("m_CNV_WIN", m_CNV_WIN);
        v("m_CNV_LOSE", m_CNV_LOSE);
        v("m_CNV_LEVEL", m_CNV_LEVEL);
    }
};

}  // namespace Corvane::Templates::Level
