#pragma once
// Settings and the one query of the current world's 2D physics (see PhysicsWorld2D.h).
// Without a current world, settings read as their defaults and queries find nothing.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;

    // Default (0, -9.81).
    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The first collider (creation order) containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
};

}  // namespace engine
