#pragma once
// The benchmark scenes, described once and built both in our physics and in Bullet's collision
// world, so that both run exactly the same shapes.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bench {

enum class ShapeKind { Box, Sphere, Capsule };

struct PlacedShape {
    ShapeKind kind = ShapeKind::Box;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 size = engine::Vector3::one;  // box: full size
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule (y axis), caps included
    bool trigger = false;
};

// A track of `count` mixed, partly turned shapes, about one per metre along +z.
inline std::vector<PlacedShape> Track(int count, bool triggers) {
    std::vector<PlacedShape> out;
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        PlacedShape s;
        s.kind = static_cast<ShapeKind>(i % 3);
        s.position = engine::Vector3(next() * 6.0f - 3.0f, next() * 1.5f, static_cast<float>(i) + next() * 0.5f);
        s.rotation = engine::Quaternion::Euler(0.0f, next() * 360.0f, (i % 5 == 0) ? 30.0f : 0.0f);
        s.size = engine::Vector3(0.5f + next(), 0.5f + next(), 0.5f + next());
        s.radius = 0.25f + next() * 0.5f;
        s.height = 1.0f + next() * 1.5f;
        s.trigger = triggers;
        out.push_back(s);
    }
    return out;
}

// The step scene's movers: a runner capsule and, riding ahead of it, the tool's trigger box.
struct Movers {
    static constexpr float kRunnerRadius = 0.35f;
    static constexpr float kRunnerHeight = 1.8f;
    static constexpr float kToolOffsetZ = 0.8f;
    inline static const engine::Vector3 kToolSize{1.6f, 0.2f, 0.6f};
    // Where the runner stands at step i (it runs along the track and wraps).
    static engine::Vector3 RunnerAt(int step, int trackLength) {
        const float z = static_cast<float>(step % (trackLength * 5)) * 0.2f;
        return {0.0f, 0.9f, z};
    }
};

// Where the i-th query sphere goes: the blade sphere sweeping along the track.
inline engine::Vector3 QueryAt(int i, int trackLength) {
    return {((i * 7) % 13) * 0.4f - 2.4f, 0.5f, static_cast<float>((i * 37) % trackLength)};
}
constexpr float kQueryRadius = 0.6f;

}  // namespace bench
