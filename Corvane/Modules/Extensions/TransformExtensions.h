#pragma once
// Helpers over transforms and UI rectangles: children, paths, layers, world scale, rectangle
// edges and pivots, per-axis scale and position.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

class TransformExtensions {
public:
    // Destroys every child object, last child first: at once, or at the end of the frame.
    static void ClearChildren(engine::Transform* t, bool isImmediate = false);
    // Moves every child, last first, under t's own parent (keeping world poses) and returns them
    // in their former order.
    static std::vector<engine::Transform*> DeparentChildren(engine::Transform* t);
    // Makes t the parent of each child, in order, keeping world poses.
    static void Reparent(engine::Transform* t, const std::vector<engine::Transform*>& children);
    // "/Root/Child/Grandchild".
    static std::string GetPath(const engine::Transform* t);
    // The object's layer and that of every descendant.
    static void SetLayer(engine::Transform* t, int layer);
    // Sets the local scale so that the world scale becomes s. An axis on which the parents'
    // scale is 0 cannot be reached and keeps s as its local value.
    static void SetGlobalScale(engine::Transform* t, engine::Vector3 s);

    // The lower-left offset's x or y = v.
    static engine::RectTransform* SetLeft(engine::RectTransform* rt, float v);
    static engine::RectTransform* SetBottom(engine::RectTransform* rt, float v);
    // The upper-right offset's x or y = -v.
    static engine::RectTransform* SetRight(engine::RectTransform* rt, float v);
    static engine::RectTransform* SetTop(engine::RectTransform* rt, float v);
    // A new pivot with the rectangle kept in place on screen (exact while the parent is neither
    // turned nor scaled, as in usual UI).
    static engine::RectTransform* SetPivot(engine::RectTransform* rt, engine::Vector2 pivot);
    // Pivot, anchors, world position, then size delta, from source.
    static void CopyFrom(engine::RectTransform* rt, const engine::RectTransform* source);

    static void SetScaleX(engine::Transform* t, float x);
    static void SetScaleY(engine::Transform* t, float y);
    static void SetScaleZ(engine::Transform* t, float z);
    // World (Space::World) or local (Space::Self) position with one component replaced; any other
    // space raises std::out_of_range naming "space".
    static void SetPositionX(engine::Transform* t, float x, engine::Space space = engine::Space::World);
    static void SetPositionY(engine::Transform* t, float y, engine::Space space = engine::Space::World);
    static void SetPositionZ(engine::Transform* t, float z, engine::Space space = engine::Space::World);
};

}  // namespace Corvane
