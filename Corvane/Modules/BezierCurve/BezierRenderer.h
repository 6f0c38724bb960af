#pragma once
// Shows a path as a line: a line renderer on the path's object whose positions are the path's
// samples at m_RendererPointDistance, closed into a loop when the curve is.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace Corvane {

class BezierPath;

class BezierRenderer {
public:
    static constexpr float DEFAULT_RENDERER_WIDTH = 0.2f;
    // Bounds of the point distance offered by editing tools; the setter itself does not clamp.
    static constexpr float MIN_RENDERER_POINT_DISTANCE = 0.05f;
    static constexpr float MAX_RENDERER_POINT_DISTANCE = 5.0f;

    BezierRenderer() = default;
    explicit BezierRenderer(BezierPath* path) : m_BezierPath(path) {}

    bool m_ShowRenderer = false;
    float m_RendererPointDistance = 1.0f;
    engine::Handle<engine::LineRenderer> m_LineRenderer;
    engine::Handle<BezierPath> m_BezierPath;

    void VisitFields(engine::FieldVisitor& v);

    BezierPath* GetPath() const;
    // The path re-binds its renderer after a load or a copy.
    void Bind(BezierPath* path);
    engine::LineRenderer* lineRenderer() const;

    float RendererPointDistance() const { return m_RendererPointDistance; }
    void SetRendererPointDistance(float value) { m_RendererPointDistance = value; }
    bool ShowRenderer() const { return m_ShowRenderer; }
    // Replaces every line renderer of the path's object: by a fresh one (with the path's points)
    // when shown, by none otherwise.
    void SetShowRenderer(bool value);

    void UpdateRenderer();
    // Samples + 1 positions ending with point 0 (closed) or the last point (open); nothing
    // without a line renderer.
    void UpdatePoints();
};

}  // namespace Corvane
