#pragma once
// Seam: the end-of-level multiplier runway comes with a later change. Until then it keeps what
// the level manager asks of it: the multiplier reached and the index of the next runway chest.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"

namespace Run {

class MultiplierManager : public Corvane::SingletonComponent<MultiplierManager> {
public:
    float m_MultiplierReached = 1.0f;
    int m_NextChestMultiplierIndex = 1000;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MultiplierReached", m_MultiplierReached);
        v("m_NextChestMultiplierIndex", m_NextChestMultiplierIndex);
    }

    int GetNextChestMultiplierIndex() const { return m_NextChestMultiplierIndex; }
};

}  // namespace Run
