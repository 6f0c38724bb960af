#pragma once
// Content authoring help: lines objects up on one world axis (to the highest, lowest or middle
// value) or spaces them evenly between the first and the last in sibling order. The running
// game never calls it. Null entries of a list are left out.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Run {

class TransformPlacement {
public:
    enum class Position { Top = 0, Middle = 1, Bottom = 2 };
    enum class Axis { X = 0, Y = 1, Z = 2 };
    using Objects = std::vector<engine::GameObject*>;

    static void AlignTransforms(const Objects& objects, Position position, Axis axis);
    static void DistributeTransformsSpaces(const Objects& objects, Axis axis);

    // Fewer than 2 objects: nothing. Every object takes the value of the highest (Top) or the
    // lowest (Bottom).
    static void TopBotAlignment(const Objects& objects, Position position, Axis axis);
    // Fewer than 2 objects: nothing. Every object takes the mean of the highest and lowest value.
    static void MiddleAlignment(const Objects& objects, Axis axis);
    // Fewer than 3 objects: nothing. In sibling order, the inner objects are set at even steps
    // from the first object's value to the last one's; those two stay.
    static void SpacingDistribution(const Objects& objects, Axis axis);

    // The index of the lowest (minValue) or highest value, the earliest on ties; 0 for none.
    static int GetMinMaxAxisIndex(const Objects& objects, Axis axis, bool minValue);
    // 0 for an axis outside X, Y, Z.
    static float GetAxisPosition(engine::Vector3 position, Axis axis);
    static engine::Vector3 SetAxisPosition(engine::Vector3 position, Axis axis, float value);
    // Sets that component of the object's world position.
    static void SetAxisPosition(engine::GameObject* object, Axis axis, float value);
};

}  // namespace Run
