/*
 * Static access to the current PhysicsWorld2D: gravity, trigger visibility, the layer matrix and
 * point queries. Nothing is cached here; each call fetches the world, so values belong to
 * whichever one is current.
 */
#include "engine/physics/Physics2D.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

bool CheckLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("[Physics] Physics2D layer " + std::to_string(layer) + " is outside 0-31");
    return false;
}

}  // namespace

Vector2 Physics2D::gravity() {
    PhysicsWorld2D* w = PhysicsWorld2D::Current();
    // The fallback covers reads only: SetGravity without a world stores nothing, and this value is
    // still returned afterwards.
    return w ? w->gravity : Vector2(0.0f, -9.81f);
}

void Physics2D::SetGravity(Vector2 value) {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->gravity = value;
}

bool Physics2D::queriesHitTriggers() {
    PhysicsWorld2D* w = PhysicsWorld2D::Current();
    return w ? w->queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->queriesHitTriggers = value;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both layers must lie within 0-31 before the matrix is touched; a bad first layer ends the
    // check, so one error is logged.
    if (!CheckLayer(layer1) || !CheckLayer(layer2)) return;
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->layers().SetIgnore(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!CheckLayer(layer1) || !CheckLayer(layer2)) return false;
    PhysicsWorld2D* w = PhysicsWorld2D::Current();
    return w && w->layers().Ignored(layer1, layer2);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // Collects every match and keeps the front one, so the order of OverlapPointAll decides the
    // winner.
    const std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld2D* w = PhysicsWorld2D::Current();
    if (!w) return {};
    // Triggers follow the world's setting, with no override per call.
    return w->OverlapPoint(point, layerMask, w->queriesHitTriggers);
}

}  // namespace engine
