#pragma once
// Rows and columns of children.
//
// Along the group's axis children follow each other with `spacing`; across it each fills the
// inner size within its min and (flexible: full, else preferred) size. With childControl the
// group sets children's sizes from their layout sizes (min, then towards preferred, then shares
// of the surplus by flexible weight; childForceExpand counts every child as at least 1
// flexible); without it children keep their sizes and are only placed. childScale counts a
// child's localScale in the room it takes. reverseArrangement lays them out last to first.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float v) { SetProperty(m_Spacing, v); }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { SetProperty(m_ChildForceExpandWidth, v); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { SetProperty(m_ChildForceExpandHeight, v); }
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool v) { SetProperty(m_ChildControlWidth, v); }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool v) { SetProperty(m_ChildControlHeight, v); }
    bool childScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool v) { SetProperty(m_ChildScaleWidth, v); }
    bool childScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool v) { SetProperty(m_ChildScaleHeight, v); }
    bool reverseArrangement() const { return m_ReverseArrangement; }
    void SetReverseArrangement(bool v) { SetProperty(m_ReverseArrangement, v); }

    void VisitFields(FieldVisitor& v);

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
    bool m_ReverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
