#include "engine/render/LineRenderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
Material* DefaultLineMaterial() {
    static Material* m = new Material(Shader::Find("Unlit/Transparent"));
    return m;
}
}  // namespace

LineRenderer::LineRenderer() { SetSharedMaterial(DefaultLineMaterial()); }
LineRenderer::LineRenderer(const LineRenderer& o)
    : Renderer(o),
      m_Positions(o.m_Positions),
      m_UseWorldSpace(o.m_UseWorldSpace),
      m_Loop(o.m_Loop),
      m_StartWidth(o.m_StartWidth),
      m_EndWidth(o.m_EndWidth),
      m_WidthMultiplier(o.m_WidthMultiplier),
      m_StartColor(o.m_StartColor),
      m_EndColor(o.m_EndColor) {}
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) { m_Positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds");
        return Vector3::zero;
    }
    return m_Positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds");
        return;
    }
    m_Positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::BuildMesh(Mesh& mesh, Vector3 cameraPosition) const {
    std::vector<Vector3> pts;
    for (const Vector3& p : m_Positions) pts.push_back(m_UseWorldSpace ? p : transform()->TransformPoint(p));
    if (m_Loop && pts.size() > 2) pts.push_back(pts.front());
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3 along = (pts[i < n - 1 ? i + 1 : i] - pts[i > 0 ? i - 1 : i]).normalized();
        const Vector3 toCamera = (cameraPosition - pts[i]).normalized();
        Vector3 side = Vector3::Cross(along, toCamera).normalized();
        if (side == Vector3::zero) side = Vector3::up;
        const float half = Mathf::Lerp(m_StartWidth, m_EndWidth, t) * m_WidthMultiplier * 0.5f;
        const Color col = Color::Lerp(m_StartColor, m_EndColor, t);
        v.push_back(pts[i] - side * half);
        v.push_back(pts[i] + side * half);
        c.insert(c.end(), {col, col});
        uv.insert(uv.end(), {{t, 0}, {t, 1}});
        if (i > 0) {
            const std::uint32_t b = static_cast<std::uint32_t>(i * 2);
            idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.SetColors(std::move(c));
    mesh.SetUVs(0, std::move(uv));
    mesh.SetTriangles(std::move(idx));
}

void LineRenderer::Collect(DrawList& list) {
    Material* m = sharedMaterial();
    if (!m || m_Positions.size() < 2) return;
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Line");
    BuildMesh(*m_mesh, list.context().position);
    DrawCall call;
    call.mesh = m_mesh.get();
    call.material = m;
    call.properties = HasPropertyBlock() ? &propertyBlock() : nullptr;
    call.layer = gameObject()->layer();
    call.sourceId = GetInstanceID();
    list.Add(call, m->renderQueue(), m_mesh->bounds().center, sortingLayerID(), sortingOrder());
    MarkVisible(true);
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("m_Positions", m_Positions);
    v("m_UseWorldSpace", m_UseWorldSpace);
    v("m_Loop", m_Loop);
    v("m_StartWidth", m_StartWidth);
    v("m_EndWidth", m_EndWidth);
    v("m_WidthMultiplier", m_WidthMultiplier);
    v("m_StartColor", m_StartColor);
    v("m_EndColor", m_EndColor);
}

}  // namespace engine
