#pragma once
// The base of the interactive widgets: interactable (its own flag and every canvas group above),
// the visual state (normal, highlighted, pressed, selected, disabled) from pointer enter / exit /
// down / up and selection, and the transition that shows it on targetGraphic: a colour tint
// (CrossFadeColor over fadeDuration, multiplied by colorMultiplier) or a sprite swap. A press
// selects the widget unless its navigation mode is None. The animation transition is kept for
// content and shows nothing.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;
class Image;

struct ColorBlock {
    Color m_NormalColor = Color::white;
    Color m_HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color m_PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color m_SelectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color m_DisabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float m_ColorMultiplier = 1.0f;
    float m_FadeDuration = 0.1f;
    void VisitFields(FieldVisitor& v);
};

struct SpriteState {
    Handle<Sprite> m_HighlightedSprite;
    Handle<Sprite> m_PressedSprite;
    Handle<Sprite> m_SelectedSprite;
    Handle<Sprite> m_DisabledSprite;
    void VisitFields(FieldVisitor& v);
};

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode m_Mode = Mode::Automatic;
    void VisitFields(FieldVisitor& v);
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    using RequiredComponents = RequireComponents<RectTransform>;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above.
    bool IsInteractable() const;
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const SpriteState& state);
    Navigation navigation() const { return m_Navigation; }
    void SetNavigation(Navigation n) { m_Navigation = n; }
    Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    // targetGraphic when it is an Image.
    Image* image() const;

    SelectionState currentSelectionState() const;
    // Makes this the selected object of the current event system.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override { OnCanvasGroupChanged(); }
    void VisitFields(FieldVisitor& v);

    Navigation m_Navigation;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    Handle<Graphic> m_TargetGraphic;
    bool m_Interactable = true;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;

    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }
    // Shows the state on the target graphic (at once, or over fadeDuration).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();

private:
    bool m_groupsAllowInteraction = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
};

std::span<const EnumName> EnumNames(Selectable::Transition);
std::span<const EnumName> EnumNames(Navigation::Mode);

}  // namespace engine
