#pragma once
// Feeds NSFluids from the pointer: while the primary mouse button (or the first touch) is held,
// a ray from m_Camera onto m_HitMask's colliders gives the injection point, the hit relative to
// the hit collider's bounds in its XZ plane (each coordinate in −0.5 … 0.5); then one step.
#include "Corvane/Modules/NSFluids/NSFluids.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Corvane {

class NSFluidsControls : public engine::Component {
public:
    engine::Handle<NSFluids> m_NsFluids;
    int m_HitMask = ~0;
    engine::Handle<engine::Camera> m_Camera;

    void Update() override;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_NsFluids", m_NsFluids);
        v("m_HitMask", m_HitMask);
        v("m_Camera", m_Camera);
    }
};

}  // namespace Corvane
