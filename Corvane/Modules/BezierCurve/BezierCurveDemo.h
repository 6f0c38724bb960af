#pragma once
// Marks the samples of the path on its own object with small spheres, before its first frame.
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class BezierCurveDemo : public engine::Component {
public:
    float m_Spacing = 0.1f;
    float m_Resolution = 10.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Spacing", m_Spacing);
        v("m_Resolution", m_Resolution);
    }

    void Start() override;

    // The spheres placed, in sample order.
    const std::vector<engine::Handle<engine::GameObject>>& Spheres() const { return m_spheres; }

private:
    std::vector<engine::Handle<engine::GameObject>> m_spheres;
};

}  // namespace Corvane
