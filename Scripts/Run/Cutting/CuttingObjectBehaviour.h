#pragma once
// The character's spinning cutting tool. Its whole state is the blade value: it grows with the
// grass cut and shrinks on obstacles; the cutting radius and the tool's length follow it.
#include "Corvane/Modules/Core/SingletonComponent.h"

namespace Run {

class CuttingObjectBehaviour : public Corvane::SingletonComponent<CuttingObjectBehaviour> {
public:
    int BladeValueInFinishLine() const { return m_BladeValueInFinishLine; }

    int m_BladeValue = 0;
    int m_BladeValueInFinishLine = 0;
};

}  // namespace Run
