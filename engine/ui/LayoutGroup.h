#pragma once
// The base of the layout groups: padding, child alignment, the children it lays out (active
// RectTransform children that do not ignore layout, in sibling order), and the totals it reports
// as a layout element itself.
//
// A group asks for a rebuild when enabled or disabled, when its rect changes size, when a
// setting changes and when the set of children it lays out changes (checked once per frame in
// the layout phase, so activating or reordering a child is enough).
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

struct RectOffset {
    int m_Left = 0;
    int m_Right = 0;
    int m_Top = 0;
    int m_Bottom = 0;

    RectOffset() = default;
    RectOffset(int left, int right, int top, int bottom) : m_Left(left), m_Right(right), m_Top(top), m_Bottom(bottom) {}
    int left() const { return m_Left; }
    int right() const { return m_Right; }
    int top() const { return m_Top; }
    int bottom() const { return m_Bottom; }
    int horizontal() const { return m_Left + m_Right; }
    int vertical() const { return m_Top + m_Bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
    void VisitFields(FieldVisitor& v);
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    using RequiredComponents = RequireComponents<RectTransform>;

    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& value) { SetProperty(m_Padding, value); }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

    // ILayoutElement: the totals computed in the calculate calls.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin.x; }
    float preferredWidth() const override { return m_totalPreferred.x; }
    float flexibleWidth() const override { return m_totalFlexible.x; }
    float minHeight() const override { return m_totalMin.y; }
    float preferredHeight() const override { return m_totalPreferred.y; }
    float flexibleHeight() const override { return m_totalFlexible.y; }
    int layoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void VisitFields(FieldVisitor& v);

    // Asks for a rebuild when the children it would lay out differ from the last look.
    void CheckChildren();
    void SetDirty();

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), m_Padding(other.m_Padding), m_ChildAlignment(other.m_ChildAlignment) {}

    template <class T> void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of that size starts along axis (from the left or the top), after padding
    // and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the left (axis 0) or top (axis 1) edge; with a size, sizes it too.
    static void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxisWithSize(RectTransform& rect, int axis, float pos, float size,
                                          float scaleFactor = 1.0f);
    RectTransform& ownRect() const { return *rectTransform(); }

    std::vector<RectTransform*> m_rectChildren;

private:
    std::vector<Transform*> LayoutChildren() const;

    Vector2 m_totalMin;
    Vector2 m_totalPreferred;
    Vector2 m_totalFlexible;
    std::vector<Transform*> m_seenChildren;
    // The children and whether each was active, as of the last look (cheap to compare).
    std::vector<std::pair<Transform*, bool>> m_childSignature;
};

}  // namespace engine
