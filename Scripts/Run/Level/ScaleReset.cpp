/*
 * When the world scale is negative on some axis, the local scale becomes the world scale, which
 * takes out a flip inherited from a parent.
 */
#include "Scripts/Run/Level/ScaleReset.h"

#include "Corvane/Modules/Extensions/TransformExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

bool ScaleReset::NeedSetScale() const {
    const engine::Vector3 s = transform()->lossyScale();
    // Each axis is tested alone, so two flips count as well, though their product is positive.
    return s.x < 0.0f || s.y < 0.0f || s.z < 0.0f;
}

void ScaleReset::SetScale() {
    if (!NeedSetScale()) return;
    // World scale = local scale.
    Corvane::TransformExtensions::SetGlobalScale(transform(), transform()->localScale());
}

}  // namespace Run
