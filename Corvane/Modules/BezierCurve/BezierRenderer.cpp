/*
 * Keeps a line component on the path's object in step with the curve. Showing or hiding goes
 * through UpdateRenderer, which rebuilds the component, while UpdatePoints only refills an
 * existing one.
 */
#include "Corvane/Modules/BezierCurve/BezierRenderer.h"

#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

void BezierRenderer::VisitFields(engine::FieldVisitor& v) {
    v("m_ShowRenderer", m_ShowRenderer);
    v("m_RendererPointDistance", m_RendererPointDistance);
    v("m_LineRenderer", m_LineRenderer);
    v("m_BezierPath", m_BezierPath);
}

BezierPath* BezierRenderer::GetPath() const { return m_BezierPath.Get(); }

void BezierRenderer::Bind(BezierPath* path) { m_BezierPath = path; }

engine::LineRenderer* BezierRenderer::lineRenderer() const { return m_LineRenderer.Get(); }

void BezierRenderer::SetShowRenderer(bool value) {
    m_ShowRenderer = value;
    UpdateRenderer();
}

void BezierRenderer::UpdateRenderer() {
    BezierPath* path = GetPath();
    if (!path || !path->gameObject()) return;
    engine::GameObject* go = path->gameObject();
    // Removes every line renderer on the object, including any that was not created here.
    for (engine::LineRenderer* line : go->GetComponents<engine::LineRenderer>()) engine::DestroyImmediate(line);
    // The handle is cleared before the early return, so a hidden renderer holds no reference to a
    // destroyed line.
    m_LineRenderer.Reset();
    if (!m_ShowRenderer) return;
    engine::LineRenderer* line = go->AddComponent<engine::LineRenderer>();
    line->SetWidthMultiplier(DEFAULT_RENDERER_WIDTH);
    m_LineRenderer = line;
    UpdatePoints();
}

void BezierRenderer::UpdatePoints() {
    const BezierPath* path = GetPath();
    if (!path) return;
    std::vector<engine::Vector3> points = path->CalculateEvenlySpacedPoints(m_RendererPointDistance, 10.0f);
    engine::LineRenderer* line = lineRenderer();
    if (!line) return;
    const BezierCurve& curve = path->Curve();
    // An empty curve has no end point, and asking for its position below would throw.
    if (curve.NumPoints() == 0) {
        line->SetPositions({});
        return;
    }
    // Samples stop at the last spacing mark, so the end anchor is added to make the line reach it;
    // a closed curve ends at point 0.
    points.push_back(path->GetPointPosition(curve.IsClosed() ? 0 : curve.NumPoints() - 1));
    line->SetPositions(points);
    line->SetLoop(curve.IsClosed());
}

}  // namespace Corvane
