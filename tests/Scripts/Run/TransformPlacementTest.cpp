/*
 * Checks the helper that lines up or spreads out objects along one axis. A table of cases drives a
 * single parameterised test: it builds sibling objects from the case's values, hands them over in
 * the case's list order, runs either the distribute or the align call, then compares each object
 * with its expected value. A separate test covers the lookups directly: ties, an empty list, an
 * axis out of range and a null entry.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "Scripts/Run/Level/TransformPlacement.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Run::TransformPlacement;
using Axis = TransformPlacement::Axis;
using Position = TransformPlacement::Position;

struct PlacementCase {
    const char* name;
    // Indexes here are sibling indexes, and listOrder holds such indexes too, so expected[i]
    // belongs to values[i] however the list is shuffled. The position is ignored when distribute
    // is true.
    std::vector<float> values;   // on the axis, in sibling order
    std::vector<int> listOrder;  // the order the objects are handed in
    bool distribute;
    Position position;
    Axis axis;
    std::vector<float> expected;  // in sibling order
    // GoogleTest finds this friend through its argument, so a failing case is reported by its
    // name.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, MovesOnlyItsAxis) {
    const PlacementCase& c = GetParam();
    engine::World world;
    GameObject* parent = GameObject::Create("Track");
    std::vector<GameObject*> siblings;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        GameObject* go = GameObject::Create("Item", parent->transform());
        // The off-axis coordinates are far from the case values, and x differs per object, so a
        // write to the wrong axis shows up.
        const Vector3 base(100.0f + static_cast<float>(i), 200.0f, 300.0f);
        go->transform()->SetPosition(TransformPlacement::SetAxisPosition(base, c.axis, c.values[i]));
        siblings.push_back(go);
    }
    std::vector<GameObject*> list;
    for (int i : c.listOrder) list.push_back(siblings[static_cast<std::size_t>(i)]);
    if (c.distribute)
        TransformPlacement::DistributeTransformsSpaces(list, c.axis);
    else
        TransformPlacement::AlignTransforms(list, c.position, c.axis);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const Vector3 p = siblings[i]->transform()->position();
        EXPECT_FLOAT_EQ(TransformPlacement::GetAxisPosition(p, c.axis), c.expected[i]) << "object " << i;
        // Rebuilds the starting point with only the tested axis replaced; comparing whole vectors
        // proves the other two coordinates stayed put.
        const Vector3 untouched = TransformPlacement::SetAxisPosition(
            Vector3(100.0f + static_cast<float>(i), 200.0f, 300.0f), c.axis, c.expected[i]);
        EXPECT_EQ(p, untouched) << "object " << i;
    }
}

// Middle is halfway between lowest and highest, not the mean: 0, 10, 4 gives 5. Distribution keeps
// the first and last siblings and evens out the rest: 0, 7, 10, 1 has ends 0 and 1, so the step is
// 1/3, although 10 is the largest value.
INSTANTIATE_TEST_SUITE_P(
    TransformPlacement, Placement,
    ::testing::Values(
        PlacementCase{"top on y", {1, 5, 3}, {0, 1, 2}, false, Position::Top, Axis::Y, {5, 5, 5}},
        PlacementCase{"bottom on z", {4, -2, 7}, {2, 1, 0}, false, Position::Bottom, Axis::Z, {-2, -2, -2}},
        PlacementCase{"middle on x", {0, 10, 4}, {0, 1, 2}, false, Position::Middle, Axis::X, {5, 5, 5}},
        PlacementCase{"middle of equal values", {2, 2}, {0, 1}, false, Position::Middle, Axis::Y, {2, 2}},
        PlacementCase{"one object is left alone", {3}, {0}, false, Position::Top, Axis::X, {3}},
        PlacementCase{"distribute 0, 7, 10 on x", {0, 7, 10}, {0, 1, 2}, true, Position::Top, Axis::X, {0, 5, 10}},
        PlacementCase{"distribute in sibling order, not list order",
                      {0, 7, 10, 1},
                      {3, 0, 2, 1},
                      true,
                      Position::Top,
                      Axis::Y,
                      {0, 0.333333343f, 0.666666687f, 1}},
        PlacementCase{"distribute downwards",
                      {10, 3, 4, 0},
                      {0, 1, 2, 3},
                      true,
                      Position::Top,
                      Axis::Z,
                      {10, 6.66666651f, 3.33333325f, 0}},
        PlacementCase{"distribute two objects: nothing", {0, 7}, {0, 1}, true, Position::Top, Axis::X, {0, 7}}));

TEST(TransformPlacementLookups, TiesPickTheEarliestAndNoObjectsGiveZero) {
    engine::World world;
    std::vector<GameObject*> list;
    for (float y : {3.0f, 1.0f, 3.0f, 1.0f}) {
        list.push_back(GameObject::Create("Item"));
        list.back()->transform()->SetPosition(Vector3(0, y, 0));
    }
    // The heights are 3, 1, 3, 1: the minimum is first met at index 1, the maximum at index 0.
    EXPECT_EQ(TransformPlacement::GetMinMaxAxisIndex(list, Axis::Y, true), 1);
    EXPECT_EQ(TransformPlacement::GetMinMaxAxisIndex(list, Axis::Y, false), 0);
    EXPECT_EQ(TransformPlacement::GetMinMaxAxisIndex({}, Axis::Y, true), 0);
    EXPECT_EQ(TransformPlacement::GetAxisPosition(Vector3(1, 2, 3), static_cast<Axis>(7)), 0.0f);
    // A null entry is left out.
    list.push_back(nullptr);
    // The highest is 3, so the last object must rise from 1 despite the null after it.
    TransformPlacement::AlignTransforms(list, Position::Top, Axis::Y);
    EXPECT_EQ(list[3]->transform()->position().y, 3.0f);
}

}  // namespace
