#pragma once
// The base of the UI components: the notifications the UI layer sends along the hierarchy.
//
// - OnRectTransformDimensionsChange: the rect of this object's RectTransform changed size or
//   place (its own values, or its parent's rect).
// - OnCanvasGroupChanged: a CanvasGroup on this object or above changed a flag or its alpha.
// - OnCanvasHierarchyChanged: the canvas this object draws under may be another one now.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The object's RectTransform, or nullptr while it has a plain Transform.
    RectTransform* rectTransform() const;

    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) = default;
};

}  // namespace engine
