/*
 * Computes and applies sizes for a row or column of children. CalcAlongAxis adds up the children's
 * sizes along the group's direction, or takes the largest across it, and stores the totals.
 * SetChildrenAlongAxis later reads those totals back to share out the real size, so it must run
 * after CalcAlongAxis for the same axis and the same children. Both get child sizes from
 * GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// An uncontrolled child reports its current size as both minimum and preferred. Force expand still
// raises its weight to at least 1, so it can be given a larger slot in which it is aligned without
// being resized.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the group: a vertical group on axis 0, or a horizontal one on
    // axis 1.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // The weight is scaled as well because placing multiplies the whole child size by the
        // scale. Two weights of 1 with scales 2 and 1 total 3; a surplus of 90 then gives 30 each,
        // which take up 60 and 30, exactly the surplus.
        if (useScale) {
            const float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the group the largest child decides: minimums of 50 and 80 with padding 10 give
        // 90. Along it they add up, each with one spacing.
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // Removes the spacing after the last child: 50 and 80 with spacing 5 and padding 10 give 150,
    // then 145. An empty group added none, so it keeps its padding alone.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps the preferred total from falling below the minimum, even if a child reports such
    // sizes.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = ownRect().rect().size()[axis];
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(m_rectChildren.size());
    // Reversing changes only the visiting order: 3 children run 2, 1, 0. An empty group starts at
    // its end value in both directions, so no loop runs.
    const int start = m_ReverseArrangement ? count - 1 : 0;
    const int end = m_ReverseArrangement ? -1 : count;
    const int step = m_ReverseArrangement ? -1 : 1;

    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
        for (int i = start; i != end; i += step) {
            RectTransform& child = *m_rectChildren[static_cast<std::size_t>(i)];
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child.localScale()[axis] : 1.0f;
            // A child with weight fills the inner size, others stop at their preferred size. With
            // size 200, inner size 180 and preferred 120, the result is 180 or 120. A minimum of
            // 190 wins over the inner size and reaches into the padding.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float startOffset = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithSize(child, axis, startOffset, required, scale);
            } else {
                // The child keeps its size and is shifted within its slot: 180 of room, a size of
                // 100 and alignment 0.5 give an offset of 40.
                const float offsetInCell = (required - child.sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding.left() : m_Padding.top());
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With no weights nobody takes the surplus, so the children are aligned as one block. The
        // stored total includes padding, which is taken off before asking for the offset.
        // Otherwise the surplus is split per unit of weight: size 400, preferred 300 and total
        // weight 2 give 50 per unit.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos =
                GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                         static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // How far children grow from minimum to preferred: totals of 200 and 300 in a size of 250 give
    // 0.5, so a child of 40 to 60 gets 50. Below the total minimum it stays 0 and the children
    // overflow. Equal totals skip the division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = start; i != end; i += step) {
        RectTransform& child = *m_rectChildren[static_cast<std::size_t>(i)];
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child.localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithSize(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, since that is the room the child occupies; childSize itself
        // is unscaled.
        pos += childSize * scale + m_Spacing;
    }
}

// Visits the base class's fields first, then passes the members directly, without SetProperty.
void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v("m_Spacing", m_Spacing);
    v("m_ChildForceExpandWidth", m_ChildForceExpandWidth);
    v("m_ChildForceExpandHeight", m_ChildForceExpandHeight);
    v("m_ChildControlWidth", m_ChildControlWidth);
    v("m_ChildControlHeight", m_ChildControlHeight);
    v("m_ChildScaleWidth", m_ChildScaleWidth);
    v("m_ChildScaleHeight", m_ChildScaleHeight);
    v("m_ReverseArrangement", m_ReverseArrangement);
}

}  // namespace engine
