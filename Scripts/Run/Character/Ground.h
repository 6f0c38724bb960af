#pragma once
// What a piece of ground is made of, for the footstep sounds.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

enum class GroundType { Concrete = 0, Grass = 1, Wood = 2 };

class Ground : public engine::Component {
public:
    GroundType m_GroundType = GroundType::Concrete;

    void VisitFields(engine::FieldVisitor& v) { v("m_GroundType", m_GroundType); }

    GroundType GetGroundType() const { return m_GroundType; }
};

}  // namespace Run
