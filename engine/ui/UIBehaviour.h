#pragma once
// The base of the UI components: the notifications the UI layer sends along the hierarchy.
//
// - OnRectTransformDimensionsChange: the rect of this object's RectTransform changed size or
//   place (its own values, or its parent's rect).
// - OnCanvasGroupChanged: a CanvasGroup on this object or above changed a flag or its alpha.
// - OnCanvasHierarchyChanged: the canvas this object draws under may be another one now.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // What the canvas walk looks for, so that it needs one type test per component.
    enum Role : std::uint8_t { kNoRole = 0, kCanvasRole = 1, kGroupRole = 2, kMaskRole = 4, kGraphicRole = 8 };
    std::uint8_t uiRole() const { return m_uiRole; }

    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The object's RectTransform, or nullptr while it has a plain Transform.
    RectTransform* rectTransform() const;

    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

protected:
    explicit UIBehaviour(std::uint8_t role = kNoRole) : m_uiRole(role) {}
    UIBehaviour(const UIBehaviour& other) = default;

private:
    std::uint8_t m_uiRole;
};

}  // namespace engine
