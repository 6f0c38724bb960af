/*
 * Turns anchors, pivot, anchored position and size delta into a local rect and a local position.
 * The setters write their fields and end in Sync, which works from the parent's m_rect, writes the
 * position to the Transform and, when the rect changed, notifies the object's UIBehaviours and
 * then syncs the child rects. Data also flows back: a local position set from outside is folded
 * into the anchored position. m_lastLocal tells the two cases apart, and m_syncing keeps Sync from
 * answering its own write.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/core/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/detail/ComponentRoles.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {
namespace {

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return Vector2(a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y); }

}  // namespace

// m_lastLocal starts at the copied position, so the first Sync of the copy does not mistake it for
// an outside move.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      ISerializationCallbackReceiver(),
      m_AnchorMin(other.m_AnchorMin),
      m_AnchorMax(other.m_AnchorMax),
      m_AnchoredPosition(other.m_AnchoredPosition),
      m_SizeDelta(other.m_SizeDelta),
      m_Pivot(other.m_Pivot),
      m_rect(other.m_rect),
      m_lastLocal(other.localPosition()) {}

Rect RectTransform::ParentRect() const {
    if (const auto* p = detail::As<RectTransform>(parent())) return p->m_rect;
    // Without a RectTransform parent the anchors collapse to the origin, and the size delta alone
    // gives the size.
    return Rect();
}

void RectTransform::Sync() {
    if (m_syncing) return;
    const Rect parentRect = ParentRect();
    const Vector3 local = localPosition();
    const Vector2 refMin = parentRect.min() + Vector2::Scale(parentRect.size(), m_AnchorMin);
    const Vector2 refMax = parentRect.min() + Vector2::Scale(parentRect.size(), m_AnchorMax);
    const Vector2 anchorReference = Lerp2(refMin, refMax, m_Pivot);
    // A local position this transform did not set came from outside: it moves the anchored
    // position instead of being overwritten.
    if (!Same(Vector2(local.x, local.y), m_lastLocal)) m_AnchoredPosition = Vector2(local.x, local.y) - anchorReference;

    // For a parent from -100 to 100, anchors 0 and 1, size delta -20 and pivot 0.5, the size is
    // 180 and the rect runs from -90 to 90.
    const Vector2 size = (refMax - refMin) + m_SizeDelta;
    const Rect next(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
    const Vector2 wanted = anchorReference + m_AnchoredPosition;
    // Recorded even when no write follows, so the next Sync recognises this position as its own.
    m_lastLocal = wanted;
    if (!Same(wanted, Vector2(local.x, local.y))) {
        m_syncing = true;
        SetLocalPosition(Vector3(wanted.x, wanted.y, local.z));
        m_syncing = false;
    }
    // Children depend on this rect, not on where it sits, so a pure move ends here.
    if (next == m_rect) return;
    m_rect = next;
    detail::UIDrawnChangedAt(gameObject());
    // m_rect is already stored, so a handler that reads the rect or calls a setter works with the
    // new size.
    NotifyDimensionsChanged();
    const std::vector<Transform*> kids = children();
    for (Transform* child : kids)
        if (auto* rt = detail::As<RectTransform>(child)) rt->Sync();
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (!go) return;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        auto* ui = detail::As<UIBehaviour>(go->componentAt(i));
        // Behaviours that have not had their awake call yet are left out.
        if (ui && ui->awakeCalled()) GuardedCall([ui] { ui->OnRectTransformDimensionsChange(); }, ui);
    }
}

void RectTransform::OnLocalPoseChanged() {
    detail::UIDrawnChangedAt(gameObject());  // whatever is drawn or hit at this rect has moved
    if (!m_syncing) Sync();
}

void RectTransform::OnAfterDeserialize() {
    // Takes the loaded position as known, so the loaded anchor fields win over it in Sync.
    m_lastLocal = Vector2(localPosition().x, localPosition().y);
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    m_AnchorMin = value;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    m_AnchorMax = value;
    Sync();
}

// One Sync for both anchors, so listeners see no in-between size.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    m_AnchoredPosition = value;
    Sync();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    m_AnchoredPosition = Vector2(value.x, value.y);
    Sync();
    const Vector3 local = localPosition();
    if (local.z != value.z) {
        // Only the depth changes, so the rect need not be synced again.
        m_syncing = true;
        SetLocalPosition(Vector3(local.x, local.y, value.z));
        m_syncing = false;
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    m_SizeDelta = value;
    Sync();
}

void RectTransform::SetPivot(Vector2 value) {
    m_Pivot = value;
    Sync();
}

// How far the lower left corner lies from the lower left anchor: anchored position 0, size delta
// -20 and pivot 0.5 give 10.
Vector2 RectTransform::offsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::offsetMax() const {
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one - m_Pivot);
}

// Moves one corner and leaves offsetMax alone. Going from 10 to 30 in the example above makes the
// size delta -40 and the anchored position 10, and offsetMax stays at -10.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Vector2::Scale(offset, Vector2::one - m_Pivot);
    Sync();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += Vector2::Scale(offset, m_Pivot);
    Sync();
}

void RectTransform::SetPivotKeepingPlace(Vector2 value) {
    // The pivot point moves over the rect; in the parent's space that step is turned and
    // scaled like the rect itself.
    const Vector2 step = Vector2::Scale(value - m_Pivot, m_rect.size());
    const Vector3 moved = localRotation() * Vector3::Scale(localScale(), Vector3(step.x, step.y, 0.0f));
    m_Pivot = value;
    m_AnchoredPosition += Vector2(moved.x, moved.y);
    Sync();
}

// Solves the equations of Sync backwards for the current position and size. In a parent from 0 to
// 200, a child at 60 with width 100 and pivot 0.5 gets anchored position -40 and size delta -100
// when stretched over anchors 0 to 1.
void RectTransform::SetAnchorsKeepingPlace(Vector2 min, Vector2 max) {
    const Rect parentRect = ParentRect();
    const Vector2 local(localPosition().x, localPosition().y);
    const Vector2 size = m_rect.size();
    m_AnchorMin = min;
    m_AnchorMax = max;
    const Vector2 refMin = parentRect.min() + Vector2::Scale(parentRect.size(), min);
    const Vector2 refMax = parentRect.min() + Vector2::Scale(parentRect.size(), max);
    m_AnchoredPosition = local - Lerp2(refMin, refMax, m_Pivot);
    m_SizeDelta = size - (refMax - refMin);
    Sync();
}

// Order: lower left, upper left, upper right, lower right. GetWorldCorners keeps it.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect& r = m_rect;
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parentRect = ParentRect();
    const float parentSize = i == 0 ? parentRect.width : parentRect.height;
    // The anchors already supply part of the size: with a parent of 200 and anchors 0.25 and 0.75,
    // a size of 150 needs a delta of 50.
    m_SizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    m_AnchorMin[axis] = anchor;
    m_AnchorMax[axis] = anchor;
    m_SizeDelta[axis] = size;
    // The pivot is what gets positioned, so its distance from the edge is added to the inset. From
    // the top, inset 10, size 40 and pivot 0.5 give -30.
    m_AnchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    Sync();
}

// m_rect and m_lastLocal are not visited; OnAfterDeserialize derives them again.
void RectTransform::VisitFields(FieldVisitor& v) {
    v("m_AnchorMin", m_AnchorMin);
    v("m_AnchorMax", m_AnchorMax);
    v("m_AnchoredPosition", m_AnchoredPosition);
    v("m_SizeDelta", m_SizeDelta);
    v("m_Pivot", m_Pivot);
}

}  // namespace engine
