/*
 * Hands the raycaster's single setting to a field visitor by name.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void GraphicRaycaster::VisitFields(FieldVisitor& v) { v("m_IgnoreReversedGraphics", m_IgnoreReversedGraphics); }

}  // namespace engine
