/*
 * Holds plain sizes that LayoutUtility reads through the ILayoutElement getters. The setters go
 * through Set, which drops an unchanged value and otherwise marks the layout for rebuild;
 * enabling, disabling and reparenting mark it as well. The sizes are read on the next pass, not
 * pushed anywhere.
 */
#pragma once
// Sizes set by hand for the layout system, winning over the sizes graphics report (priority 1
// against their 0). A value below 0 leaves that size to the others; ignoreLayout takes the
// element out of its parent's group altogether.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    using RequiredComponents = RequireComponents<RectTransform>;

    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool on) { Set(m_IgnoreLayout, on); }
    float minWidth() const override { return m_MinWidth; }
    void SetMinWidth(float v) { Set(m_MinWidth, v); }
    float minHeight() const override { return m_MinHeight; }
    void SetMinHeight(float v) { Set(m_MinHeight, v); }
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float v) { Set(m_PreferredWidth, v); }
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float v) { Set(m_PreferredHeight, v); }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float v) { Set(m_FlexibleWidth, v); }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float v) { Set(m_FlexibleHeight, v); }
    int layoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int v) { Set(m_LayoutPriority, v); }

    // Nothing to compute: the getters return the stored fields, so both passes find them ready.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    void OnEnable() override { SetDirty(); }
    // A disabled element is skipped when sizes are read, so the layout has to run again without
    // it.
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void VisitFields(FieldVisitor& v);

    // The fields are public for direct access, but writing one directly marks nothing; only the
    // setters queue a rebuild.
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    // A LayoutGroup on the same object reports priority 0, so a preferred width of 100 here beats
    // 250 from the group.
    int m_LayoutPriority = 1;

private:
    template <class T> void Set(T& field, T value) {
        // Exact comparison, so setting the same value again each frame costs no rebuild.
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();
};

}  // namespace engine
