#pragma once
// Seam: tree zones and their log bridges come with the trees change. Until then a zone only
// tells whether its bridge is built far enough to jump it and where such a jump lands.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class TreeManager : public engine::Component {
public:
    bool m_CanJump = false;
    engine::Handle<engine::Transform> m_TargetPosition;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_CanJump", m_CanJump);
        v("m_TargetPosition", m_TargetPosition);
    }

    bool CanJump() const { return m_CanJump; }
    engine::Vector3 TargetPosition() const {
        const engine::Transform* t = m_TargetPosition.Get();
        return t ? t->position() : engine::Vector3::zero;
    }
};

}  // namespace Run
