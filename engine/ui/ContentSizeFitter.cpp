/*
 * Resizes its own rect on each fitted axis to the size LayoutUtility reports. Changing a mode,
 * enabling, disabling or a change of rect dimensions only marks the rect for rebuild; the resizing
 * happens in Fit, when the SetLayout methods are called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

std::span<const EnumName> EnumNames(ContentSizeFitter::FitMode) {
    using F = ContentSizeFitter::FitMode;
    static constexpr EnumName names[] = {
        {"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}};
    return names;
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (m_HorizontalFit == mode) return;
    m_HorizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (m_VerticalFit == mode) return;
    m_VerticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Leaves the rect as it is, so switching an axis to Unconstrained keeps the last fitted size.
    if (mode == FitMode::Unconstrained) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    // The cast relies on RectTransform::Axis using the same numbers as axis: 0 horizontal, 1
    // vertical.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    v("m_HorizontalFit", m_HorizontalFit);
    v("m_VerticalFit", m_VerticalFit);
}

}  // namespace engine
