/*
 * Static front end that passes 3D queries and settings to the current PhysicsWorld. Each call
 * looks that world up anew and falls back to an empty result or a default when there is none.
 * Before forwarding, queries put their input in regular form: unit directions, non-negative sizes
 * and a plain yes or no for triggers. The shorter overloads and the Check functions funnel into
 * the fuller ones, so this preparation happens in one place per query kind.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/geometry/Raycast.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// UseGlobal defers to the world's setting; Collide gives true and Ignore false whatever that
// setting is.
bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Normalizing the rotation keeps the axes at unit length, so halfExtents alone carries the size.
// Extents of (-1, 2, -3) become (1, 2, 3).
geometry::WorldShape QueryBox(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
    geometry::Box box;
    box.center = center;
    const Quaternion q = orientation.normalized();
    box.axis[0] = q * Vector3::right;
    box.axis[1] = q * Vector3::up;
    box.axis[2] = q * Vector3::forward;
    box.halfExtents = Vector3(Mathf::Abs(halfExtents.x), Mathf::Abs(halfExtents.y), Mathf::Abs(halfExtents.z));
    return box;
}

// The bounds are 0 and 31 inclusive: -1 and 32 are refused. The text in what names the calling
// function in the log.
bool CheckLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string("[Physics] ") + what + ": layer " + std::to_string(layer) + " is outside 0-31");
    return false;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is discarded, but the same nearest-hit search runs as in the overload that returns
    // it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return false;
    // With a unit direction, maxDistance counts world units however long the caller's vector is:
    // (0, 0, 5) with a limit of 10 reaches 10 units, not 50.
    return w->Raycast({origin, direction.normalized()}, maxDistance, layerMask, HitTriggers(*w, triggers), hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->RaycastAll({origin, direction.normalized()}, maxDistance, layerMask, HitTriggers(*w, triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    // The magnitude is taken, so a radius of -2 searches the same sphere as 2.
    return w->Overlap(geometry::Sphere{position, Mathf::Abs(radius)}, layerMask, HitTriggers(*w, triggers));
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->Overlap(QueryBox(center, halfExtents, orientation), layerMask, HitTriggers(*w, triggers));
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Builds the complete overlap list just to test it for emptiness, so it costs as much as
    // OverlapSphere. The mask is passed on explicitly, which keeps this function's own default,
    // without layer 2, in force.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation) {
    if (!collider) {
        Log::Error("[Physics] ClosestPoint: the collider is null");
        return point;
    }
    // Only the scale comes from the collider's transform; position and rotation are the caller's,
    // so a pose the object has not taken can be tried. No current world is needed.
    const geometry::ShapeFrame frame =
        geometry::ShapeFrame::FromTRS(position, rotation, collider->transform()->lossyScale());
    return geometry::ClosestPoint(collider->BuildShape(frame), point);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    // The setting lives in the world, so without a current one the value is dropped and not kept
    // for a later world.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = value;
}

bool Physics::queriesHitBackfaces() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->queriesHitBackfaces : false;
}

void Physics::SetQueriesHitBackfaces(bool value) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitBackfaces = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The check stops at the first bad layer, so two bad layers log one error.
    if (!CheckLayer(layer1, "IgnoreLayerCollision") || !CheckLayer(layer2, "IgnoreLayerCollision")) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->layers().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!CheckLayer(layer1, "GetIgnoreLayerCollision") || !CheckLayer(layer2, "GetIgnoreLayerCollision")) return false;
    PhysicsWorld* w = PhysicsWorld::Current();
    // False also covers a refused layer and the lack of a world, so it does not prove that the
    // pair is set to collide.
    return w && w->layers().Ignored(layer1, layer2);
}

}  // namespace engine
