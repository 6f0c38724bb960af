#pragma once
// The character's cutting tool.
//
// Seam: cutting, growth and the blade are a later change; so far the tool only keeps the blade
// value recorded at the finish line, which the win reports.
#include <cstdint>

#include "Corvane/Modules/Core/SingletonComponent.h"

class CuttingObjectBehaviour : public Corvane::SingletonComponent<CuttingObjectBehaviour> {
public:
    std::int32_t m_BladeValueInFinishLine = 0;
};
