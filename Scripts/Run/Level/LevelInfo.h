#pragma once
// The root of a level: the highest blade value the level can give, and the camera that renders
// the grass trail.
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Run {

class LevelInfo : public engine::Component {
public:
    int m_BladeValueMax = 0;
    engine::Handle<engine::Camera> GrassRenderCamera;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_BladeValueMax", m_BladeValueMax);
        v("GrassRenderCamera", GrassRenderCamera);
    }

    void Awake() override {
        m_AuthoredBladeValueMax = m_BladeValueMax;
        m_BladeValueMax += SumBladeValues();
    }

    int BladeValueMax() const { return m_BladeValueMax; }
    // Sums again over the grass groups that stay (pieces waiting for destruction left out), for
    // a level whose pieces were swapped after the root was created.
    void RecomputeBladeValueMax();

private:
    int SumBladeValues() const;

    int m_AuthoredBladeValueMax = 0;
};

}  // namespace Run
