// The jelly's springs, pushes and contacts on a cube, and its look on the gles3 device
// (offscreen; skipped without GL).
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/Jelly/Jellyfier.h"
#include "Corvane/Modules/Jelly/Rotator.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane {
namespace {

using engine::Vector3;

// Seconds per simulated frame. Pushes are scaled by the frame time, so the expected velocities
// below depend on it.
constexpr float kDt = 0.01f;

struct JellyTest : ::testing::Test {
    engine::World world;

    // The mesh has to be in place before the frame runs, because that is when the jelly takes its
    // vertices. Running it also advances the other jellies already in this world.
    Jellyfier* MakeJelly(float bounce, float stiffness, Vector3 position = Vector3()) {
        engine::GameObject* go = engine::GameObject::Create("Jelly");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Cube));
        auto* jelly = go->AddComponent<Jellyfier>();
        jelly->SetBounceSpeed(bounce);
        jelly->SetStiffness(stiffness);
        jelly->SetFallForce(50.0f);
        world.RunFrames(1, kDt);  // Start reads the vertices
        return jelly;
    }
    static float Offset(const JellyVertex& v) {
        return (v.currentVertexPosition - v.initialVertexPosition).magnitude();
    }
    // The largest displacement of any vertex over `frames` frames.
    float MaxOffsetOver(Jellyfier* jelly, int frames) {
        // Steps first and measures after each frame, so the state before the call is not counted.
        // The world moves on as a side effect, which some callers use just to let time pass.
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1, kDt);
            for (const JellyVertex& v : jelly->jellyVertices()) most = std::max(most, Offset(v));
        }
        return most;
    }
};

TEST_F(JellyTest, WithoutContactTheMeshStaysAtRestOnItsOwnCopy) {
    Jellyfier* jelly = MakeJelly(20.0f, 2.0f);
    ASSERT_EQ(jelly->jellyVertices().size(),
              engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Cube)->vertexCount());
    EXPECT_NE(jelly->mesh(), engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Cube));
    // Compared with exact zero: with no push there is no force, so not even rounding drift is
    // accepted.
    EXPECT_EQ(MaxOffsetOver(jelly, 50), 0.0f);
    // The shared cube is used by other objects too, so the jelly must deform a copy. At rest that
    // copy still matches it.
    EXPECT_EQ(jelly->mesh()->vertices(), engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Cube)->vertices());
}

TEST_F(JellyTest, SpringsOscillateUndampedAndDieDownWithStiffness) {
    struct Case {
        float stiffness;
        float lateOverEarly;  // bound on the ratio of late to early amplitude
        bool below;
    };
    // Without stiffness the late swing must keep over 80 percent of the early one; with stiffness
    // 4 it must fall below 10 percent. The two windows of 50 frames are separated by 200 frames,
    // or 2 seconds.
    for (const Case c : {Case{0.0f, 0.8f, false}, Case{4.0f, 0.1f, true}}) {
        SCOPED_TRACE(c.stiffness);
        Jellyfier* jelly = MakeJelly(200.0f, c.stiffness);
        jelly->ApplyPressureToPoint(Vector3(3, 0, 0), 500.0f);
        const float early = MaxOffsetOver(jelly, 50);
        MaxOffsetOver(jelly, 200);
        const float late = MaxOffsetOver(jelly, 50);
        // Makes sure the push moved something; otherwise the ratio checks would compare zeros.
        EXPECT_GT(early, 0.001f);
        if (c.below)
            EXPECT_LT(late, early * c.lateOverEarly);
        else
            EXPECT_GT(late, early * c.lateOverEarly);
    }
    // A frame longer than 1 / stiffness stops the vertices instead of flipping their velocity.
    Jellyfier* jelly = MakeJelly(0.0f, 4.0f);
    jelly->ApplyPressureToPoint(Vector3(3, 0, 0), 500.0f);
    world.RunFrames(1, 0.5f);
    for (const JellyVertex& v : jelly->jellyVertices()) EXPECT_EQ(v.currentVelocity, Vector3());
}

TEST_F(JellyTest, PushesFallOffWithDistanceAndAPointOnAVertexDoesNotPush) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Gives the engine a frame time of 0.01, which the direct vertex pushes below read.
    world.RunFrames(1, kDt);
    JellyVertex near(0, Vector3(), Vector3(), Vector3()), far(1, Vector3(), Vector3(), Vector3());
    near.ApplyPressureToVertex(*holder->transform(), Vector3(1, 0, 0), 10.0f);
    far.ApplyPressureToVertex(*holder->transform(), Vector3(0, 3, 0), 10.0f);
    // The push is pressure / (1 + distance squared) * frame time, pointing away from the point. At
    // distance 1 that is 10 / 2 * 0.01 = 0.05, and at distance 3 it is 10 / 10 * 0.01 = 0.01.
    EXPECT_NEAR(near.currentVelocity.x, -10.0f / 2.0f * kDt, 1e-6f);
    EXPECT_NEAR(far.currentVelocity.y, -10.0f / 10.0f * kDt, 1e-6f);
    JellyVertex on(2, Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f), Vector3());
    // At distance zero there is no direction to push in, so the velocity must stay zero and not
    // become NaN.
    on.ApplyPressureToVertex(*holder->transform(), Vector3(0.5f, 0.5f, 0.5f), 10.0f);
    EXPECT_EQ(on.currentVelocity, Vector3());
}

// Far from the origin a contact still pushes where it touched: the vertices beside it are pushed
// apart around it and harder than those on the far side.
TEST_F(JellyTest, AContactAwayFromTheOriginPushesNearTheContact) {
    Jellyfier* jelly = MakeJelly(20.0f, 2.0f, Vector3(100, 0, 0));
    engine::ContactPoint contact;
    // The middle of the cube's +x face. In the cube's own space this is (0.5, 0, 0); taken as
    // local without conversion, it would lie about 100 units off and push both sides almost
    // equally.
    contact.point = Vector3(100.5f, 0, 0);
    engine::Collision collision(nullptr, Vector3(), {contact});
    // Called directly and with no frame after it, so the velocities read below are the bare push,
    // before springs or damping act.
    jelly->OnCollisionEnter(collision);
    float nearSide = 0.0f, farSide = 0.0f;
    for (const JellyVertex& v : jelly->jellyVertices()) {
        const float push = v.currentVelocity.magnitude();
        if (v.initialVertexPosition.x > 0) {
            nearSide = std::max(nearSide, push);
            EXPECT_GT(std::fabs(v.currentVelocity.y), std::fabs(v.currentVelocity.x));
        } else {
            farSide = std::max(farSide, push);
        }
    }
    // The near corners are at squared distance 0.5 from the contact and the far ones at 1.5, which
    // gives 1 / 1.5 against 1 / 2.5, a ratio of about 1.67.
    EXPECT_GT(nearSide, 1.5f * farSide);
}

TEST_F(JellyTest, TheRotatorTurnsFiftyDegreesASecondAboutWorldUp) {
    engine::GameObject* go = engine::GameObject::Create("Spinner");
    go->transform()->SetRotation(engine::Quaternion::Euler(30, 0, 0));
    go->AddComponent<Rotator>();
    // A frame of zero length lets the component start without turning it. The ten frames after it
    // add up to 1 second, hence 50 degrees.
    world.RunFrames(1, 0.0f);
    world.RunFrames(10, 0.1f);
    // The turn stands on the left, so it is applied after the tilt and about the world's axis. The
    // reverse order would spin the object about its own tilted axis.
    const engine::Quaternion expected = engine::Quaternion::Euler(0, 50, 0) * engine::Quaternion::Euler(30, 0, 0);
    EXPECT_NEAR(engine::Quaternion::Angle(go->transform()->rotation(), expected), 0.0f, 0.05f);
}

// What a player sees: the frame changes while the jelly wobbles and returns to the rest image.
TEST(JellyPicture, TheImageWobblesAndSettlesBackToRest) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(48, 48), error);
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES context: " << error;
    // The device must be set before the world and the render objects are made. The block below
    // ends their lives before Shutdown, so none of them outlives the device.
    engine::Graphics::SetDevice(std::move(device));
    {
        engine::World world;
        engine::RenderTexture target(48, 48, 24);
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform()->SetPosition(Vector3(0, 0, -3));
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetTargetTexture(&target);
        engine::GameObject* go = engine::GameObject::Create("Jelly");
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Sphere));
        engine::Material material(engine::Shader::Find("Unlit/Color"));
        material.SetColor(engine::Color::red);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
        auto* jelly = go->AddComponent<Jellyfier>();
        jelly->SetBounceSpeed(150.0f);
        jelly->SetStiffness(3.0f);
        // The jelly has started and an image has been drawn by the time the rest picture is taken.
        world.RunFrames(2, kDt);
        const std::vector<std::uint8_t> rest = target.ReadCpu().ToRGBA8();
        // The point lies between the camera at z = -3 and the sphere, so the push lands on the
        // visible side.
        jelly->ApplyPressureToPoint(Vector3(0, 0, -2), 3000.0f);
        world.RunFrames(3, kDt);
        EXPECT_NE(target.ReadCpu().ToRGBA8(), rest);
        world.RunFrames(800, kDt);
        // After 8 seconds the remaining motion need not be exactly zero; it just has to be too
        // small to change an 8-bit pixel.
        EXPECT_EQ(target.ReadCpu().ToRGBA8(), rest);
    }
    engine::Graphics::Shutdown();
}

}  // namespace
}  // namespace Corvane
