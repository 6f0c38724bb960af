#pragma once
// Clips the graphics below it to its rect (plus padding inwards: left, bottom, right, top), on
// the CPU as the canvas batches are built; nested masks intersect. Ray casts below it only hit
// inside the rect. The clip is axis aligned in canvas space (a rotated mask clips to the bounds
// of its corners).
#include "engine/math/Vector4.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kMaskRole) {}

    using RequiredComponents = RequireComponents<RectTransform>;

    // Left, bottom, right, top, in canvas units inwards from the rect's edges.
    Vector4 padding() const { return m_Padding; }
    void SetPadding(Vector4 value);
    // The clipping rect in this object's local space.
    Rect clipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const class Camera* eventCamera) const;

    void OnEnable() override;
    void OnDisable() override;

    void VisitFields(FieldVisitor& v);

    Vector4 m_Padding;
};

}  // namespace engine
