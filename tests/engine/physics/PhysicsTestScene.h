#pragma once
// A small world for the component-level tests: objects with colliders, and a recorder that
// writes every contact call it gets as "receiver:Event:other" into a shared log.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine::testing {

using ContactLog = std::vector<std::string>;

class Recorder : public Component {
public:
    ContactLog* log = nullptr;
    // Runs after the call is logged (to mutate the scene from inside dispatch).
    std::function<void(const std::string& event, Collider& other)> onCall;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(Collision& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const char* event, Collider& other) {
        if (log) log->push_back(gameObject()->name() + ":" + event + ":" + other.gameObject()->name());
        if (onCall) onCall(event, other);
    }
    void NoteCollision(const char* event, Collision& c) {
        lastCollision = c;
        Note(event, *c.collider());
    }
};

class PhysicsScene {
public:
    World world;
    ContactLog log;

    template <class C> C* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<C>();
    }
    BoxCollider* Box(const std::string& name, Vector3 position, bool trigger = true, Transform* parent = nullptr) {
        auto* c = Make<BoxCollider>(name, position, parent);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f,
                           Transform* parent = nullptr) {
        auto* c = Make<SphereCollider>(name, position, parent);
        c->SetRadius(radius);
        return c;
    }
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // A kinematic body with a sphere, recording.
    SphereCollider* Mover(const std::string& name, Vector3 position, float radius = 0.5f) {
        auto* c = Sphere(name, position, radius);
        c->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Record(c->gameObject());
        return c;
    }
    // One physics step and its dispatch, as the frame runs them.
    void Step() {
        PhysicsWorld& p = PhysicsWorld::Of(world);
        p.Step();
        p.DispatchContacts();
    }
    // The log since the last call, joined by spaces.
    std::string Take() {
        std::string out;
        for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
        log.clear();
        return out;
    }
};

}  // namespace engine::testing
