#pragma once
// An oriented box: `center` and `size` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 value);
    // Negative components count as their magnitude.
    Vector3 size() const { return m_Size; }
    void SetSize(Vector3 value);

    void VisitFields(FieldVisitor& v);
    geometry::WorldShape BuildShape(const geometry::ShapeFrame& frame) const override;

private:
    Vector3 m_Center;
    Vector3 m_Size = Vector3::one;
};

}  // namespace engine
