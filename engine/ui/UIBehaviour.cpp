/*
 * Gets the UI transform by casting the object's general transform to RectTransform.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return detail::As<RectTransform>(transform()); }

}  // namespace engine
