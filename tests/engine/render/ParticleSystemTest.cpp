/*
 * Drives particle systems in a world stepped by hand and checks how they emit, age, stop and are
 * drawn. A shared fixture builds systems that stay idle by default, so a test switches on only
 * what it needs, then emits or replaces particles and advances frames. The simulation tests read
 * the particle list directly. The drawing tests build a draw list from the system's renderer and
 * compare its mesh with the particles, often without a step in between, so the expected corners,
 * indices and bounds can be worked out by hand.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A system that emits only when told to, with a fixed seed, in a world stepped by hand.
class Particles : public ::testing::Test {
protected:
    // With no rate, no looping and 1 s to live, the particle count changes only through what a
    // test asks for and through ageing. A parent makes the new system a child that Play and Stop
    // can reach.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->m_UseAutoRandomSeed = false;
        ps->m_RateOverTime = 0.0f;
        ps->m_StartLifetime = MinMax(1.0f);
        ps->m_Looping = false;
        return ps;
    }
    void Step(int frames, float dt = 0.1f) { m_world.RunFrames(frames, dt); }
    World m_world;
};

// The rate's running total is 2.5, 5, then 7.5, and only whole particles come out: 2, 3, then 2. A
// particle with 0.3 s to live goes in the third step after its birth, at 0.375 s.
TEST_F(Particles, RateAndBurstsEmitTheRightCountsAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make("fx");
    ps->m_RateOverTime = 20.0f;  // 2.5 per frame of 0.125 s: fractions carry over
    ps->m_Duration = 1.0f;
    ps->m_Bursts = {ParticleBurst{0.3f, 7, 1, 0.0f}};
    ps->m_StartLifetime = MinMax(0.3f);
    ps->Play();
    // An eighth of a second is exact in binary, so eight steps add up to exactly the duration of
    // 1.0.
    const float dt = 0.125f;
    Step(1, dt);
    EXPECT_EQ(ps->particleCount(), 2);
    Step(1, dt);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(1, dt);  // t = 0.375: the burst at 0.3 fires
    EXPECT_EQ(ps->particleCount(), 5 + 2 + 7);
    Step(1, dt);  // the first frame's two have aged 0.375 s: gone
    EXPECT_EQ(ps->particleCount(), 14 - 2 + 3);
    for (const Particle& p : ps->particles()) EXPECT_GT(p.remainingLifetime, 0.0f);
    Step(4, dt);  // t = 1.0: a non-looping system stops emitting, its particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Particles born in the eighth frame need these three steps to outlive their 0.3 s, and the
    // system counts as playing until they are gone.
    Step(3, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// The system loops, so its end comes from Stop, which lets living particles finish. They are 0.5 s
// old at that point, 0.9 s after four more steps and gone after the fifth. Only then may the event
// and the component callback fire, once each.
TEST_F(Particles, StoppedFiresOnceWhenTheLastParticleDies) {
    ParticleSystem* ps = Make("fx");
    ps->m_StopAction = ParticleSystemStopAction::Callback;
    int stopped = 0;
    ps->stopped.AddFunction([&stopped] { ++stopped; });
    struct Listener : Component {
        int calls = 0;
        void OnParticleSystemStopped() override { ++calls; }
    };
    auto* listener = ps->gameObject()->AddComponent<Listener>();
    ps->m_Looping = true;
    ps->Play();
    ps->Emit(3);
    Step(5);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop();
    Step(4);  // 0.9 s old
    EXPECT_EQ(stopped, 0);
    Step(1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(listener->calls, 1);
    Step(3);
    EXPECT_EQ(stopped, 1);
}

// The set of systems changes while it is being advanced: a pass still holding a plain pointer to
// the second system would use a destroyed object.
TEST_F(Particles, AStopCallbackMayDestroyASystemAdvancedLaterInTheSameFrame) {
    ParticleSystem* first = Make("first");
    ParticleSystem* second = Make("second");
    first->m_StopAction = ParticleSystemStopAction::Callback;
    struct Destroyer : Component {
        GameObject* victim = nullptr;
        void OnParticleSystemStopped() override {
            DestroyImmediate(victim);
            victim = nullptr;
        }
    };
    first->gameObject()->AddComponent<Destroyer>()->victim = second->gameObject();
    first->Play();
    first->Emit(1);
    first->Stop();  // it ends when its particle dies
    second->Play();
    second->Emit(1);
    // Eleven steps are 1.1 s, just past the 1 s lifetime. The second object is then looked up by
    // name, because the pointers to it are dead.
    Step(11);  // the first one stops and takes the second with it, in the frame both advance
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    Step(1);
}

// The flag of Play and Stop carries the call to child systems. StopEmitting leaves the child's
// four particles alone, StopEmittingAndClear drops them at once without waiting for a step, and
// Play(false) starts the parent alone.
TEST_F(Particles, StopWithChildrenEmittingOnlyOrClearing) {
    ParticleSystem* parent = Make("parent");
    ParticleSystem* child = Make("child", parent->transform());
    parent->m_Looping = child->m_Looping = true;
    parent->Play(true);
    EXPECT_TRUE(child->isPlaying());
    parent->Emit(2);
    child->Emit(4);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(child->isEmitting());
    EXPECT_EQ(child->particleCount(), 4);
    parent->Play(true);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_EQ(parent->particleCount(), 0);
    Step(1);
    EXPECT_TRUE(child->isStopped());
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, EmitParamsAndSetParticles) {
    ParticleSystem* ps = Make("fx");
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    ps->transform()->SetPosition(Vector3(10, 0, 0));
    ParticleSystem::EmitParams params;
    params.SetPosition(Vector3(1, 2, 3));
    params.SetVelocity(Vector3(0, 1, 0));
    params.SetStartColor(Color::red);
    params.SetStartLifetime(2.0f);
    ps->Emit(params, 2);
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 3);
    // Smaller than the three living particles: GetParticles fills what fits and returns that
    // number.
    std::vector<Particle> buffer(2);
    EXPECT_EQ(ps->GetParticles(buffer), 2);
    EXPECT_EQ(buffer[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(buffer[1].startColor, Color::red);
    EXPECT_EQ(buffer[1].remainingLifetime, 2.0f);
    // The default shape (a cone on the object) puts the plain one near the object.
    EXPECT_NEAR(ps->particles()[2].position.x, 10.0f, 1.0001f);

    Step(1);
    ps->GetParticles(buffer);
    EXPECT_EQ(buffer[0].position, Vector3(1, 2.1f, 3));
    // SetParticles replaces the whole list, so the third particle goes. The expired one still
    // counts until the next step removes it; the other has about 1.9 s left and stays.
    buffer[0].remainingLifetime = 0.0f;
    ps->SetParticles(buffer, 2);
    EXPECT_EQ(ps->particleCount(), 2);
    Step(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

// The renderer refills one mesh every frame from reused storage: each frame's quads must match
// that frame's particles whether the count grows, shrinks or stays.
// The renderer remembers which system it draws: it must follow when that system goes and
// another takes its place on the object.
TEST_F(Particles, RendererFollowsTheSystemOnItsObject) {
    ParticleSystem* ps = Make("fx");
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    // Nothing here adds the renderer: it comes with the particle system, and stays on the object
    // when the system alone is destroyed.
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    const std::vector<Renderer*> renderers{renderer};
    auto drawnVertices = [&] {
        DrawList list;
        list.Build(CameraContext{}, renderers);
        return list.items().empty() ? 0 : list.items()[0].call.mesh->vertexCount();
    };
    ps->SetParticles(std::vector<Particle>(2), 2);
    EXPECT_EQ(drawnVertices(), 8);
    // From here ps is dead, so the object is reached through the renderer. At 4 corners per
    // particle, the next system's 3 particles must give 12 vertices.
    DestroyImmediate(ps);
    EXPECT_EQ(drawnVertices(), 0);
    auto* next = renderer->gameObject()->AddComponent<ParticleSystem>();
    next->SetParticles(std::vector<Particle>(3), 3);
    EXPECT_EQ(drawnVertices(), 12);
}

// The counts shrink, grow and repeat so that leftovers from a larger frame show up. Quads of side
// 2 stand 10 apart, so each corner can be tied to its particle.
TEST_F(Particles, RendererQuadsFollowTheCountFromFrameToFrame) {
    ParticleSystem* ps = Make("fx");
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    const std::vector<Renderer*> renderers{renderer};
    const Mesh* first = nullptr;
    for (const int count : {3, 1, 4, 4, 2, 6, 5}) {
        std::vector<Particle> particles(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            particles[i].position = Vector3(static_cast<float>(i * 10), 0, 0);
            particles[i].startSize = 2.0f;
            particles[i].startLifetime = particles[i].remainingLifetime = 5.0f;
            particles[i].startColor = Color::white;
            // A quarter turn maps the square onto itself, so corner distances and bounds stay the
            // same and only the corner order shifts.
            particles[i].rotation = i == 1 ? 90.0f : 0.0f;
        }
        ps->SetParticles(particles, count);
        ASSERT_EQ(ps->particleCount(), count);
        DrawList list;
        list.Build(CameraContext{}, renderers);
        ASSERT_EQ(list.items().size(), 1u);
        const Mesh* mesh = list.items()[0].call.mesh;
        if (!first) first = mesh;
        EXPECT_EQ(mesh, first);
        ASSERT_EQ(mesh->vertexCount(), count * 4) << count;
        ASSERT_EQ(mesh->indices().size(), static_cast<std::size_t>(count * 6));
        ASSERT_EQ(mesh->colors().size(), static_cast<std::size_t>(count * 4));
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i * 10);
            // Quarter-turned or not, a square quad of side 2 has its corners at +-1.
            for (int k = 0; k < 4; ++k) {
                const Vector3 corner = mesh->vertices()[i * 4 + k];
                EXPECT_NEAR(std::abs(corner.x - x), 1.0f, 1e-5f) << count << " " << i;
                EXPECT_NEAR(std::abs(corner.y), 1.0f, 1e-5f) << count << " " << i;
            }
            // Every quad's uvs and indices, whichever frame's storage they were refilled from.
            const auto base = static_cast<std::uint32_t>(i * 4);
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            for (int k = 0; k < 6; ++k) EXPECT_EQ(mesh->indices()[i * 6 + k], quad[k]) << count << " " << i;
            const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh->uv()[i * 4 + k], uvs[k]) << count << " " << i;
        }
        // The bounds gathered in the fill are the mesh's own pass over its vertices.
        const std::unique_ptr<Mesh> copy = mesh->Clone();
        copy->RecalculateBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(copy->bounds().center[axis], mesh->bounds().center[axis]) << count;
            EXPECT_EQ(copy->bounds().extents[axis], mesh->bounds().extents[axis]) << count;
        }
        EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -1, 0)) << count;
        // The last particle stands at (count - 1) * 10, so 3 particles put the right edge at 20 +
        // 1 = 21.
        EXPECT_EQ(mesh->bounds().max(), Vector3(static_cast<float>((count - 1) * 10) + 1, 1, 0)) << count;
        // Unrotated: the first corner is bottom left.
        EXPECT_EQ(mesh->vertices()[0], Vector3(-1, -1, 0));
    }
}

// Turned quads over a stream of particles that are born and die each frame (several at once,
// out of order when lifetimes differ): every corner is the one computed from the particle itself.
TEST_F(Particles, TurnedQuadsMatchTheirParticlesWhileTheyComeAndGo) {
    // The rate brings 200 * 0.05 = 10 new particles a frame and the burst adds 30. With lifetimes
    // from 0.05 to 1 s, the particle found at a given index can change from frame to frame.
    ParticleSystem* ps = Make("fx");
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    ps->m_UseAutoRandomSeed = false;
    ps->m_RandomSeed = 5;
    ps->m_StartRotation = MinMax(-180.0f, 180.0f);
    ps->m_StartLifetime = MinMax(0.05f, 1.0f);
    ps->m_RateOverTime = 200.0f;
    ps->m_Bursts = {ParticleBurst{0.5f, 30, 0, 0.7f}};
    ps->Play();
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    const std::vector<Renderer*> renderers{renderer};
    CameraContext camera;
    // Unit length and at right angles to up, but off the world axes, so a quad built along world x
    // would fail.
    camera.right = Vector3(0.6f, 0.0f, 0.8f);
    camera.up = Vector3::up;
    for (int frame = 0; frame < 40; ++frame) {
        Step(1, 0.05f);
        if (frame == 20) {
            // Particles replaced from outside keep their places but may change their turns.
            std::vector<Particle> copy(ps->particles());
            // Turned and unturned particles now sit side by side: a sine and cosine remembered for
            // an index must not be used once its rotation differs.
            for (std::size_t i = 0; i < copy.size(); i += 3) copy[i].rotation += 10.0f;
            ps->SetParticles(copy, static_cast<int>(copy.size()));
        }
        DrawList list;
        list.Build(camera, renderers);
        const std::vector<Particle>& particles = ps->particles();
        if (particles.empty()) continue;
        ASSERT_EQ(list.items().size(), 1u);
        const std::vector<Vector3>& vertices = list.items()[0].call.mesh->vertices();
        ASSERT_EQ(vertices.size(), particles.size() * 4);
        for (std::size_t i = 0; i < particles.size(); ++i) {
            const Particle& p = particles[i];
            const float half = ps->CurrentSize(p) * 0.5f;
            const float a = p.rotation * Mathf::Deg2Rad;
            const float cosA = a == 0.0f ? 1.0f : Mathf::Cos(a), sinA = a == 0.0f ? 0.0f : Mathf::Sin(a);
            // Turns the camera's axes by the angle. At 90 degrees r is about up * half and u about
            // -right * half, so corner 0 moves from bottom left to bottom right.
            const Vector3 r = (camera.right * cosA + camera.up * sinA) * half;
            const Vector3 u = (camera.up * cosA - camera.right * sinA) * half;
            ASSERT_EQ(vertices[i * 4], p.position - r - u) << "frame " << frame << " particle " << i;
            ASSERT_EQ(vertices[i * 4 + 2], p.position + r + u) << "frame " << frame << " particle " << i;
        }
    }
}

// Mesh mode draws a copy of the renderer's mesh per particle, scaled by its size and tinted by
// its colour; without a mesh, and again after switching back, the particles are quads.
TEST_F(Particles, MeshModeDrawsTheMeshForEachParticle) {
    ParticleSystem* ps = Make("fx");
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    const std::vector<Renderer*> renderers{renderer};
    Mesh shard("Shard");
    shard.SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 2)});
    shard.SetUVs(0, {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)});
    shard.SetTriangles(std::vector<int>{0, 2, 1});
    std::vector<Particle> particles(2);
    for (int i = 0; i < 2; ++i) {
        particles[i].position = Vector3(static_cast<float>(i * 10), 1, 0);
        particles[i].startSize = 0.5f;
        particles[i].startLifetime = particles[i].remainingLifetime = 5.0f;
        particles[i].startColor = i == 0 ? Color::red : Color::green;
    }
    ps->SetParticles(particles, 2);
    auto draw = [&]() -> const Mesh* {
        DrawList list;
        list.Build(CameraContext{}, renderers);
        return list.items().size() == 1 ? list.items()[0].call.mesh : nullptr;
    };

    renderer->SetRenderMode(ParticleSystemRenderMode::Mesh);
    const Mesh* noMesh = draw();
    ASSERT_NE(noMesh, nullptr);
    EXPECT_EQ(noMesh->vertexCount(), 8);  // quads while no mesh is given

    renderer->SetMesh(&shard);
    // Repeated frames must give the same copies. The second copy's indices are shifted by the
    // shard's 3 vertices, from 0, 2, 1 to 3, 5, 4. Vertex 4 is the shard's (1, 0, 0) halved and
    // moved by (10, 1, 0), which gives (10.5, 1, 0).
    for (int frame = 0; frame < 3; ++frame) {
        const Mesh* drawn = draw();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->vertexCount(), 6);
        EXPECT_EQ(drawn->indices(), (std::vector<std::uint32_t>{0, 2, 1, 3, 5, 4}));
        EXPECT_EQ(drawn->vertices()[4], Vector3(10.5f, 1, 0));
        EXPECT_EQ(drawn->vertices()[5], Vector3(10, 1, 1));
        EXPECT_EQ(drawn->uv()[5], Vector2(0, 1));
        EXPECT_EQ(drawn->colors()[0], Color::red);
        EXPECT_EQ(drawn->colors()[3], Color::green);
        EXPECT_EQ(drawn->bounds().min(), Vector3(0, 1, 0));
        EXPECT_EQ(drawn->bounds().max(), Vector3(10.5f, 1, 1));
    }

    // The mesh stays set, so the mode alone decides. The shard's indices start 0, 2, 1 and its
    // third uv is (0, 1), so anything left over from mesh mode shows here.
    renderer->SetRenderMode(ParticleSystemRenderMode::Billboard);
    for (int frame = 0; frame < 3; ++frame) {
        const Mesh* drawn = draw();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->vertexCount(), 8);
        const std::uint32_t quads[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        for (int k = 0; k < 12; ++k) EXPECT_EQ(drawn->indices()[k], quads[k]) << frame;
        EXPECT_EQ(drawn->uv()[2], Vector2(1, 1)) << frame;
    }
}

// With the shape off and no speed, a particle starts at the origin of its space. Moving the object
// leaves the stored local position alone, while a particle emitted after the switch to world space
// stores the object's position.
TEST_F(Particles, LocalSpaceParticlesMoveWithTheirObject) {
    ParticleSystem* ps = Make("fx");
    ps->m_ShapeEnabled = false;
    ps->m_StartSpeed = MinMax(0.0f);
    ps->Emit(1);
    ps->transform()->SetPosition(Vector3(0, 5, 0));
    EXPECT_EQ(ps->particles()[0].position, Vector3::zero);  // kept relative to the object
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[1].position, Vector3(0, 5, 0));
}

// The limits start the wrong way round, lo at 1 and hi at 0, so the last check also fails if
// nothing was emitted or if all the reds are equal.
TEST_F(Particles, TwoKeyGradientColoursLieBetweenTheKeys) {
    ParticleSystem* ps = Make("fx");
    ps->m_StartColor = MinMaxColor::TwoKeyGradient(Color(0.2f, 0.0f, 0.0f, 1.0f), Color(0.8f, 0.0f, 0.0f, 1.0f));
    ps->Emit(50);
    float lo = 1.0f, hi = 0.0f;
    for (const Particle& p : ps->particles()) {
        lo = Mathf::Min(lo, p.startColor.r);
        hi = Mathf::Max(hi, p.startColor.r);
    }
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.8f);
    EXPECT_LT(lo, hi);
}

}  // namespace
}  // namespace engine
