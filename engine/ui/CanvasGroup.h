#pragma once
// Settings for a whole subtree: alpha multiplies the drawn alpha of every graphic below;
// interactable false makes every selectable below non-interactable; blocksRaycasts false lets
// ray casts pass through every graphic below. Groups combine down the hierarchy (alphas multiply,
// flags and) up to and including a group with ignoreParentGroups. A disabled group counts as
// absent.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kGroupRole) {}

    float alpha() const { return m_Alpha; }
    void SetAlpha(float value);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The combined values for an object (its own groups and those above).
    static float AlphaFor(const GameObject& go);
    static bool InteractableFor(const GameObject& go);
    static bool BlocksRaycastsFor(const GameObject& go);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    void OnTransformParentChanged() override { Changed(); }
    void VisitFields(FieldVisitor& v);

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;

private:
    // Tells the UI components below that a group setting changed.
    void Changed();
};

}  // namespace engine
