/*
 * Queues a layout rebuild when asked and hands the element's settings to a field visitor by name.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// A null rect is accepted: MarkLayoutForRebuild returns at once for it.
void LayoutElement::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutElement::VisitFields(FieldVisitor& v) {
    v("m_IgnoreLayout", m_IgnoreLayout);
    v("m_MinWidth", m_MinWidth);
    v("m_MinHeight", m_MinHeight);
    v("m_PreferredWidth", m_PreferredWidth);
    v("m_PreferredHeight", m_PreferredHeight);
    v("m_FlexibleWidth", m_FlexibleWidth);
    v("m_FlexibleHeight", m_FlexibleHeight);
    v("m_LayoutPriority", m_LayoutPriority);
}

}  // namespace engine
