/*
 * Keeps each transform's local pose as the source of truth and derives world matrices, rotation
 * and position from it on demand. Setters write local values and call Changed(), which stamps the
 * transform and marks its subtree dirty; a later read runs EnsureWorld() or EnsureInverse(), which
 * bring the parents up to date first. World setters convert into the parent's space and go through
 * the local ones. Hierarchy edits unlink, relink and then settle the pose before lifecycle
 * callbacks run. Three global counters let caches detect pose, hierarchy and world-matrix changes
 * by comparing numbers; they are plain integers, so transforms must not be changed from several
 * threads at once.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MoveLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {
namespace {

using F4 = float __attribute__((vector_size(16)));

// Orders pose changes, so that hasChanged can compare a transform's reset against its parents'
// changes without walking down the tree on every move.
std::uint64_t g_changeCounter = 0;
std::uint64_t g_hierarchyCounter = 0;
// Incremented before use, so the first stamp handed out is 1 and a cache may keep 0 for "nothing
// read yet".
std::uint64_t g_worldStampCounter = 0;

// parent * local as Quaternion's operator* has it, four lanes at a time: each lane adds and
// subtracts the same products in the same order (a subtraction is the addition of the negated
// product), so the result is the scalar one's to the bit.
Quaternion Compose(Quaternion a, Quaternion b) {
    using I4 = int __attribute__((vector_size(16)));
    const F4 va{a.x, a.y, a.z, a.w};
    const F4 vb{b.x, b.y, b.z, b.w};
    // Only the w lane has its sign bit set, so the XOR negates w and leaves x, y and z alone.
    const I4 negW{0, 0, 0, static_cast<int>(0x80000000u)};
    const auto flipW = [&](F4 v) { return reinterpret_cast<F4>(reinterpret_cast<I4>(v) ^ negW); };
    // Lane x sums a.w*b.x + a.x*b.w + a.y*b.z - a.z*b.y. Lane w is a.w*b.w minus the other three
    // products, which is why t2 and t3 get their w flipped while t4 is subtracted in every lane.
    const F4 t1 = __builtin_shuffle(va, I4{3, 3, 3, 3}) * vb;
    const F4 t2 = __builtin_shuffle(va, I4{0, 1, 2, 0}) * __builtin_shuffle(vb, I4{3, 3, 3, 0});
    const F4 t3 = __builtin_shuffle(va, I4{1, 2, 0, 1}) * __builtin_shuffle(vb, I4{2, 0, 1, 1});
    const F4 t4 = __builtin_shuffle(va, I4{2, 0, 1, 2}) * __builtin_shuffle(vb, I4{1, 2, 0, 2});
    const F4 r = ((t1 + flipW(t2)) + flipW(t3)) - t4;
    return {r[0], r[1], r[2], r[3]};
}

// Gives 0 for zero, infinite and NaN input, and also for values so small that the reciprocal
// overflows: 1e-39 would give 1e39, beyond the float range.
float SafeInverse(float s) {
    if (s == 0.0f || !std::isfinite(s)) return 0.0f;
    const float inv = 1.0f / s;
    return std::isfinite(inv) ? inv : 0.0f;
}

// The inverse of T * R * S is the inverses in reverse order. With t = (10, 0, 0), no rotation and
// scale 2, the point (14, 0, 0) moves to 4 and is then halved to 2.
Matrix4x4 InverseTRS(Vector3 t, Quaternion r, Vector3 s) {
    return Matrix4x4::Scale(Vector3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z))) *
           Matrix4x4::Rotate(Quaternion::Inverse(r)) * Matrix4x4::Translate(-t);
}

// Diagonal of rotation^-1 * (rotation-scale part of m): the scale along the rotated axes.
Vector3 ScaleAlong(const Matrix4x4& m, Quaternion rotation) {
    // The first three elements of each matrix column are a scaled, rotated axis. Turning it back
    // puts it on its own axis: a quarter turn about y with x scale 2 gives the column (0, 0, -2),
    // which returns to (2, 0, 0), so 2 is read. Skew would leave parts off the diagonal, and these
    // are dropped.
    const Quaternion inv = Quaternion::Inverse(rotation);
    const Vector3 x = inv * Vector3(m.m[0], m.m[1], m.m[2]);
    const Vector3 y = inv * Vector3(m.m[4], m.m[5], m.m[6]);
    const Vector3 z = inv * Vector3(m.m[8], m.m[9], m.m[10]);
    return {x.x, y.y, z.z};
}

}  // namespace

// Members not listed take their defaults: the copy starts dirty, with a fresh world stamp,
// hasChanged true, no links and not watched.
Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

Transform::~Transform() = default;

// ---- change tracking ----

void Transform::Changed() {
    // Call this after the local fields are written. The hook runs last, so an override that reads
    // the world pose gets the new one. Children receive no change stamp; hasChanged finds this one
    // by walking up.
    m_changeStamp = ++g_changeCounter;
    MarkSubtreeDirty();
    OnLocalPoseChanged();
}

void Transform::MarkSubtreeDirty() {
    // A dirty transform has only dirty descendants, so the walk stops there.
    if ((m_dirty & kAllDirty) == kAllDirty) return;
    // Both bits must be set for the early return above: after a read of the world matrix alone
    // only the inverse bit is left, and the walk has to go on. The per-bit rule holds because both
    // Ensure functions clean the parent before the child.
    m_dirty = kAllDirty;
    // A stamp and a log entry are made only when something clean turns dirty. Further moves before
    // the next read add none, which suffices because a cache cannot hold the new matrix without
    // having read it, and that read clears the bit.
    m_worldStamp = NextWorldStamp();
    if (m_watched) MoveLog::Add(m_gameObject);
    for (Transform* child : m_children) child->MarkSubtreeDirty();
}

void Transform::EnsureWorld() const {
    if (!(m_dirty & kWorldDirty)) return;
    // The parent first: nothing computed here has to be kept across the call.
    if (m_parent && (m_parent->m_dirty & kWorldDirty)) m_parent->EnsureWorld();
    // TRS(local pose) and the parent's product in one go, column by column in registers: each
    // element is summed in the order a(row, 0) * b(0, c) + ... + a(row, 3) * b(3, c), term for
    // term the full product's (the zero and one of the local matrix's last row included), so the
    // world matrix is that of TRS and operator* to the bit.
    const Quaternion q = m_localRotation;
    const Vector3 s = m_localScale;
    // These doubled products give a pure rotation only for a unit quaternion, which is why the
    // rotation setters normalize.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const float c0[3] = {(1.0f - (yy + zz)) * s.x, (xy + wz) * s.x, (xz - wy) * s.x};
    const float c1[3] = {(xy - wz) * s.y, (1.0f - (xx + zz)) * s.y, (yz + wx) * s.y};
    const float c2[3] = {(xz + wy) * s.z, (yz - wx) * s.z, (1.0f - (xx + yy)) * s.z};
    const Vector3 t = m_localPosition;
    F4 out[4];
    if (m_parent) {
        F4 p[4];
        // The matrix is stored column by column, so each vector holds one column and p[3] is the
        // parent's translation.
        std::memcpy(p, m_parent->m_localToWorld.m, sizeof p);
        const auto column = [&](const float* c) { return p[0] * c[0] + p[1] * c[1] + p[2] * c[2] + p[3] * 0.0f; };
        out[0] = column(c0);
        out[1] = column(c1);
        out[2] = column(c2);
        // The local position is scaled and turned by the parent, then offset. Under a parent at x
        // = 10 with scale 2, a local x of 1 lands at 2 * 1 + 10 = 12.
        out[3] = p[0] * t.x + p[1] * t.y + p[2] * t.z + p[3];
        // Rotation is composed on its own rather than extracted from the matrix, so scale and skew
        // cannot disturb it.
        m_rotation = Compose(m_parent->m_rotation, q);
    } else {
        out[0] = F4{c0[0], c0[1], c0[2], 0.0f};
        out[1] = F4{c1[0], c1[1], c1[2], 0.0f};
        out[2] = F4{c2[0], c2[1], c2[2], 0.0f};
        out[3] = F4{t.x, t.y, t.z, 1.0f};
        m_rotation = q;
    }
    std::memcpy(m_localToWorld.m, out, sizeof out);
    // Kept apart from the matrix so that position() can return it directly. Only the world bit is
    // cleared, since the inverse may still be stale.
    m_position = Vector3(out[3][0], out[3][1], out[3][2]);
    m_dirty = static_cast<std::uint8_t>(m_dirty & ~kWorldDirty);
}

void Transform::EnsureInverse() const {
    if (!(m_dirty & kInverseDirty)) return;
    // Built from local poses and not from m_localToWorld, so the inverse can be refreshed while
    // the world bit stays set.
    const Matrix4x4 inv = InverseTRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        m_parent->EnsureInverse();
        // A point passes through the parent's inverse first, arriving in parent space, and then
        // through this level's.
        m_worldToLocal = inv * m_parent->m_worldToLocal;
    } else {
        m_worldToLocal = inv;
    }
    m_dirty = static_cast<std::uint8_t>(m_dirty & ~kInverseDirty);
}

bool Transform::hasChanged() const {
    if (m_changedFlag) return true;
    // If the reset was taken at count 7 and a parent then moves, that parent gets stamp 8, and 8 >
    // 7 reports the change for every transform below it that was reset at 7. A change stamped 7 or
    // earlier is already covered.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t->m_changeStamp > m_resetStamp) return true;
    return false;
}

void Transform::SetHasChanged(bool value) {
    m_changedFlag = value;
    // Taking the current count acknowledges past changes of the parents too, without touching
    // them. Setting true leaves the reset stamp alone, as the flag decides by itself.
    if (!value) m_resetStamp = g_changeCounter;
}

std::uint64_t Transform::changeCount() { return g_changeCounter; }
std::uint64_t Transform::hierarchyCount() { return g_hierarchyCounter; }
std::uint64_t Transform::NextWorldStamp() { return ++g_worldStampCounter; }
void Transform::HierarchyChanged() {
    ++g_hierarchyCounter;
    detail::FindableChanged();
}

// ---- local pose ----

void Transform::SetLocalPosition(Vector3 value) {
    m_localPosition = value;
    Changed();
}

void Transform::SetLocalRotation(Quaternion value) {
    m_localRotation = Quaternion::Normalize(value);
    Changed();
}

void Transform::SetLocalScale(Vector3 value) {
    m_localScale = value;
    Changed();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    m_localPosition = position;
    m_localRotation = Quaternion::Normalize(rotation);
    Changed();
}

// ---- world pose ----

void Transform::SetPosition(Vector3 value) {
    // On an axis where the parent's scale is 0 the inverse yields 0, so the requested world
    // coordinate cannot be reached there.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
    // Solves parent * local = value for local.
    SetLocalRotation(m_parent ? Compose(Quaternion::Inverse(m_parent->rotation()), value) : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (m_parent) {
        // Position and rotation go in together, so there is one change stamp and one
        // OnLocalPoseChanged call instead of two.
        SetLocalPositionAndRotation(m_parent->InverseTransformPoint(position),
                                    Quaternion::Inverse(m_parent->rotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::lossyScale() const {
    EnsureWorld();
    return ScaleAlong(m_localToWorld, m_rotation);
}

// The reference is to the cache itself, which a read after a later move overwrites. Copy it to
// keep a pose, as SetParent does.
const Matrix4x4& Transform::localToWorldMatrix() const {
    EnsureWorld();
    return m_localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    EnsureInverse();
    return m_worldToLocal;
}

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }
Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

// ---- operations ----

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // In both spaces the distance is in world units. The self form turns the translation but does
    // not scale it, so a scaled parent does not stretch the move.
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // The self form needs no world values: parent * (local * q) equals world * q.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Both arguments are computed from the old pose before anything is written. A half turn about
    // y through x = 1 takes x = 3 to 1 + (-2) = -1.
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    if (direction == Vector3::zero) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// ---- hierarchy ----

std::vector<GameObject*>* Transform::SceneRoots() const {
    // m_parent is not checked here: a child's object also has a scene, yet is not in its root
    // list. Callers test for a parent first.
    Scene* s = m_gameObject ? m_gameObject->m_scene : nullptr;
    return s ? &s->m_roots : nullptr;
}

// Only removes the link. The pose caches and the object's scene stay as they were, so the caller
// has to relink and mark dirty.
void Transform::Unlink() {
    HierarchyChanged();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
        return;
    }
    if (auto* roots = SceneRoots()) {
        roots->erase(std::remove(roots->begin(), roots->end(), m_gameObject), roots->end());
    }
}

// Expects a transform already unlinked, since the old list is not touched. A negative index or one
// past the last sibling appends: with three siblings, 1 makes this the second and 3 puts it at the
// end. The object's scene is not updated here.
void Transform::LinkUnder(Transform* parent, int index) {
    HierarchyChanged();
    m_parent = parent;
    auto& siblings = parent->m_children;
    if (index < 0 || index >= static_cast<int>(siblings.size()))
        siblings.push_back(this);
    else
        siblings.insert(siblings.begin() + index, this);
    MarkSubtreeDirty();
}

void Transform::TakePlaceOf(Transform& old) {
    HierarchyChanged();
    m_localPosition = old.m_localPosition;
    m_localRotation = old.m_localRotation;
    m_localScale = old.m_localScale;
    m_parent = old.m_parent;
    // Replacing in position keeps the sibling index. A scene's root list needs no edit, as it
    // holds objects and not transforms.
    if (m_parent) std::replace(m_parent->m_children.begin(), m_parent->m_children.end(), &old, this);
    m_children = std::move(old.m_children);
    old.m_children.clear();
    old.m_parent = nullptr;
    for (Transform* child : m_children) {
        child->m_parent = this;
        child->MarkSubtreeDirty();
    }
    // Set by hand because a newly made transform is already fully dirty: MarkSubtreeDirty would
    // return at once, with no new stamp and no log entry for caches that followed the old
    // transform.
    m_dirty = kAllDirty;
    m_worldStamp = NextWorldStamp();
    m_watched = old.m_watched;
    if (m_watched) MoveLog::Add(m_gameObject);
    m_changeStamp = ++g_changeCounter;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject& go = *m_gameObject;
    // Linking under a descendant would close a loop, and the walks up the parents would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error(
            "Cannot set the parent of '" + go.name() + "': the new parent is this transform or one of its children",
            this);
        return;
    }
    if (parent && parent->m_gameObject->world() != go.world()) {
        Log::Error("Cannot set the parent of '" + go.name() + "' to an object of another world", this);
        return;
    }
    // Read and copied before Unlink, while the old parent still contributes to the world pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Matrix4x4 worldMatrix = localToWorldMatrix();
    Transform* oldParent = m_parent;
    // The callbacks below may destroy this transform; the handle shows whether it survived.
    const Handle<Transform> self(this);

    detail::Lifecycle& lifecycle = go.world()->lifecycle();
    // Needed only when becoming a root. The object stays in its scene, so no scene has to be
    // assigned in that case.
    Scene* scene = parent ? nullptr : go.scene();
    // Linking without activation: the pose is set before any callback.
    Unlink();
    if (parent) {
        LinkUnder(parent, -1);
        struct Assign {
            static void Run(GameObject& g, Scene* s) {
                g.m_scene = s;
                for (Transform* child : g.m_transform->m_children) Run(*child->m_gameObject, s);
            }
        };
        // Sets the new parent's scene on the object and its whole subtree, since each object
        // stores its own scene pointer.
        Assign::Run(go, parent->m_gameObject->m_scene);
    } else if (scene) {
        HierarchyChanged();
        scene->m_roots.push_back(&go);
    }
    if (worldPositionStays) {
        if (parent) {
            // Fields are written directly so that Changed() runs once, below. The rotation must
            // come before the scale, which is measured along the new local axes: a world scale of
            // 6 under a parent scale of 2 becomes 3.
            m_localPosition = parent->InverseTransformPoint(worldPosition);
            m_localRotation = Quaternion::Normalize(Quaternion::Inverse(parent->rotation()) * worldRotation);
            m_localScale = ScaleAlong(parent->worldToLocalMatrix() * worldMatrix, m_localRotation);
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = ScaleAlong(worldMatrix, worldRotation);
        }
    }
    // Under a new parent the subtree is already dirty and this adds the change stamp and the hook.
    // For a new root this is also what marks it dirty.
    Changed();
    lifecycle.NotifyParentChanged(go, oldParent, parent);
    // Activation comes after the parent notification, and is skipped if that destroyed the
    // transform, because go would then be gone too.
    if (self) lifecycle.UpdateActivation(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + std::to_string(childCount()),
                   this);
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        const auto& s = m_parent->m_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (const auto* roots = SceneRoots()) {
        const auto it = std::find(roots->begin(), roots->end(), m_gameObject);
        if (it != roots->end()) return static_cast<int>(it - roots->begin());
    }
    // Also the answer for a root without a scene or not found in its list, so 0 does not prove
    // that the object is first.
    return 0;
}

namespace {
template <class T> void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Removing first makes index the final position: moving B to 2 in A B C D gives A C D, then A
    // C B D. An index of 9 is clamped to 3, the end.
    list.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    // The count moves even if the order turns out the same; caches then refresh once without need.
    HierarchyChanged();
    if (m_parent)
        MoveTo(m_parent->m_children, this, index);
    else if (auto* roots = SceneRoots())
        MoveTo(*roots, m_gameObject, index);
}

void Transform::SetAsLastSibling() {
    // The size passed below is one more than the last valid index after removal, and MoveTo clamps
    // it.
    HierarchyChanged();
    if (m_parent)
        MoveTo(m_parent->m_children, this, static_cast<int>(m_parent->m_children.size()));
    else if (auto* roots = SceneRoots())
        MoveTo(*roots, m_gameObject, static_cast<int>(roots->size()));
}

void Transform::DetachChildren() {
    // SetParent erases from m_children, so the loop runs over a copy. Its callbacks may also
    // destroy siblings still waiting, hence handles that are checked one by one.
    const std::vector<Transform*> children = m_children;
    std::vector<Handle<Transform>> handles(children.begin(), children.end());
    for (auto& h : handles)
        if (Transform* t = h.Get()) t->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent) return false;
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (current) {
        const auto cut = path.find('/');
        // Without a slash, cut is npos and the segment is the rest of the path. A leading, doubled
        // or trailing slash gives an empty segment, so "A/" finds nothing.
        const std::string_view segment = path.substr(0, cut);
        if (segment.empty()) return nullptr;
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->m_gameObject->name() == segment) {
                // The first match in sibling order is final. If two children are named Arm and
                // only the second has a Hand, "Arm/Hand" returns nullptr.
                next = child;
                break;
            }
        }
        current = next;
        if (cut == std::string_view::npos) break;
        path = path.substr(cut + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
