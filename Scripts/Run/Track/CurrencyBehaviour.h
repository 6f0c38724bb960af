#pragma once
// A coin pickup: the purse and the interface's coin counter go to the saved balance plus its
// amount, then the pickup's feedback plays.
#include "Scripts/Run/Track/CollectibleBehaviour.h"

namespace Run {

class CurrencyBehaviour : public CollectibleBehaviour {
public:
    int m_CollectibleAmout = 1;

    void VisitFields(engine::FieldVisitor& v) {
        CollectibleBehaviour::VisitFields(v);
        v("m_CollectibleAmout", m_CollectibleAmout);
    }

    void GlobalDetection() override;
};

}  // namespace Run
