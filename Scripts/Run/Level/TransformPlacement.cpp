/*
 * Moves scene objects along one world axis and keeps their other two coordinates. The alignment
 * and spacing routines share one pattern: copy the list without its nulls, stop if too few objects
 * remain, read the reference values, then write positions. The references are held in local values
 * before the first write, so moving one object does not shift the target of the next.
 */
#include "Scripts/Run/Level/TransformPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

using engine::GameObject;
using engine::Vector3;

namespace {

// Callers test the size of this copy, so one object and two nulls count as one. Indexes found in
// the copy do not fit the caller's list.
TransformPlacement::Objects Live(const TransformPlacement::Objects& objects) {
    TransformPlacement::Objects live;
    for (GameObject* go : objects)
        if (go) live.push_back(go);
    return live;
}

float Value(const GameObject* go, TransformPlacement::Axis axis) {
    return TransformPlacement::GetAxisPosition(go->transform()->position(), axis);
}

}  // namespace

void TransformPlacement::AlignTransforms(const Objects& objects, Position position, Axis axis) {
    if (position == Position::Middle)
        MiddleAlignment(objects, axis);
    else
        TopBotAlignment(objects, position, axis);
}

void TransformPlacement::DistributeTransformsSpaces(const Objects& objects, Axis axis) {
    SpacingDistribution(objects, axis);
}

void TransformPlacement::TopBotAlignment(const Objects& objects, Position position, Axis axis) {
    const Objects live = Live(objects);
    if (live.size() < 2) return;
    // Anything but Bottom picks the highest value, so Middle passed straight to this method acts
    // as Top.
    const int reference = GetMinMaxAxisIndex(live, axis, position == Position::Bottom);
    const float value = Value(live[static_cast<std::size_t>(reference)], axis);
    for (std::size_t i = 0; i < live.size(); ++i)
        if (static_cast<int>(i) != reference) SetAxisPosition(live[i], axis, value);
}

void TransformPlacement::MiddleAlignment(const Objects& objects, Axis axis) {
    const Objects live = Live(objects);
    if (live.size() < 2) return;
    const int low = GetMinMaxAxisIndex(live, axis, true);
    const int high = GetMinMaxAxisIndex(live, axis, false);
    // The midpoint of the two extremes, not the average of all: values 0, 1 and 10 give 5.
    const float middle =
        (Value(live[static_cast<std::size_t>(high)], axis) + Value(live[static_cast<std::size_t>(low)], axis)) / 2.0f;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Both searches end at one index only when all values are equal, and that object then
        // already stands at the middle.
        if (low == high && static_cast<int>(i) == low) continue;
        SetAxisPosition(live[i], axis, middle);
    }
}

void TransformPlacement::SpacingDistribution(const Objects& objects, Axis axis) {
    Objects ordered = Live(objects);
    if (ordered.size() < 3) return;
    // Objects under different parents can share a sibling index; the stable sort keeps those in
    // list order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const GameObject* a, const GameObject* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
    const float first = Value(ordered.front(), axis), last = Value(ordered.back(), axis);
    // N objects leave N - 1 gaps: four objects from 0 to 9 get a step of 3, with the inner ones at
    // 3 and 6.
    const float step = std::fabs(first - last) / static_cast<float>(ordered.size() - 1);
    for (std::size_t k = 1; k + 1 < ordered.size(); ++k) {
        const float offset = step * static_cast<float>(k);
        // The step has no sign, so the comparison gives the direction: from 9 down to 0 the inner
        // objects land at 6 and 3.
        SetAxisPosition(ordered[k], axis, first < last ? first + offset : first - offset);
    }
}

int TransformPlacement::GetMinMaxAxisIndex(const Objects& objects, Axis axis, bool minValue) {
    int best = 0;
    bool found = false;
    float bestValue = 0.0f;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        const float v = Value(objects[i], axis);
        // The first live object sets the starting value whatever its sign; the strict comparisons
        // then keep the earlier of two equal ones.
        if (!found || (minValue ? v < bestValue : v > bestValue)) {
            best = static_cast<int>(i);
            bestValue = v;
            found = true;
        }
    }
    return best;
}

float TransformPlacement::GetAxisPosition(Vector3 position, Axis axis) {
    switch (axis) {
        case Axis::X: return position.x;
        case Axis::Y: return position.y;
        case Axis::Z: return position.z;
    }
    return 0.0f;
}

Vector3 TransformPlacement::SetAxisPosition(Vector3 position, Axis axis, float value) {
    switch (axis) {
        case Axis::X: position.x = value; break;
        case Axis::Y: position.y = value; break;
        case Axis::Z: position.z = value; break;
    }
    // An axis outside the enumeration leaves the position as it came in.
    return position;
}

void TransformPlacement::SetAxisPosition(GameObject* object, Axis axis, float value) {
    if (!object) return;
    engine::Transform* t = object->transform();
    t->SetPosition(SetAxisPosition(t->position(), axis, value));
}

}  // namespace Run
