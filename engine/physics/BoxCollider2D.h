#pragma once
// A 2D box: `size` around `offset`, turned with the object about z.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return m_Size; }
    void SetSize(Vector2 value);

    void VisitFields(FieldVisitor& v);
    geometry2d::Shape2D BuildShape(const Matrix4x4& localToWorld) const override;

private:
    Vector2 m_Size = Vector2::one;
};

}  // namespace engine
