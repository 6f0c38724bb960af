#pragma once
// Keeps a camera's horizontal view the same on every screen shape: an orthographic camera gets
// the orthographic size m_HorizontalSize / aspect, a perspective one the vertical field of view
// that shows m_HorizontalFoV degrees across at that aspect. With m_UseReferenceRatio, screens
// wider than the reference shape are fitted as if they had the reference aspect (the vertical
// view stops shrinking there).
//
// The camera is fitted when the component is created, on Refresh, and when HorizontalSize is
// written; a later change of screen shape waits for the next Refresh.
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class HorizontalFOVLock : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::Camera>;

    float m_HorizontalFoV = 45.0f;
    float m_HorizontalSize = 10.0f;
    bool m_UseReferenceRatio = false;
    engine::Vector2 m_ReferenceRatio{1080.0f, 1920.0f};

    void Awake() override { Refresh(); }
    void Refresh();

    float HorizontalSize() const { return m_HorizontalSize; }
    void SetHorizontalSize(float value);

    // The vertical field of view, in degrees, that shows horizontalFoV degrees across at aspect.
    static float VerticalFieldOfView(float horizontalFoV, float aspect);

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
