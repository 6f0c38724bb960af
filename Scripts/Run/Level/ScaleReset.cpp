#include "Scripts/Run/Level/ScaleReset.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

bool ScaleReset::NeedSetScale() const {
    const engine::Vector3 s = transform()->lossyScale();
    return s.x < 0.0f || s.y < 0.0f || s.z < 0.0f;
}

void ScaleReset::SetScale() {
    if (!NeedSetScale()) return;
    // World scale = local scale: measure the parents' scale with a unit local scale, then divide.
    engine::Transform* t = transform();
    const engine::Vector3 wanted = t->localScale();
    t->SetLocalScale(engine::Vector3::one);
    const engine::Vector3 m = t->lossyScale();
    const auto safe = [](float w, float p) { return p != 0.0f ? w / p : w; };
    t->SetLocalScale(engine::Vector3(safe(wanted.x, m.x), safe(wanted.y, m.y), safe(wanted.z, m.z)));
}

}  // namespace Run
