/*
 * Stands in for a GPU by keeping draw records and doing a small part of the pixel work on the CPU.
 * SetRenderTarget, SetViewport and SetView store state that later Clear and Draw calls use, while
 * Blit and ReadPixels name their textures themselves and ignore the viewport. TargetPixels turns a
 * target into its pixel array, with null meaning the screen. Draws and blits append records to the
 * current frame's list, and Present moves that list to the last frame and recycles older records.
 */
#include "engine/render/backends/null/NullDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The first place that holds the colour wins: the draw's block, the material's own values, then
// the shader globals. If none does, the material is still asked, so its answer for an unset
// property is the result.
Color ResolvedColor(const Material& material, const MaterialPropertyBlock* block) {
    static const int colorId = Shader::PropertyToID("_Color");
    if (block)
        if (const ShaderValue* v = block->values().Find(colorId)) return Color(v->vector);
    if (material.values().Has(colorId)) return material.GetColor(colorId);
    if (const ShaderValue* v = Shader::globals().Find(colorId)) return Color(v->vector);
    return material.GetColor(colorId);
}

}  // namespace

NullDevice::NullDevice(Vector2Int screenSize) : m_screen(screenSize.x, screenSize.y, TextureFormat::RGBA32) {
    m_viewport = RectInt(0, 0, screenSize.x, screenSize.y);
}

void NullDevice::SetScreenSize(Vector2Int size) {
    // An unchanged size returns early, so the screen keeps its pixels.
    if (size.x == m_screen.width() && size.y == m_screen.height()) return;
    m_screen.Reset(size.x, size.y, TextureFormat::RGBA32);
}

bool NullDevice::CreateTarget(RenderTexture& target) {
    target.MarkCreated(true);
    return true;
}

void NullDevice::ReleaseTarget(RenderTexture& target) { target.MarkCreated(false); }

void NullDevice::SetRenderTarget(RenderTexture* target) {
    if (target && !target->IsCreated()) target->Create();
    m_target = Handle<RenderTexture>(target);
    // Kept apart from the handle because renderTarget() gives null both for the screen and for a
    // target that has since been destroyed; Clear needs to tell the two cases apart.
    m_targetIsScreen = target == nullptr;
}

RenderTexture* NullDevice::renderTarget() const { return m_targetIsScreen ? nullptr : m_target.Get(); }

PixelBuffer& NullDevice::TargetPixels(RenderTexture* target) { return target ? target->cpuStorage() : m_screen; }

void NullDevice::Clear(bool, bool clearColor, Color background) {
    if (!clearColor) return;
    if (!m_targetIsScreen && !m_target) return;  // the target is gone
    PixelBuffer& p = TargetPixels(renderTarget());
    // Clips the viewport to the target: x -10 with width 50 clears columns 0 to 39. A viewport
    // wholly outside leaves an empty range, so nothing is written.
    const int x0 = Mathf::Max(m_viewport.x, 0), y0 = Mathf::Max(m_viewport.y, 0);
    const int x1 = Mathf::Min(m_viewport.x + m_viewport.width, p.width());
    const int y1 = Mathf::Min(m_viewport.y + m_viewport.height, p.height());
    if (x0 == 0 && y0 == 0 && x1 == p.width() && y1 == p.height()) {
        p.Fill(background);
        return;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) p.Set(x, y, background);
}

// A recycled record still holds the values of an older frame, so a field the caller skips shows
// stale data rather than its default.
NullDevice::DrawRecord& NullDevice::NewRecord() {
    if (m_spare.empty()) return m_draws.emplace_back();
    m_draws.push_back(std::move(m_spare.back()));
    m_spare.pop_back();
    return m_draws.back();
}

// Draws the submesh's triangles straight into the current target by testing pixel centres, with no
// depth test. Draw calls it only when the mesh, the material and a live render target are present,
// so none of them is checked here.
void NullDevice::RasterizeImmediate(const DrawCall& call) {
    PixelBuffer& target = TargetPixels(renderTarget());
    const Mesh& mesh = *call.mesh;
    const auto& vertices = mesh.vertices();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    // A texture in the property block overrides the material's.
    Texture* texture = call.properties ? call.properties->GetTexture("_MainTex") : nullptr;
    if (!texture) texture = call.material->GetTexture("_MainTex");
    // Stays null when there is no texture or its pixels are not readable; texels then count as
    // white, leaving vertex colour times tint.
    const PixelBuffer* source = nullptr;
    if (texture && texture->kind() == Texture::Kind::RenderTexture)
        source = &static_cast<RenderTexture*>(texture)->ReadCpu();
    else if (texture && static_cast<Texture2D*>(texture)->isReadable())
        source = &static_cast<Texture2D*>(texture)->pixels();
    const Color tint = ResolvedColor(*call.material, call.properties);
    const Matrix4x4 toClip = m_view.projection * call.localToWorld;
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());

    struct Corner {
        Vector2 p;
        Vector2 uv;
        Color color;
    };
    const auto corner = [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Vector3 v = vertices[k];
        const Vector4 clip = toClip * Vector4(v.x, v.y, v.z, 1.0f);
        // A zero w would divide by zero; using 0 instead puts the corner at the centre of the
        // target.
        const float iw = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
        // Maps -1..1 to the full target size, so 0.5 on a 256 pixel wide target lands at x 192.
        // Missing uvs become zero and missing vertex colours white.
        return Corner{Vector2((clip.x * iw + 1.0f) * 0.5f * w, (clip.y * iw + 1.0f) * 0.5f * h),
                      k < uvs.size() ? uvs[k] : Vector2(), k < colors.size() ? colors[k] : Color::white};
    };
    const std::vector<int> indices = mesh.GetTriangles(call.submesh);
    // One or two indices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < 0 || indices[t + 2] < 0 ||
            static_cast<std::size_t>(std::max({indices[t], indices[t + 1], indices[t + 2]})) >= vertices.size())
            continue;
        const Corner a = corner(indices[t]), b = corner(indices[t + 1]), c = corner(indices[t + 2]);
        // Twice the signed area. The weights below are divided by it, so the sign cancels and both
        // windings are drawn; zero means a degenerate triangle with nothing to fill.
        const float area = (b.p.x - a.p.x) * (c.p.y - a.p.y) - (c.p.x - a.p.x) * (b.p.y - a.p.y);
        if (area == 0.0f) continue;
        // Only the triangle's bounding box is scanned, clamped to the target so that no write
        // falls outside it.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
        const int x1 = std::min(target.width() - 1, static_cast<int>(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
        const int y1 = std::min(target.height() - 1, static_cast<int>(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Each corner's weight is the area of the triangle between the pixel centre and
                // the other two corners, as a share of the whole. With corners (0,0), (4,0) and
                // (0,4), pixel (0,0) has its centre at (0.5,0.5) and gets weights 0.75, 0.125 and
                // 0.125.
                const float wa = ((b.p.x - p.x) * (c.p.y - p.y) - (c.p.x - p.x) * (b.p.y - p.y)) / area;
                const float wb = ((c.p.x - p.x) * (a.p.y - p.y) - (a.p.x - p.x) * (c.p.y - p.y)) / area;
                const float wc = 1.0f - wa - wb;
                // A negative weight means the centre lies beyond an edge; a centre exactly on an
                // edge counts as inside.
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                const Color vertex = a.color * wa + b.color * wb + c.color * wc;
                const Color texel = source ? source->Sample(uv.x, uv.y, false) : Color::white;
                const Color src = texel * vertex * tint;
                const Color dst = target.Get(x, y);
                // Source-over blending with straight alpha: red 1 at alpha 0.5 over opaque black
                // gives red 0.5 and alpha 1.
                target.Set(x, y,
                           Color(src.r * src.a + dst.r * (1.0f - src.a), src.g * src.a + dst.g * (1.0f - src.a),
                                 src.b * src.a + dst.b * (1.0f - src.a), src.a + dst.a * (1.0f - src.a)));
            }
        }
    }
}

void NullDevice::Draw(const DrawCall& call) {
    ++m_drawCalls;
    // Runs before the recording check, so render textures get the same pixels with recording
    // switched off.
    if (call.mesh && call.material && renderTarget() && m_view.cameraId == 0 &&
        call.material->shader()->name() == "UI/Default")
        RasterizeImmediate(call);
    if (!m_recording || !call.mesh || !call.material) return;
    DrawRecord& r = NewRecord();
    r.meshId = call.mesh->GetInstanceID();
    r.meshName = call.mesh->name();
    r.materialId = call.material->GetInstanceID();
    r.materialName = call.material->name();
    r.shaderName = call.material->shader()->name();
    r.sourceId = call.sourceId;
    r.cameraId = m_view.cameraId;
    r.layer = call.layer;
    r.submesh = call.submesh;
    r.queue = call.material->renderQueue();
    if (RenderTexture* t = renderTarget())
        r.target = t->name();
    else
        r.target.clear();
    r.localToWorld = call.localToWorld;
    r.color = ResolvedColor(*call.material, call.properties);
    r.isBlit = false;
    r.pass = call.pass;
    r.sourceName.clear();
    r.taps.clear();
}

// Counts and records first, then does the pixel work, so a blit whose shader is not emulated still
// shows up in the records. A null dest is the screen, and the whole destination is written.
void NullDevice::Blit(Texture* source, RenderTexture* dest, const Material& material, int pass, Vector2 scale,
                      Vector2 offset) {
    ++m_drawCalls;
    if (m_recording) {
        DrawRecord& r = NewRecord();
        r.meshId = 0;
        r.meshName.clear();
        r.materialId = material.GetInstanceID();
        r.materialName = material.name();
        r.shaderName = material.shader()->name();
        r.sourceId = 0;
        r.cameraId = 0;
        r.layer = 0;
        r.submesh = 0;
        r.queue = 0;
        if (dest)
            r.target = dest->name();
        else
            r.target.clear();
        r.localToWorld = Matrix4x4();
        r.color = Color();
        r.isBlit = true;
        r.pass = pass;
        if (source)
            r.sourceName = source->name();
        else
            r.sourceName.clear();
        r.targetSize = dest ? Vector2Int(dest->width(), dest->height()) : screenSize();
        r.taps.clear();
        static const int kCount = Shader::PropertyToID("_BlitTapCount");
        const int taps = static_cast<int>(material.GetFloat(kCount));
        // At most four taps are read, whatever count the material holds.
        for (int i = 0; i < taps && i < 4; ++i) {
            const Vector4 t = material.GetVector("_BlitTap" + std::to_string(i));
            r.taps.emplace_back(t.x, t.y);
        }
    }
    if (material.shader()->name() != "Hidden/Blit") return;
    if (dest && !dest->IsCreated()) dest->Create();
    PixelBuffer& to = TargetPixels(dest);
    const PixelBuffer* from = nullptr;
    bool bilinear = true;
    if (source) {
        bilinear = source->filterMode() != FilterMode::Point;
        if (source->kind() == Texture::Kind::RenderTexture)
            from = &static_cast<RenderTexture*>(source)->ReadCpu();
        else if (static_cast<Texture2D*>(source)->isReadable())
            from = &static_cast<Texture2D*>(source)->pixels();
    }
    if (!from) {
        to.Fill(Color::white);  // what sampling a missing texture gives on the device
        return;
    }
    // Source and destination share one array, so there is nothing to copy.
    if (from == &to) return;
    // With equal sizes and no scale or offset each pixel maps to itself, so sampling and its
    // filter can be skipped.
    if (from->width() == to.width() && from->height() == to.height() && scale == Vector2(1, 1) &&
        offset == Vector2(0, 0)) {
        if (from->format() == to.format()) {
            to = *from;  // a pending fill stays pending
            return;
        }
        // The formats differ, so each pixel goes through Color to be converted.
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) to.Set(x, y, from->Get(x, y));
        return;
    }
    for (int y = 0; y < to.height(); ++y)
        for (int x = 0; x < to.width(); ++x) {
            // Samples at pixel centres: x 1 of 4 gives u 0.375. Scale -1 with offset 1 turns that
            // into 0.625, which mirrors the image.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(to.width()) * scale.x + offset.x;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(to.height()) * scale.y + offset.y;
            to.Set(x, y, from->Sample(u, v, bilinear));
        }
}

// Source pixels outside the target are skipped and their places in the output keep their old
// values. Reading 4 columns from x -2 to destX 0 writes only columns 2 and 3.
void NullDevice::ReadPixels(RenderTexture* from, const RectInt& source, PixelBuffer& into, int destX, int destY) {
    PixelBuffer& p = TargetPixels(from);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            if (p.Contains(source.x + x, source.y + y))
                into.Set(destX + x, destY + y, p.Get(source.x + x, source.y + y));
}

void NullDevice::Present() {
    // The longer list becomes the spares whole and only the shorter one moves record by record;
    // frames alike leave no spares, so then nothing moves.
    if (m_spare.size() < m_lastFrame.size()) std::swap(m_spare, m_lastFrame);
    for (DrawRecord& r : m_lastFrame) m_spare.push_back(std::move(r));
    m_lastFrame.clear();
    // The finished frame becomes the last one, and the new frame starts with the emptied list and
    // its storage.
    std::swap(m_lastFrame, m_draws);
}

}  // namespace engine
