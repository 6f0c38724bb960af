#pragma once
// What a culled draw list may and must hold, told apart without the engine's own culling code: a
// renderer with a point of its bounds well inside the camera's view is clearly seen and must be
// drawn; one whose slightly grown bounds lie wholly outside one side of the clip volume is
// clearly unseen and must not be; anything between may go either way. Whatever is drawn keeps
// the order of the unculled list.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine::testing {

enum class Sight { Seen, Unseen, Either };

inline Sight SightOf(const Camera& camera, const Bounds& bounds) {
    const Matrix4x4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // Seen: a point of the (slightly shrunk) box, on a 5 x 5 x 5 grid, lies inside the view.
    const Vector3 shrunk = bounds.extents * 0.97f;
    for (int i = 0; i < 125; ++i) {
        const Vector3 f(static_cast<float>(i % 5) * 0.5f - 1.0f, static_cast<float>(i / 5 % 5) * 0.5f - 1.0f,
                        static_cast<float>(i / 25) * 0.5f - 1.0f);
        const Vector3 p = bounds.center + Vector3::Scale(shrunk, f);
        const Vector4 c = clip * Vector4(p.x, p.y, p.z, 1.0f);
        if (c.w > 0.0f && std::abs(c.x) < c.w * 0.98f && std::abs(c.y) < c.w * 0.98f && std::abs(c.z) < c.w * 0.98f)
            return Sight::Seen;
    }
    const Vector3 grown = bounds.extents * 1.05f + Vector3(0.01f, 0.01f, 0.01f);
    Vector4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 p =
            bounds.center + Vector3(i & 1 ? grown.x : -grown.x, i & 2 ? grown.y : -grown.y, i & 4 ? grown.z : -grown.z);
        corners[i] = clip * Vector4(p.x, p.y, p.z, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (const Vector4& k : corners) allOut = allOut && side * k[axis] > k.w;
            if (allOut) return Sight::Unseen;
        }
    return Sight::Either;
}

// The unculled list of a camera over every enabled renderer, as renderer instance ids.
inline std::vector<int> UnculledIds(const Camera& camera) {
    CameraContext context;
    context.position = camera.transform()->position();
    context.forward = camera.transform()->forward();
    context.right = camera.transform()->right();
    context.up = camera.transform()->up();
    context.cullingMask = camera.cullingMask();
    DrawList list;
    list.Build(context, RenderWorld::Current().renderers());
    list.Sort();
    std::vector<int> ids;
    for (const DrawItem& item : list.items()) ids.push_back(item.call.sourceId);
    return ids;
}

// Checks `drawn` (renderer ids in drawing order) against the unculled list of `camera`.
inline void ExpectCulledFrom(const Camera& camera, const std::vector<int>& drawn, const std::string& where) {
    const std::vector<int> unculled = UnculledIds(camera);
    const auto rendererOf = [](int id) -> Renderer* {
        for (Renderer* r : RenderWorld::Current().renderers())
            if (r->GetInstanceID() == id) return r;
        return nullptr;
    };
    std::size_t next = 0;  // drawn must be a subsequence of unculled
    for (const int id : unculled) {
        Renderer* r = rendererOf(id);
        ASSERT_NE(r, nullptr) << where;
        const Sight sight = SightOf(camera, r->bounds());
        const bool isNext = next < drawn.size() && drawn[next] == id;
        if (sight == Sight::Seen) {
            EXPECT_TRUE(isNext) << where << ": " << r->gameObject()->name() << " is in view but not drawn there";
        }
        if (sight == Sight::Unseen) {
            EXPECT_FALSE(isNext) << where << ": " << r->gameObject()->name() << " is out of view but drawn";
        }
        if (isNext) ++next;
    }
    EXPECT_EQ(next, drawn.size()) << where << ": the drawn list is not the unculled one's order";
}

}  // namespace engine::testing
