#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
//
// Conventions (those of engine/math): left-handed, +x right, +y up, +z forward; Euler angles in
// degrees applied Z, then X, then Y, read back in [0, 360). The world pose composes parent after
// child: localToWorld = parent.localToWorld * TRS(localPosition, localRotation, localScale), and
// rotation = parent.rotation * localRotation.
//
// World values are cached and recomputed lazily after a change anywhere above, so reading
// position or the matrices of an unchanged object costs a flag test.
//
// - lossyScale is the diagonal of rotation^-1 * (world rotation-scale matrix): exact without skew,
//   signs of negative scales kept.
// - worldToLocalMatrix and the Inverse* functions invert level by level with 1/s taken as 0 for a
//   zero scale axis: a zero or negative scale never produces NaN or infinities.
// - SetParent(p, true) keeps the world position, rotation and (as far as it can be without skew)
//   scale; SetParent(p, false) keeps the local values. A parent that is this transform or one of
//   its descendants is refused with an error.
// - Rotate(euler, Self) turns about the local axes (localRotation * Euler), Rotate(euler, World)
//   about the world axes (Euler * rotation); the axis-angle form likewise.
// - hasChanged turns true on any change of the pose of this transform or of a parent, or of the
//   parent itself; code resets it to false.
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    // Copies the local pose only (the hierarchy is the caller's business).
    Transform(const Transform& other);
    ~Transform() override;

    // ---- hierarchy ----
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    // nullptr (with an error) when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    // Index among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    // Clamped to the range of siblings.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Every child becomes a root of this object's scene, keeping its world pose.
    void DetachChildren();
    // True for this transform itself and for any transform below `parent`.
    bool IsChildOf(const Transform* parent) const;
    // A descendant by relative path "Child/Grandchild" (inactive ones included), or nullptr.
    Transform* Find(std::string_view path) const;

    // ---- local pose ----
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- world pose ----
    Vector3 position() const {
        if (m_dirty & kWorldDirty) EnsureWorld();
        return m_position;
    }
    void SetPosition(Vector3 value);
    Quaternion rotation() const {
        if (m_dirty & kWorldDirty) EnsureWorld();
        return m_rotation;
    }
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::right, value)); }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up, value)); }

    // ---- operations ----
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    // In the axes of relativeTo (world axes when it is null).
    void Translate(Vector3 translation, const Transform* relativeTo);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self) {
        Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    // Turns position and rotation about a world axis through point.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Points forward at the target; a zero direction leaves the rotation as it is.
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;  // rotation only
    Vector3 TransformVector(Vector3 vector) const;        // rotation and scale
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    bool hasChanged() const;
    void SetHasChanged(bool value);

    // Moves on at every change of the pose or parent of any transform, so a cache of world
    // poses (the physics proxies) can tell in one compare that nothing has moved.
    static std::uint64_t changeCount();
    // Moves on whenever the hierarchy changes shape: a transform gains or loses a parent,
    // children or a scene's roots change order, an object's transform is replaced. A cache of
    // lookups up the parents or of places in the hierarchy can tell in one compare that nothing
    // it depends on has moved.
    static std::uint64_t hierarchyCount();
    // Moves on, to a value no other transform has had, whenever the world pose may have changed
    // since it was last read: a cache of this transform's world matrix that keeps the stamp it
    // read with can tell in one compare that the matrix still holds.
    std::uint64_t worldStamp() const { return m_worldStamp; }
    // From now on every move of this transform's world stamp is noted in the move log
    // (MoveLog.h), so a cache of world poses reads what moved instead of checking all it holds.
    // Stays on for the transform's life and passes to a transform that takes its place.
    void Watch() { m_watched = true; }

protected:
    // A subclass (RectTransform) hears of changes to its local pose.
    virtual void OnLocalPoseChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneSystem;
    friend class detail::Lifecycle;

    enum : std::uint8_t { kWorldDirty = 1, kInverseDirty = 2, kAllDirty = 3 };

    void Changed();  // local pose changed
    void MarkSubtreeDirty();
    void EnsureWorld() const;
    void EnsureInverse() const;
    // Hierarchy plumbing without pose handling or callbacks.
    void Unlink();
    void LinkUnder(Transform* parent, int index);
    // Takes the place of `old` in the hierarchy (replacing an object's transform).
    void TakePlaceOf(Transform& old);
    // Every write of a parent link or of a sibling order goes with one of these.
    static void HierarchyChanged();
    static std::uint64_t NextWorldStamp();
    // The root list this transform's object sits in when it is a root of a scene.
    std::vector<GameObject*>* SceneRoots() const;

    // Laid out in the cache lines of a transform from its slab (the base ends 40 bytes into the
    // second line, Component.h): a position lookup reads the flag and the translation in that
    // line, with the parent link a recompute starts from; the world matrix fills the next line
    // by itself; the world rotation and the local pose, all a recompute reads of this transform,
    // share the one after. What only edits and the inverse read comes last.
    mutable std::uint8_t m_dirty = kAllDirty;
    mutable Vector3 m_position;
    Transform* m_parent = nullptr;
    mutable Matrix4x4 m_localToWorld = Matrix4x4::identity;
    mutable Quaternion m_rotation;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one;
    std::uint64_t m_changeStamp = 0;
    mutable Matrix4x4 m_worldToLocal = Matrix4x4::identity;
    std::vector<Transform*> m_children;

    std::uint64_t m_worldStamp = NextWorldStamp();  // set whenever the world values turn dirty
    std::uint64_t m_resetStamp = 0;
    bool m_changedFlag = true;
    bool m_watched = false;
};

}  // namespace engine
