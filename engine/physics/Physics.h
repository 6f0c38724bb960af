#pragma once
// Queries and settings of the current world's 3D physics.
//
// - Every query reads the transforms as they are at the call (no stale broadphase), skips
//   disabled colliders and inactive objects, and returns results in collider creation order;
//   Raycast returns the nearest hit, the earlier collider winning a tie.
// - Triggers are seen by queries while queriesHitTriggers is on (the default), unless a query
//   says otherwise with its QueryTriggerInteraction.
// - Rays: the direction need not be unit length (a zero direction hits nothing); maxDistance may
//   be Mathf::Infinity; a ray that starts inside a box, sphere or capsule does not hit it; mesh
//   triangles are one-sided unless queriesHitBackfaces.
// - Layer masks select by the collider's object layer. Raycasts default to every layer but
//   "Ignore Raycast" (2), overlaps to every layer.
// - The collision matrix decides which layers' colliders produce contacts; every pair of
//   layers does until IgnoreLayerCollision. Layers outside 0-31 are an error.
// Without a current world, queries find nothing and settings read as their defaults.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A negative radius or half extent counts as its magnitude.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity, int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The point of collider nearest to point, as if the collider's object stood at position
    // with rotation (its scale kept). A null collider gives point (with an error).
    static Vector3 ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool value);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
