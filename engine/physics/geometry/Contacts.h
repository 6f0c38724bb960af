#pragma once
// Contact points of two overlapping shapes, for collision callbacks.
//
// The points lie midway between the two surfaces; each normal points from b towards a (the way
// a would have to move to come free) and separation is the signed gap along it (negative when
// the shapes interpenetrate). Boxes against boxes clip the incident face against the reference
// face and give up to eight points; the rounded shapes give one point per touching part; meshes
// give one point per touching triangle. Nothing here resolves anything: the points are reports.
#include <vector>

#include "engine/physics/geometry/WorldShape.h"

namespace engine::geometry {

struct ContactData {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// Appends the contacts of a and b to out (nothing when they do not overlap).
void GenerateContacts(const WorldShape& a, const WorldShape& b, std::vector<ContactData>& out);

}  // namespace engine::geometry
