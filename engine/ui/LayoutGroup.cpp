/*
 * Gathers the children a group lays out, keeps the totals it reports upwards, and offers placement
 * helpers to derived groups. The horizontal calculate call refreshes the child list, so it has to
 * run before anything that uses m_rectChildren. CheckChildren later compares the live children
 * with that list and marks a rebuild when they differ.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine {

void RectOffset::VisitFields(FieldVisitor& v) {
    v("m_Left", m_Left);
    v("m_Right", m_Right);
    v("m_Top", m_Top);
    v("m_Bottom", m_Bottom);
}

std::vector<Transform*> LayoutGroup::LayoutChildren() const {
    std::vector<Transform*> out;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || !detail::As<RectTransform>(child)) continue;
        bool ignored = false;
        // One enabled ignorer that says yes is enough, and the search stops there; a disabled
        // ignorer has no say.
        for (std::size_t i = 0; i < go->componentCount() && !ignored; ++i) {
            Component* c = go->componentAt(i);
            if (auto* ig = detail::As<ILayoutIgnorer>(c)) ignored = c->isActiveAndEnabled() && ig->ignoreLayout();
        }
        if (!ignored) out.push_back(child);
    }
    return out;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    m_seenChildren = LayoutChildren();
    // The cast holds because LayoutChildren kept RectTransforms only.
    for (Transform* t : m_seenChildren) m_rectChildren.push_back(static_cast<RectTransform*>(t));
}

void LayoutGroup::CheckChildren() {
    if (!IsActive()) return;
    const auto& kids = transform()->children();
    // The signature covers direct children in order with their active state, so the costlier
    // component scan below runs only after one of these changed. A changed ignoreLayout does not
    // show here; LayoutElement marks that rebuild itself.
    bool same = kids.size() == m_childSignature.size();
    for (std::size_t i = 0; same && i < kids.size(); ++i)
        same = m_childSignature[i].first == kids[i] &&
               m_childSignature[i].second == kids[i]->gameObject()->activeInHierarchy();
    if (same) return;
    m_childSignature.clear();
    for (Transform* t : kids) m_childSignature.emplace_back(t, t->gameObject()->activeInHierarchy());
    // Adding an inactive child alters the signature but not the filtered list, so it causes no
    // rebuild.
    if (LayoutChildren() != m_seenChildren) SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignmentOf(m_ChildAlignment) : VerticalAlignmentOf(m_ChildAlignment);
}

// With a width of 200, padding of 10 on both sides, content of 100 and an alignment of 0.5, the
// surplus is 80 and the start is 10 + 40 = 50. Content that is too large makes the surplus
// negative, so a nonzero alignment moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const float available = ownRect().rect().size()[axis];
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_Padding.left() : m_Padding.top()) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float scaleFactor) {
    SetChildAlongAxisWithSize(rect, axis, pos, rect.sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithSize(RectTransform& rect, int axis, float pos, float size, float scaleFactor) {
    if (scaleFactor == 1.0f) {
        rect.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
        return;
    }
    // A scaled child takes size * scale of room; its own rect keeps `size`.
    Vector2 anchorMin = rect.anchorMin(), anchorMax = rect.anchorMax();
    // Whole vectors are copied so that the other axis is written back unchanged.
    Vector2 sizeDelta = rect.sizeDelta(), anchored = rect.anchoredPosition();
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    const float pivot = rect.pivot()[axis];
    // Y grows upwards from a top anchor, hence the negated form. With pos 10, size 100, pivot 0.5
    // and scale 2, x becomes 110 and y becomes -110.
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    UIWorld::Current().AddLayoutGroup(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // Find may give null, so a group can be disabled when there is no UI world left to leave.
    if (UIWorld* ui = UIWorld::Find()) ui->RemoveLayoutGroup(this);
    SetDirty();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (IsActive()) SetDirty();
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    v("m_Padding", m_Padding);
    v("m_ChildAlignment", m_ChildAlignment);
}

}  // namespace engine
