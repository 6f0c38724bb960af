/*
 * Turns a list of points into a strip of triangles that faces the camera and adds it to a draw
 * list. MayBeSeen is a cheap box test on the same points, and Collect does the real work through
 * BuildMesh, using the list's camera position. Both give up without a material or with fewer than
 * two points. The box has to enclose whatever BuildMesh can produce, so a change to the width
 * rules there must be matched in MayBeSeen.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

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
// Members are listed by hand, so a new field must be added here and in VisitFields. m_mesh is left
// out on purpose: it has a single owner, and the copy builds its own on its first Collect.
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
// Defined here, where Mesh is a complete type, as the unique_ptr member needs it for deletion.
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
    // Closing the loop repeats the first point as an extra last one, so three points give four
    // entries and three segments. Two points stay a plain line.
    if (m_Loop && pts.size() > 2) pts.push_back(pts.front());
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    const std::size_t n = pts.size();
    // The n >= 2 test keeps n - 1 below from being zero; with fewer points the mesh is set to
    // empty lists.
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points take the direction from the previous to the next neighbour, which smooths
        // the joints; the two ends use their single segment.
        const Vector3 along = (pts[i < n - 1 ? i + 1 : i] - pts[i > 0 ? i - 1 : i]).normalized();
        const Vector3 toCamera = (cameraPosition - pts[i]).normalized();
        Vector3 side = Vector3::Cross(along, toCamera).normalized();
        // The cross product vanishes when the line points straight at the camera or neighbouring
        // points coincide, and the strip would then have no width.
        if (side == Vector3::zero) side = Vector3::up;
        // Widths 1 and 3 with multiplier 2 give, at t = 0.5, a half width of 2 * 2 * 0.5 = 2. t
        // counts points, not distance, so uneven spacing stretches the blend.
        const float half = Mathf::Lerp(m_StartWidth, m_EndWidth, t) * m_WidthMultiplier * 0.5f;
        const Color col = Color::Lerp(m_StartColor, m_EndColor, t);
        v.push_back(pts[i] - side * half);
        v.push_back(pts[i] + side * half);
        c.insert(c.end(), {col, col});
        uv.insert(uv.end(), {{t, 0}, {t, 1}});
        if (i > 0) {
            const std::uint32_t b = static_cast<std::uint32_t>(i * 2);
            // Point i owns vertices 2i and 2i + 1. For i = 1, b is 2 and the triangles are 0, 1, 3
            // and 0, 3, 2, joining it to point 0.
            idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.SetColors(std::move(c));
    mesh.SetUVs(0, std::move(uv));
    mesh.SetTriangles(std::move(idx));
}

bool LineRenderer::MayBeSeen(const DrawList& list) {
    // Without a material or a segment Collect adds nothing.
    if (!sharedMaterial() || m_Positions.size() < 2) return false;
    Vector3 lo, hi;
    for (std::size_t i = 0; i < m_Positions.size(); ++i) {
        const Vector3 p = m_UseWorldSpace ? m_Positions[i] : transform()->TransformPoint(m_Positions[i]);
        if (i == 0) lo = hi = p;
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Each vertex lies a unit side vector times the half width from its point, and the half width
    // lies between those of the ends. The margin covers rounding.
    const float reach = std::max(std::abs(m_StartWidth), std::abs(m_EndWidth)) * std::abs(m_WidthMultiplier) * 0.5f;
    const float largest =
        std::max({std::abs(lo.x), std::abs(lo.y), std::abs(lo.z), std::abs(hi.x), std::abs(hi.y), std::abs(hi.z)});
    // For widths 1 and 2, multiplier 1 and a largest coordinate of 100, reach is 1 and grow is
    // 1.001 + 0.01 + 0.00101 = 1.01201. The last term scales with the coordinates, as float error
    // does.
    const float grow = reach * 1.001f + 0.01f + 1e-5f * (largest + reach);
    const Vector3 center = (lo + hi) * 0.5f;
    const Vector3 extents = (hi - lo) * 0.5f + Vector3(grow, grow, grow);
    // Values that are not finite are left to the draw.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(center[k]) || !std::isfinite(extents[k])) return true;
    return list.frustum().Intersects(center, extents);
}

void LineRenderer::Collect(DrawList& list) {
    Material* m = sharedMaterial();
    if (!m || m_Positions.size() < 2) return;
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Line");
    // Rebuilt on every call, because the strip turns with the camera. The draw call below holds
    // bare pointers to this mesh and to the property block, so both must outlive its use.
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
