/*
 * Turns the graphics under a canvas into a list of mesh draws, redoing as little as it can from
 * one gather to the next. MarkChanged collects what moved, and Current tells whether the last
 * result still stands. Update walks the canvas again or re-enters just the marked graphics,
 * leaving one DrawEntry per drawn graphic. If the entries differ from the last ones, Build reuses
 * or makes each entry's geometry, joins neighbouring pieces of one material and texture, and lays
 * out or patches the meshes. Entries, geometry and slots are kept in pairs that swap, so the last
 * build is there to compare with.
 */
#include "engine/ui/detail/CanvasBatches.h"

#include <algorithm>
#include <array>

#include "engine/core/ObjectFrees.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/CanvasWalk.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine::detail {
namespace {

// A corner of a triangle being clipped, already in canvas space and tinted, so a cut blends the
// values that will be drawn.
struct ClipVertex {
    Vector3 p;
    Color c;
    Vector2 uv;
};

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return ClipVertex{Vector3::LerpUnclamped(a.p, b.p, t), Color::LerpUnclamped(a.c, b.c, t),
                      Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Cuts a convex polygon by one edge of the clip rect (keeping coordinate `axis` on the side
// given by `sign` of `limit`).
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, int axis, float limit, float sign) {
    // Walks the edges a to b in order, which keeps the winding. A convex polygon crosses the limit
    // at most twice, so one cut adds at most one corner and out needs room for n + 1.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = (a.p[axis] - limit) * sign;
        const float db = (b.p[axis] - limit) * sign;
        if (da >= 0.0f) out[m++] = a;
        // The ends lie on different sides, so da - db is never zero. With limit 4 and sign 1, an
        // edge from 2 to 10 has da = -2 and db = 6, so t = 0.25 and the new corner is at 2 + 0.25
        // * 8 = 4.
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = Mix(a, b, da / (da - db));
    }
    return m;
}

// Gives the mask's clip rect as an upright box in canvas space, because ClipEdge cuts along the
// canvas axes only. A turned mask clips to the box around it: a 10 by 10 rect turned by 45 degrees
// gives a box about 14.1 wide.
Rect BoundsInCanvas(const RectMask2D& mask, const Matrix4x4& canvasInverse) {
    const Rect r = mask.clipRect();
    const Matrix4x4 m = canvasInverse * mask.transform()->localToWorldMatrix();
    const Vector3 corners[4] = {
        m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0.0f)),
        m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0.0f))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = Mathf::Min(x0, c.x);
        x1 = Mathf::Max(x1, c.x);
        y0 = Mathf::Min(y0, c.y);
        y1 = Mathf::Max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    // Rects that don't meet give a rect of no size, not an inverted one: x ranges 0..10 and 20..30
    // give x0 = 20 and x1 = 10, and the right side is raised to 20.
    return Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

// Orders graphics for looking them up.
std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Overlays (and camera canvases without a camera) draw flat.
bool Flattened(const Canvas& unit) {
    const Canvas* root = unit.rootCanvas();
    return root && (root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                    (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera()));
}

}  // namespace

// Tells whether geometry made for one entry can serve the other. Floats are compared exactly, so
// the smallest move counts as a change, and the clip rect counts only while the graphic is
// clipped.
bool DrawEntry::operator==(const DrawEntry& o) const {
    return graphic == o.graphic && version == o.version && alpha == o.alpha && SameColor(tint, o.tint) &&
           SameMatrix(toCanvas, o.toCanvas) && clipped == o.clipped && (!clipped || clip == o.clip) &&
           material == o.material && mainTexture == o.mainTexture;
}

// Checks that the materials and textures of the last build still exist. The ids are resolved again
// only after the count of freed objects has moved; a failed check leaves m_aliveAt behind, so the
// next call looks again.
bool CanvasBatches::Alive() const {
    if (m_aliveAt == g_objectsFreed) return true;
    for (const ObjectId id : m_drawnFrom)
        if (!Object::Resolve(id)) return false;
    m_aliveAt = g_objectsFreed;
    return true;
}

bool CanvasBatches::Current(const Canvas& unit) const { return Current(unit, UIStateKey()); }

bool CanvasBatches::Current(const Canvas& unit, std::uint64_t key) const {
    // A unit with something unwatched in its last walk is never current, so it is gathered each
    // time it is asked about.
    if (!m_built || m_changed || !m_watched || m_key != key) return false;
    // The root's mode is a UI change; its camera can only go by being freed: while nothing was
    // freed since the last look, the unit draws flat or not as it did then.
    if (m_aliveAt == g_objectsFreed) return true;
    // Flattened is compared before Alive runs because Alive brings m_aliveAt up to date. The other
    // way round, a unit that has to change its flattening would pass the quick test above on the
    // next call.
    return m_flattened == Flattened(unit) && Alive();
}

// Records the active transforms below the object, parents before children and siblings in order;
// an inactive object is left out with everything under it.
void CanvasBatches::TakeShape(const GameObject& go, std::vector<const Transform*>& out) {
    if (!go.activeInHierarchy()) return;
    out.push_back(go.transform());
    for (const Transform* child : go.transform()->children()) TakeShape(*child->gameObject(), out);
}

// Compares the hierarchy with the recorded shape in the order TakeShape wrote it, using the stored
// pointers for comparison only. A hierarchy that lost its tail still returns true, so the caller
// must also check that at reached the end: with 5 recorded and the last one gone, at stops at 4.
bool CanvasBatches::SameShape(const GameObject& go, std::size_t& at) const {
    if (!go.activeInHierarchy()) return true;
    if (at == m_shape.size() || m_shape[at] != go.transform()) return false;
    ++at;
    for (const Transform* child : go.transform()->children())
        if (!SameShape(*child->gameObject(), at)) return false;
    return true;
}

void DrawnGeometry::Clear() {
    pieces.clear();
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

// Notes that something at or below the object changed. A null object, or one mark too many, sets
// m_reshaped, which makes the next Update walk the whole canvas; until then further names have no
// use and are not collected.
void CanvasBatches::MarkChanged(const GameObject* at) {
    m_changed = true;
    if (m_reshaped) return;
    // Past this many names (a burst of flying sprites stays well below it) looking up each
    // graphic's parents among them costs more than the walk.
    constexpr std::size_t kMostReached = 64;
    // The size is tested before the repeat check, so with 64 names held the next mark asks for a
    // walk even if it repeats the last name.
    if (!at || m_reached.size() == kMostReached) {
        m_reshaped = true;
        return;
    }
    // An object marks a few times in a row as it moves (position, then rotation or size); the
    // gather sorts out the other repeats.
    if (m_reached.empty() || m_reached.back() != at) m_reached.push_back(at);
}

void CanvasBatches::Enter(Graphic& g, const Matrix4x4& canvasInverse, const RectMask2D* const* masks,
                          std::size_t maskCount, DrawEntry& e) {
    CanvasRenderer* cr = g.canvasRenderer();
    // Geometry is brought up to date first, so the version read below belongs to what Make will
    // draw. Read earlier, it could be out of date at once and make the entry look changed in the
    // next gather.
    g.UpdatedGeometry();
    e.graphic = g.Id();
    e.version = g.geometryVersion();
    e.tint = cr ? cr->GetColor() : Color::white;
    e.toCanvas = canvasInverse * g.transform()->localToWorldMatrix();
    e.clipped = maskCount > 0;
    e.clip = Rect();
    if (maskCount > 0) {
        // Nested masks narrow the clip one after another, all in canvas space, so one rect is
        // enough for the cutting later on.
        e.clip = BoundsInCanvas(*masks[0], canvasInverse);
        for (std::size_t i = 1; i < maskCount; ++i)
            e.clip = Intersect(e.clip, BoundsInCanvas(*masks[i], canvasInverse));
    }
    e.material = g.materialForRendering();
    e.mainTexture = g.mainTexture();
}

// The marks name objects at or below the unit (the unit drawing them, or the one that gathered
// them while the walk stayed as it was), so the look up the parents ends at the unit.
bool CanvasBatches::Reached(const Graphic& g, const GameObject* unit) const {
    for (const GameObject* go = g.gameObject(); go; go = go->parentObject()) {
        if (std::binary_search(m_reaching.begin(), m_reaching.end(), go)) return true;
        if (go == unit) break;
    }
    return false;
}

// Refreshes the entries of the graphics at or below a marked object and copies the others
// unchanged. Enter doesn't write alpha, so each entry keeps the one from the last full walk, and
// the number and order of entries stay the same.
void CanvasBatches::Regather(Canvas& unit) {
    // Reached searches this list by halves, so it has to be sorted.
    std::sort(m_reaching.begin(), m_reaching.end());
    m_reaching.erase(std::unique(m_reaching.begin(), m_reaching.end()), m_reaching.end());
    m_next = m_entries;
    bool inverted = false;
    Matrix4x4 canvasInverse;
    for (const WalkedGraphic& w : m_walked) {
        // Graphics that were culled in the walk have no entry to refresh.
        if (w.entry < 0 || !Reached(*w.graphic, unit.gameObject())) continue;
        // The inverse is worked out at most once, and not at all when no graphic was reached.
        if (!inverted) {
            canvasInverse = unit.transform()->worldToLocalMatrix();
            inverted = true;
        }
        Enter(*w.graphic, canvasInverse, walkedMasks(w), w.maskCount, m_next[static_cast<std::size_t>(w.entry)]);
    }
}

// Brings the batches up to date and returns true if they were built again. It tries the cheapest
// way first: nothing changed below this unit, then only marked graphics re-entered, then a full
// walk.
bool CanvasBatches::Update(Canvas& unit, bool force) {
    MarksTaken();
    // The key before the walk: geometry built on the way may move it on (a font's new page),
    // and the next frame must look again then.
    const std::uint64_t key = UIStateKey();
    const bool flatten = Flattened(unit);
    // Only the hierarchy moved on, and nowhere below this unit: what was walked still holds.
    const bool alive = Alive();
    bool keyHolds = m_key == key;
    // With the UI change count unmoved, the key can still have moved through the hierarchy. If
    // this unit's own shape matches the recorded one, the walk still holds and the new key can be
    // adopted.
    if (!force && m_built && !keyHolds && !(m_changed && m_reshaped) && m_watched && flatten == m_flattened &&
        g_uiChanges == m_uiChanges && alive) {
        std::size_t at = 0;
        keyHolds = SameShape(*unit.gameObject(), at) && at == m_shape.size();
        if (keyHolds && !m_changed) {
            m_key = key;
            m_hierarchy = Transform::hierarchyCount();
            return false;
        }
    }
    // Both counts are read before anything is gathered, like the key, so a change made during the
    // walk leaves the stored values behind and is noticed later.
    const std::uint64_t uiChanges = g_uiChanges, hierarchy = Transform::hierarchyCount();
    const bool regather =
        !force && m_built && m_changed && !m_reshaped && m_watched && keyHolds && flatten == m_flattened && alive;
    // Marks made from here on (geometry built on the way) are for the next gather.
    m_changed = false;
    m_reshaped = false;
    // The marks move to m_reaching and m_reached starts empty, so marks made while gathering don't
    // mix with those being handled.
    m_reaching.swap(m_reached);
    m_reached.clear();
    if (regather) {
        Regather(unit);
    } else {
        m_next.clear();
        m_walked.clear();
        m_walkedMasks.clear();
        const Matrix4x4 canvasInverse = unit.transform()->worldToLocalMatrix();
        int depth = 0;
        const bool unwatched = WalkCanvas(unit, [&](Graphic& g, const CanvasWalkState& s) {
            // Masks are stored as a start and a count because m_walkedMasks may move its storage
            // as it grows. The pointer given to Enter is taken only after this graphic's masks are
            // in.
            m_walked.push_back(WalkedGraphic{&g, s.blocksRaycasts, static_cast<std::uint32_t>(m_walkedMasks.size()),
                                             static_cast<std::uint32_t>(s.masks.size())});
            m_walkedMasks.insert(m_walkedMasks.end(), s.masks.begin(), s.masks.end());
            g.SetGatheredBy(&unit);
            CanvasRenderer* cr = g.canvasRenderer();
            if (cr && cr->cull()) {
                // A culled graphic stays in m_walked without an entry and takes no depth number,
                // so the drawn ones count 0, 1, 2 without gaps.
                g.SetDepth(-1);
                return;
            }
            DrawEntry e;
            e.alpha = s.alpha;
            Enter(g, canvasInverse, m_walkedMasks.data() + m_walked.back().firstMask, s.masks.size(), e);
            m_walked.back().entry = static_cast<std::int32_t>(m_next.size());
            g.SetDepth(depth++);
            m_next.push_back(e);
        });
        m_watched = !unwatched;
        m_shape.clear();
        TakeShape(*unit.gameObject(), m_shape);
    }
    // Equal entries mean the meshes already show the right thing, so Build is skipped. m_drawn
    // then still fits m_entries, since both lists are the same.
    const bool changed = force || !m_built || flatten != m_flattened || m_next != m_entries;
    // The last entries stay in m_next while the build takes over what they drew.
    m_entries.swap(m_next);
    m_key = key;
    m_uiChanges = uiChanges;
    m_hierarchy = hierarchy;
    if (!changed) return false;
    // An entry doesn't record whether it was flattened, so equal entries can't prove that their
    // geometry fits once that switches. Everything is then made afresh.
    const bool remake = force || !m_built || flatten != m_flattened;
    m_flattened = flatten;
    Build(flatten, remake);
    m_built = true;
    return true;
}

// Builds one entry's geometry in canvas space, with a piece for each part that has indices.
// Indices count from the piece's first vertex, so a piece can move to another place in a batch
// without being made again.
void CanvasBatches::Make(const DrawEntry& e, DrawnGeometry& out, bool flattenZ) {
    out.Clear();
    out.fresh = true;
    auto* g = static_cast<Graphic*>(Object::Resolve(e.graphic));
    if (!g) return;
    const float alpha = e.alpha * e.tint.a;
    // An entry with no opacity gives no pieces at all. Unlike a piece its masks cut away, it
    // doesn't split the batches around it.
    if (alpha <= 0.0f) return;
    const Color tint(e.tint.r, e.tint.g, e.tint.b, alpha);
    Material* material = g->materialForRendering();
    // A triangle cut by four edges has at most 3 + 4 = 7 corners, so 12 leave room.
    std::array<ClipVertex, 12> polyA{}, polyB{};
    for (const VertexHelper::Part& part : g->UpdatedGeometry().parts()) {
        if (part.indices.empty()) continue;
        DrawnGeometry::Piece piece;
        piece.material = material;
        piece.texture = part.texture ? part.texture : g->mainTexture();
        piece.firstVertex = static_cast<std::uint32_t>(out.positions.size());
        piece.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        const std::uint32_t base = piece.firstVertex;
        auto emit = [&](const ClipVertex& v) {
            Vector3 p = v.p;
            if (flattenZ) p.z = 0.0f;
            out.positions.push_back(p);
            out.colors.push_back(v.c);
            out.uvs.push_back(v.uv);
            return static_cast<std::uint32_t>(out.positions.size() - 1 - base);
        };
        auto transformed = [&](std::uint32_t index) {
            const UIVertex& v = part.vertices[index];
            return ClipVertex{e.toCanvas.MultiplyPoint3x4(v.position), v.color * tint, v.uv0};
        };
        if (!e.clipped) {
            // Unclipped vertices are copied one for one, so the part's own indices stay right as
            // they are.
            for (std::size_t i = 0; i < part.vertices.size(); ++i) emit(transformed(static_cast<std::uint32_t>(i)));
            for (std::uint32_t i : part.indices)
                if (i < part.vertices.size()) out.indices.push_back(i);
        } else {
            const Rect& clip = e.clip;
            // Clipped triangles don't share vertices, as each may be cut differently: a quad lying
            // wholly inside the clip goes from 4 vertices to 6.
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                const std::uint32_t ia = part.indices[t], ib = part.indices[t + 1], ic = part.indices[t + 2];
                if (ia >= part.vertices.size() || ib >= part.vertices.size() || ic >= part.vertices.size()) continue;
                polyA[0] = transformed(ia);
                polyA[1] = transformed(ib);
                polyA[2] = transformed(ic);
                int n = 3;
                // Each cut reads one buffer and writes the other, and after the fourth the result
                // is back in polyA. The sign is 1 to keep what is above a minimum and -1 to keep
                // what is below a maximum.
                n = ClipEdge(polyA.data(), n, polyB.data(), 0, clip.xMin(), 1.0f);
                n = ClipEdge(polyB.data(), n, polyA.data(), 0, clip.xMax(), -1.0f);
                n = ClipEdge(polyA.data(), n, polyB.data(), 1, clip.yMin(), 1.0f);
                n = ClipEdge(polyB.data(), n, polyA.data(), 1, clip.yMax(), -1.0f);
                if (n < 3) continue;
                const std::uint32_t first = emit(polyA[0]);
                std::uint32_t prev = emit(polyA[1]);
                // The polygon is convex, so a fan from its first corner fills it: 5 corners give
                // the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
                for (int k = 2; k < n; ++k) {
                    const std::uint32_t cur = emit(polyA[static_cast<std::size_t>(k)]);
                    out.indices.push_back(first);
                    out.indices.push_back(prev);
                    out.indices.push_back(cur);
                    prev = cur;
                }
            }
        }
        piece.vertexCount = static_cast<std::uint32_t>(out.positions.size()) - piece.firstVertex;
        piece.indexCount = static_cast<std::uint32_t>(out.indices.size()) - piece.firstIndex;
        if (piece.vertexCount > 0) {
            // The box is kept with the piece so that a batch can find its bounds without reading
            // every vertex again.
            piece.lo = piece.hi = out.positions[piece.firstVertex];
            for (std::size_t i = piece.firstVertex; i < out.positions.size(); ++i) {
                piece.lo = Vector3::Min(piece.lo, out.positions[i]);
                piece.hi = Vector3::Max(piece.hi, out.positions[i]);
            }
        }
        // A piece that its masks cut away entirely still ends the batch before it, as it always
        // has: batches break where material or texture change, drawn or not.
        out.pieces.push_back(piece);
    }
}

// Fills m_drawn to match m_entries, moving geometry over from the last build where the entry is
// equal and making the rest. fresh tells Build which geometry has to be written into a mesh again.
void CanvasBatches::TakeOrMake(bool flattenZ, bool remake) {
    const std::vector<DrawEntry>& last = m_next;  // what m_drawn was made for
    const std::size_t n = m_entries.size();
    // The list only grows, so geometry past the current entries keeps its buffers for later.
    // Readers must go by the number of entries, not by the size of this list.
    if (m_nextDrawn.size() < n) m_nextDrawn.resize(n);
    m_taken.assign(last.size(), 0);
    bool indexed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawEntry& e = m_entries[i];
        DrawnGeometry& out = m_nextDrawn[i];
        std::size_t j = last.size();
        if (!remake) {
            if (i < last.size() && last[i].graphic == e.graphic) {
                j = i;
            } else {
                // Entries shifted (one added, removed or moved before this one): find it by graphic.
                if (!indexed) {
                    m_byGraphic.clear();
                    for (std::size_t k = 0; k < last.size(); ++k)
                        m_byGraphic.emplace_back(Key(last[k].graphic), static_cast<std::uint32_t>(k));
                    // The sorted index is built at the first shifted entry and serves the rest of
                    // the loop, so a gather without shifts never pays for it.
                    std::sort(m_byGraphic.begin(), m_byGraphic.end());
                    indexed = true;
                }
                const auto at = std::lower_bound(m_byGraphic.begin(), m_byGraphic.end(),
                                                 std::pair<std::uint64_t, std::uint32_t>(Key(e.graphic), 0));
                if (at != m_byGraphic.end() && at->first == Key(e.graphic)) j = at->second;
            }
        }
        // Geometry can be handed over once only: after the swap, m_drawn[j] holds leftover buffers
        // that no longer belong to the last entry.
        if (j < last.size() && !m_taken[j] && last[j] == e) {
            m_taken[j] = 1;
            std::swap(out, m_drawn[j]);
            out.fresh = false;
        } else {
            Make(e, out, flattenZ);
        }
    }
    m_drawn.swap(m_nextDrawn);
}

// Groups the pieces into batches and touches only the meshes that differ. A batch with the same
// slots as before is patched where its geometry is fresh, or left alone if none is; other batches
// are laid out whole.
void CanvasBatches::Build(bool flattenZ, bool remake) {
    TakeOrMake(flattenZ, remake);

    // The batches this build asks for: runs of pieces with one material and texture.
    m_nextSlots.clear();
    m_nextLayouts.clear();
    std::uint32_t vertices = 0, indices = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const DrawnGeometry& drawn = m_drawn[i];
        for (std::size_t p = 0; p < drawn.pieces.size(); ++p) {
            const DrawnGeometry::Piece& piece = drawn.pieces[p];
            // Only neighbours are joined, since pieces must draw in entry order: materials A, A,
            // B, A give three batches, not two.
            if (m_nextLayouts.empty() || m_nextLayouts.back().material != piece.material ||
                m_nextLayouts.back().texture != piece.texture) {
                m_nextLayouts.push_back(
                    Layout{piece.material, piece.texture, static_cast<std::uint32_t>(m_nextSlots.size()), 0});
                vertices = indices = 0;
            }
            // Offsets count within the batch: two quads of 4 vertices and 6 indices start at
            // vertices 0 and 4 and at indices 0 and 6. The geometry pointer goes into m_drawn,
            // which stays put for the rest of the build.
            m_nextSlots.push_back(Slot{m_entries[i].graphic, static_cast<std::uint32_t>(p), vertices, piece.vertexCount,
                                       indices, piece.indexCount, &drawn});
            ++m_nextLayouts.back().slotCount;
            vertices += piece.vertexCount;
            indices += piece.indexCount;
        }
    }

    const std::size_t lastUsed = m_used;
    m_vertexCount = 0;
    for (std::size_t b = 0; b < m_nextLayouts.size(); ++b) {
        const Layout& layout = m_nextLayouts[b];
        if (b == m_batches.size()) m_batches.emplace_back();
        CanvasBatch& batch = m_batches[b];
        // Only the first lastUsed batches have an old layout to compare with. Ids are checked
        // beside the pointers because a new object may sit at the address of a freed one.
        bool same = !remake && b < lastUsed && m_layouts[b].material == layout.material &&
                    m_layouts[b].texture == layout.texture && m_layouts[b].slotCount == layout.slotCount &&
                    batch.materialId == (layout.material ? layout.material->Id() : ObjectId{}) &&
                    batch.textureId == (layout.texture ? layout.texture->Id() : ObjectId{});
        for (std::uint32_t s = 0; same && s < layout.slotCount; ++s)
            same = m_slots[m_layouts[b].firstSlot + s] == m_nextSlots[layout.firstSlot + s];
        if (!same) {
            Lay(layout, batch);
        } else {
            bool fresh = false;
            for (std::uint32_t s = 0; !fresh && s < layout.slotCount; ++s)
                fresh = m_nextSlots[layout.firstSlot + s].geometry->fresh;
            if (fresh) Patch(layout, batch);
        }
        if (layout.slotCount > 0) {
            // The last slot's end is the batch's vertex count, as slots follow each other without
            // gaps.
            const Slot& end = m_nextSlots[layout.firstSlot + layout.slotCount - 1];
            m_vertexCount += static_cast<int>(end.firstVertex + end.vertexCount);
        }
    }
    // Batches beyond the used ones keep their meshes for reuse but draw nothing.
    for (std::size_t b = m_nextLayouts.size(); b < lastUsed; ++b) m_batches[b].mesh->Clear();
    m_used = m_nextLayouts.size();
    // The draws point into the batches, so they are listed once m_batches has stopped growing.
    // Batches without a material or vertices are left out.
    m_draws.clear();
    for (std::size_t b = 0; b < m_used; ++b) {
        const CanvasBatch& batch = m_batches[b];
        if (batch.material && batch.mesh->vertexCount() > 0)
            m_draws.push_back(BatchDraw{batch.mesh.get(), batch.material, &batch.block});
    }
    // The materials and textures drawn, each once (most batches share a few).
    m_drawnFrom.clear();
    // The list of ids is new, so the count at which the old one was checked no longer applies.
    m_aliveAt = 0;
    for (std::size_t b = 0; b < m_used; ++b) {
        for (const ObjectId id : {m_batches[b].materialId, m_batches[b].textureId})
            if (id && std::find(m_drawnFrom.begin(), m_drawnFrom.end(), id) == m_drawnFrom.end())
                m_drawnFrom.push_back(id);
    }
    // What was just built becomes the layout the next build compares with; the old lists are
    // cleared there and filled again.
    m_slots.swap(m_nextSlots);
    m_layouts.swap(m_nextLayouts);
}

namespace {

// Null corners mean that the batch has no vertices, and give default bounds.
Bounds BoundsOf(const Vector3* lo, const Vector3* hi) {
    Bounds b;
    if (lo) b.SetMinMax(*lo, *hi);
    return b;
}

}  // namespace

// Writes a whole batch from its slots. Streams are exchanged with the mesh, not copied, so
// afterwards the member lists hold the mesh's earlier buffers, which the next use clears and
// fills.
void CanvasBatches::Lay(const Layout& layout, CanvasBatch& batch) {
    batch.material = layout.material;
    batch.texture = layout.texture;
    batch.materialId = layout.material ? layout.material->Id() : ObjectId{};
    batch.textureId = layout.texture ? layout.texture->Id() : ObjectId{};
    batch.block.Clear();
    batch.block.SetTexture("_MainTex", layout.texture);
    m_positions.clear();
    m_uvs.clear();
    m_colors.clear();
    m_indices.clear();
    Vector3 lo, hi;
    bool any = false;
    for (std::uint32_t s = 0; s < layout.slotCount; ++s) {
        const Slot& slot = m_nextSlots[layout.firstSlot + s];
        const DrawnGeometry& g = *slot.geometry;
        const DrawnGeometry::Piece& piece = g.pieces[slot.piece];
        const auto v0 = static_cast<std::ptrdiff_t>(piece.firstVertex);
        const auto v1 = v0 + static_cast<std::ptrdiff_t>(piece.vertexCount);
        m_positions.insert(m_positions.end(), g.positions.begin() + v0, g.positions.begin() + v1);
        m_uvs.insert(m_uvs.end(), g.uvs.begin() + v0, g.uvs.begin() + v1);
        m_colors.insert(m_colors.end(), g.colors.begin() + v0, g.colors.begin() + v1);
        // Indices move from counting within the piece to counting within the batch: a quad whose
        // slot starts at vertex 4 turns 0, 1, 2 into 4, 5, 6.
        for (std::uint32_t k = 0; k < piece.indexCount; ++k)
            m_indices.push_back(g.indices[piece.firstIndex + k] + slot.firstVertex);
        if (piece.vertexCount == 0) continue;
        lo = any ? Vector3::Min(lo, piece.lo) : piece.lo;
        hi = any ? Vector3::Max(hi, piece.hi) : piece.hi;
        any = true;
    }
    batch.mesh->ExchangeTrustedStreams(m_positions, m_uvs, m_colors, m_indices,
                                       BoundsOf(any ? &lo : nullptr, any ? &hi : nullptr));
}

// Overwrites only the fresh pieces of a batch whose slots kept their places and sizes. A layout is
// created together with its first slot, so there is a last one to read.
void CanvasBatches::Patch(const Layout& layout, CanvasBatch& batch) {
    Mesh& mesh = *batch.mesh;
    const Slot& end = m_nextSlots[layout.firstSlot + layout.slotCount - 1];
    // Take the mesh's streams out to write into them, and hand them back.
    m_positions.clear();
    m_uvs.clear();
    m_colors.clear();
    m_indices.clear();
    // From here until the streams are handed back the mesh is empty, so each way out must return
    // them; the early one does so through Lay. The bounds given here are replaced by that second
    // exchange.
    mesh.ExchangeTrustedStreams(m_positions, m_uvs, m_colors, m_indices, mesh.bounds());
    if (m_positions.size() != end.firstVertex + end.vertexCount || m_uvs.size() != m_positions.size() ||
        m_colors.size() != m_positions.size() || m_indices.size() != end.firstIndex + end.indexCount) {
        Lay(layout, batch);  // not what the last build left: lay it out whole
        return;
    }
    Vector3 lo, hi;
    bool any = false;
    for (std::uint32_t s = 0; s < layout.slotCount; ++s) {
        const Slot& slot = m_nextSlots[layout.firstSlot + s];
        const DrawnGeometry& g = *slot.geometry;
        const DrawnGeometry::Piece& piece = g.pieces[slot.piece];
        if (g.fresh) {
            std::copy_n(g.positions.begin() + piece.firstVertex, piece.vertexCount,
                        m_positions.begin() + slot.firstVertex);
            std::copy_n(g.uvs.begin() + piece.firstVertex, piece.vertexCount, m_uvs.begin() + slot.firstVertex);
            std::copy_n(g.colors.begin() + piece.firstVertex, piece.vertexCount, m_colors.begin() + slot.firstVertex);
            for (std::uint32_t k = 0; k < piece.indexCount; ++k)
                m_indices[slot.firstIndex + k] = g.indices[piece.firstIndex + k] + slot.firstVertex;
        }
        // Bounds take in every piece, not just the fresh ones: a piece that moved inwards can
        // shrink the batch's box, and the old bounds alone wouldn't show by how much.
        if (piece.vertexCount == 0) continue;
        lo = any ? Vector3::Min(lo, piece.lo) : piece.lo;
        hi = any ? Vector3::Max(hi, piece.hi) : piece.hi;
        any = true;
    }
    mesh.ExchangeTrustedStreams(m_positions, m_uvs, m_colors, m_indices,
                                BoundsOf(any ? &lo : nullptr, any ? &hi : nullptr));
}

}  // namespace engine::detail
