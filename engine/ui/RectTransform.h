#pragma once
// The transform of UI objects: a rectangle placed against the parent's rectangle.
//
// Fields: anchorMin / anchorMax (normalised points of the parent's rect), pivot (normalised
// point of this rect), anchoredPosition (the pivot's offset from the anchor reference point)
// and sizeDelta (the size beyond the distance between the anchors). From them and the parent's
// rect (a zero rect when the parent is no RectTransform):
//
//   anchor corners   refMin = parent.min + parent.size * anchorMin, refMax likewise
//   size             (refMax - refMin) + sizeDelta
//   localPosition.xy refMin + (refMax - refMin) * pivot + anchoredPosition
//   rect             (-pivot * size, size), in local space around the pivot
//
// localPosition is kept in step: when the parent's rect changes the children move with their
// anchors. Setting localPosition or position (or reparenting with the world pose kept) moves
// anchoredPosition instead; reparenting that keeps the local values keeps anchoredPosition, so
// an element instantiated under a new parent lands at its anchors. z stays as set.
//
// The plain setters keep the other values as they are (a new pivot moves the rect around the
// pivot point; new anchors move it with the anchors). SetPivotKeepingPlace and
// SetAnchorsKeepingPlace adjust anchoredPosition and sizeDelta so that the rect stays where it
// is. offsetMin / offsetMax are the corners relative to the anchor corners; setting one keeps
// the other corner in place.
#include <array>

#include "engine/assets/SerializationCallbacks.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

class FieldVisitor;

class RectTransform : public Transform, public ISerializationCallbackReceiver {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // In local space: x, y are the bottom-left corner relative to the pivot.
    const Rect& rect() const { return m_rect; }

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const {
        return Vector3(m_AnchoredPosition.x, m_AnchoredPosition.y, localPosition().z);
    }
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 value);

    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // What an editor does when these change: the rect stays where it is.
    void SetPivotKeepingPlace(Vector2 value);
    void SetAnchorsKeepingPlace(Vector2 min, Vector2 max);

    // Corners of rect, bottom-left, top-left, top-right, bottom-right; local or world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Makes the size along axis `size`, keeping the anchors (and the pivot in place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent at `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Brings rect and localPosition up to date with the parent now.
    void ForceUpdateRectTransforms() { Sync(); }

    void VisitFields(FieldVisitor& v);
    void OnBeforeSerialize() override {}
    // Fields read from content or copied: anchoredPosition is the truth, localPosition follows.
    void OnAfterDeserialize() override;

    void Awake() override { Sync(); }
    void OnEnable() override { Sync(); }

    // Fields, for content.
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_Pivot{0.5f, 0.5f};

protected:
    void OnLocalPoseChanged() override;

private:
    // The parent's rect, or a zero rect when the parent is no RectTransform.
    Rect ParentRect() const;
    void Sync();
    void NotifyDimensionsChanged();

    Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local position this transform last set: any other value was set from outside.
    Vector2 m_lastLocal;
    bool m_syncing = false;
};

}  // namespace engine
