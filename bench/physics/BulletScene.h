#pragma once
// The same scenes through Bullet's collision world (broadphase tree, narrowphase algorithms, no
// dynamics), as the yardstick for our own physics; its tree is balanced once the scene is built,
// as a game would after loading a level.
#include <memory>
#include <vector>

#include "bench/physics/BenchScene.h"

namespace bench {

class BulletScene {
public:
    explicit BulletScene(const std::vector<PlacedShape>& shapes);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Objects touching a sphere (contactTest of a query object).
    int OverlapSphere(engine::Vector3 center, float radius);

    // Adds the runner capsule and the tool trigger (one kinematic group that never touches itself).
    void AddMovers();
    // Places the movers, runs collision detection and collects the touching pairs.
    int Step(engine::Vector3 runner);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace bench
