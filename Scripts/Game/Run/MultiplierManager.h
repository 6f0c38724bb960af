#pragma once
// The end-of-level multiplier runway.
//
// Seam: the runway and the flight are a later change; so far the manager only keeps the index
// of the tile reached.
#include <cstdint>

#include "Corvane/Modules/Core/SingletonComponent.h"

class MultiplierManager : public Corvane::SingletonComponent<MultiplierManager> {
public:
    std::int32_t m_MultiplierReachedIndex = 0;

    std::int32_t MultiplierReachedIndex() const { return m_MultiplierReachedIndex; }
};
