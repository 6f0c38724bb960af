#pragma once
// Seam: the end-of-level multiplier runway comes with a later change. Until then it keeps what
// the level manager and the game manager ask of it: the multiplier reached, the index of the
// runway tile reached and the index of the next runway chest.
#include <cstdint>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"

namespace Run {

class MultiplierManager : public Corvane::SingletonComponent<MultiplierManager> {
public:
    float m_MultiplierReached = 1.0f;
    int m_NextChestMultiplierIndex = 1000;
    std::int32_t m_MultiplierReachedIndex = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MultiplierReached", m_MultiplierReached);
        v("m_NextChestMultiplierIndex", m_NextChestMultiplierIndex);
        v("m_MultiplierReachedIndex", m_MultiplierReachedIndex);
    }

    int GetNextChestMultiplierIndex() const { return m_NextChestMultiplierIndex; }
    std::int32_t MultiplierReachedIndex() const { return m_MultiplierReachedIndex; }
};

}  // namespace Run
