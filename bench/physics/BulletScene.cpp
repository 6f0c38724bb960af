/*
 * Builds a Bullet collision world from the placed shapes and counts what touches a query sphere or
 * two moving bodies. The constructor adds every shape as a static object; OverlapSphere then tests
 * one reusable query object that is never added to the world. For stepping, AddMovers must run
 * first, because Step moves the two objects it creates, runs collision detection and reads the
 * touching pairs from the dispatcher's manifolds. Both counts take only contacts at distance zero
 * or less.
 */
#include "bench/physics/BulletScene.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <utility>

namespace bench {

namespace {

btVector3 ToBt(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Each group is left out of its own mask, so static shapes are not paired with each other, nor
// movers with movers; a mover and a static shape accept each other.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMoverGroup = btBroadphaseProxy::KinematicFilter;

}  // namespace

// Member order matters: the world holds pointers to the config, dispatcher and broadphase, so they
// come first. Objects are declared after shapes and so are destroyed before the shapes they point
// to.
struct BulletScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btSphereShape querySphere{1.0f};
    btCollisionObject query;
    btCollisionObject* runner = nullptr;
    btCollisionObject* tool = nullptr;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;

    // The world and the objects keep raw pointers, while the two vectors own the memory; growing a
    // vector moves only the unique_ptrs. Shape and transform are set before the object is added,
    // because adding it computes its bounding box from them.
    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, const btTransform& t, int flags, int group,
                           int mask) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(t);
        obj->setCollisionFlags(flags);
        world.addCollisionObject(obj.get(), group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(obj));
        return objects.back().get();
    }
};

BulletScene::BulletScene(const std::vector<PlacedShape>& shapes) : m(std::make_unique<Impl>()) {
    for (const PlacedShape& s : shapes) {
        std::unique_ptr<btCollisionShape> shape;
        switch (s.kind) {
            // Bullet takes half extents, so a box 1.6 wide is passed as 0.8.
            case ShapeKind::Box: shape = std::make_unique<btBoxShape>(ToBt(s.size * 0.5f)); break;
            case ShapeKind::Sphere: shape = std::make_unique<btSphereShape>(s.radius); break;
            case ShapeKind::Capsule:
                // Bullet's capsule height runs between the cap centres. Radius 0.35 and full
                // height 1.8 give 1.1; radius 0.7 and height 1.0 would give -0.4, which is clamped
                // to 0 and leaves a sphere.
                shape = std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2.0f * s.radius));
                break;
        }
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        m->Add(std::move(shape), btTransform(ToBt(s.rotation), ToBt(s.position)), flags, kStaticGroup,
               btBroadphaseProxy::AllFilter ^ kStaticGroup);
    }
    m->query.setCollisionShape(&m->querySphere);
    m->world.updateAabbs();
    // As a game does once its level is loaded: the tree built by one insert after another is
    // rebuilt top-down into a balanced one.
    m->broadphase.optimize();
}

BulletScene::~BulletScene() {
    // The objects are destroyed before the world, whose own destructor still visits whatever it
    // lists, so they are taken out first.
    for (auto& o : m->objects) m->world.removeCollisionObject(o.get());
}

int BulletScene::OverlapSphere(engine::Vector3 center, float radius) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> hits;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper* other, int, int) override {
            // Bullet also reports points within its contact margin; count touching ones only,
            // as our overlap test does.
            if (point.getDistance() > 0.0f) return 0;
            const btCollisionObject* o = other->getCollisionObject();
            // contactTest handles one object at a time, so comparing with the last hit is enough:
            // points on A, A, B count as 2.
            if (hits.empty() || hits.back() != o) hits.push_back(o);
            return 0;
        }
    } callback;
    // Radius and position are set on the shared query object before the test, which derives its
    // bounding box from them. Calls on one scene must therefore not overlap.
    m->querySphere.setUnscaledRadius(radius);
    m->query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    m->world.contactTest(&m->query, callback);
    return static_cast<int>(callback.hits.size());
}

void BulletScene::AddMovers() {
    const int mask = btBroadphaseProxy::AllFilter ^ kMoverGroup;
    const int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Both movers start at the identity transform as a placeholder; Step places them before
    // detection runs.
    m->runner = m->Add(
        std::make_unique<btCapsuleShape>(Movers::kRunnerRadius, Movers::kRunnerHeight - 2.0f * Movers::kRunnerRadius),
        btTransform::getIdentity(), flags, kMoverGroup, mask);
    m->tool = m->Add(std::make_unique<btBoxShape>(ToBt(Movers::kToolSize * 0.5f)), btTransform::getIdentity(),
                     flags | btCollisionObject::CF_NO_CONTACT_RESPONSE, kMoverGroup, mask);
}

int BulletScene::Step(engine::Vector3 runner) {
    m->runner->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(runner)));
    // Nothing links the two objects in Bullet, so the tool's offset is added by hand: a runner at
    // (0, 0.9, 10) puts it at (0, 0.3, 10.8).
    m->tool->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), ToBt(runner + engine::Vector3(0.0f, -0.6f, Movers::kToolOffsetZ))));
    m->world.performDiscreteCollisionDetection();
    m->touching.clear();
    const int n = m->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* manifold = m->dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist as soon as two bounding boxes overlap, so it may hold no contact
        // points.
        if (manifold->getNumContacts() == 0) continue;
        bool touching = false;
        for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
            touching = manifold->getContactPoint(c).getDistance() <= 0.0f;
        if (touching) m->touching.emplace_back(manifold->getBody0(), manifold->getBody1());
    }
    // Sorting by object address gives the pairs an order independent of the dispatcher's list; the
    // count is unaffected.
    std::sort(m->touching.begin(), m->touching.end());
    return static_cast<int>(m->touching.size());
}

}  // namespace bench
