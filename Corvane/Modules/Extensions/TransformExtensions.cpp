/*
 * Edits transform hierarchies and UI rectangles: removes, detaches and reattaches children, walks
 * subtrees, and sets single components of scale, position and offsets. DeparentChildren and
 * Reparent work as a pair, the list returned by the first being what the second needs to put the
 * children back. The single-component setters read the current vector, replace one part and write
 * the whole vector back. The edge and pivot setters return their rectangle so that calls can be
 * chained.
 */
#include "Corvane/Modules/Extensions/TransformExtensions.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void TransformExtensions::ClearChildren(Transform* t, bool isImmediate) {
    // Works on a copy, since immediate destruction can change the parent's own child list while
    // the loop runs.
    const std::vector<Transform*> children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (isImmediate)
            engine::DestroyImmediate((*it)->gameObject());
        else
            engine::Destroy((*it)->gameObject());
    }
}

std::vector<Transform*> TransformExtensions::DeparentChildren(Transform* t) {
    std::vector<Transform*> children = t->children();
    // The children move up to t's own parent, last to first. The returned list still has the
    // original order, so Reparent attaches them again first to last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetParent(t->parent(), true);
    return children;
}

void TransformExtensions::Reparent(Transform* t, const std::vector<Transform*>& children) {
    for (Transform* child : children) child->SetParent(t, true);
}

std::string TransformExtensions::GetPath(const Transform* t) {
    const std::string name = "/" + t->gameObject()->name();
    // The recursion climbs to the root and appends names on the way back: B under the root A gives
    // "/A/B".
    return t->parent() ? GetPath(t->parent()) + name : name;
}

// Calls itself for each child, so the whole subtree gets the layer and not just the direct
// children.
void TransformExtensions::SetLayer(Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (Transform* child : t->children()) SetLayer(child, layer);
}

void TransformExtensions::SetGlobalScale(Transform* t, Vector3 s) {
    // With the local scale at one, lossyScale shows what the parents alone contribute, so this has
    // to come before the read below.
    t->SetLocalScale(Vector3::one);
    const Vector3 w = t->lossyScale();
    // A wanted scale of 6 under parents scaled by 2 gives a local scale of 3. Where the parents'
    // scale is 0 no local value could reach the target, so the wanted value is used as it is and
    // the division by zero is avoided.
    const auto axis = [](float wanted, float parents) { return parents != 0.0f ? wanted / parents : wanted; };
    t->SetLocalScale(Vector3(axis(s.x, w.x), axis(s.y, w.y), axis(s.z, w.z)));
}

RectTransform* TransformExtensions::SetLeft(RectTransform* rt, float v) {
    rt->SetOffsetMin(Vector2(v, rt->offsetMin().y));
    return rt;
}

RectTransform* TransformExtensions::SetBottom(RectTransform* rt, float v) {
    rt->SetOffsetMin(Vector2(rt->offsetMin().x, v));
    return rt;
}

RectTransform* TransformExtensions::SetRight(RectTransform* rt, float v) {
    // The right and top values are insets, while offsetMax grows outwards, hence the minus sign:
    // an inset of 10 is stored as -10. Left and bottom need no sign change.
    rt->SetOffsetMax(Vector2(-v, rt->offsetMax().y));
    return rt;
}

RectTransform* TransformExtensions::SetTop(RectTransform* rt, float v) {
    rt->SetOffsetMax(Vector2(rt->offsetMax().x, -v));
    return rt;
}

RectTransform* TransformExtensions::SetPivot(RectTransform* rt, Vector2 pivot) {
    const Vector2 size = rt->rect().size();
    // Has to be worked out before SetPivot, while the old pivot can still be read. Going from
    // (0.5, 0.5) to (0, 0) on a 100 x 40 rectangle gives (50, 20); unrotated and at scale 1, the
    // local position then changes by (-50, -20) to make up for the new pivot.
    const Vector2 shift = (rt->pivot() - pivot) * size;
    const Vector3 scale = rt->localScale();
    const Vector3 d = rt->rotation() * Vector3(shift.x * scale.x, shift.y * scale.y, 0.0f);
    rt->SetPivot(pivot);
    rt->SetLocalPosition(rt->localPosition() - d);
    return rt;
}

// Rotation, scale and parent are not copied, so the two rectangles can still look different
// afterwards.
void TransformExtensions::CopyFrom(RectTransform* rt, const RectTransform* source) {
    rt->SetPivot(source->pivot());
    rt->SetAnchorMin(source->anchorMin());
    rt->SetAnchorMax(source->anchorMax());
    rt->SetPosition(source->position());
    rt->SetSizeDelta(source->sizeDelta());
}

// Sets the local scale, so the parents' scale still multiplies it; SetGlobalScale is the one that
// divides it out.
void TransformExtensions::SetScaleX(Transform* t, float x) {
    Vector3 s = t->localScale();
    t->SetLocalScale(Vector3(x, s.y, s.z));
}

void TransformExtensions::SetScaleY(Transform* t, float y) {
    Vector3 s = t->localScale();
    t->SetLocalScale(Vector3(s.x, y, s.z));
}

void TransformExtensions::SetScaleZ(Transform* t, float z) {
    Vector3 s = t->localScale();
    t->SetLocalScale(Vector3(s.x, s.y, z));
}

namespace {

// The axis is 0, 1 or 2 for x, y or z, as the three callers below pass it. World goes through the
// world position and Self through the local one; another space value throws before anything has
// been changed.
void SetPositionAxis(Transform* t, int axis, float value, engine::Space space) {
    if (space == engine::Space::World) {
        Vector3 p = t->position();
        p[axis] = value;
        t->SetPosition(p);
    } else if (space == engine::Space::Self) {
        Vector3 p = t->localPosition();
        p[axis] = value;
        t->SetLocalPosition(p);
    } else {
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'space')");
    }
}

}  // namespace

void TransformExtensions::SetPositionX(Transform* t, float x, engine::Space space) { SetPositionAxis(t, 0, x, space); }
void TransformExtensions::SetPositionY(Transform* t, float y, engine::Space space) { SetPositionAxis(t, 1, y, space); }
void TransformExtensions::SetPositionZ(Transform* t, float z, engine::Space space) { SetPositionAxis(t, 2, z, space); }

}  // namespace Corvane
