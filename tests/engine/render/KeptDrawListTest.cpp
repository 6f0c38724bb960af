// Cameras keep their draws from frame to frame and cull by bounds: whatever changes between
// frames, each camera draws what a list built from scratch over every renderer holds, less what
// is out of its view (tests/engine/render/CullingCheck.h tells in and out apart on its own).
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/engine/render/CullingCheck.h"

namespace engine {
namespace {

// Sets up a world whose cameras draw to a NullDevice, and reads back from it which renderer each
// draw came from. Tests change the world, call Frame and then compare DrawnBy with what the camera
// should see.
class KeptDrawLists : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<NullDevice>();
        // The raw pointer is taken before the move. Graphics owns the device, so m_device is valid
        // only until TearDown.
        m_device = device.get();
        Graphics::SetDevice(std::move(device));
    }
    // TearDown runs before the fixture's members are destroyed, so m_world and the materials are
    // destroyed after the device has been taken away.
    void TearDown() override { Graphics::SetDevice(nullptr); }

    // The parent is given at creation and the position is set afterwards, through SetPosition and
    // not SetLocalPosition. Shapes of one type share a mesh, so a test that changes geometry must
    // do it on a renderer's own mesh.
    MeshRenderer* MakeShape(const std::string& name, PrimitiveType type, Vector3 position, Material* material,
                            int layer = 0, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(type));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // The position comes first because the direction to lookAt depends on it.
    Camera* MakeCamera(const char* name, Vector3 position, Vector3 lookAt, float depth = 0.0f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->SetDepth(depth);
        return cam;
    }
    // The device's last frame holds the draws of all cameras, so they are filtered by camera. The
    // ids keep the order of drawing, and a renderer drawn twice appears twice, which lets callers
    // catch doubled draws.
    std::vector<int> DrawnBy(const Camera& camera) const {
        std::vector<int> ids;
        for (const auto& d : m_device->lastFrame())
            if (d.cameraId == camera.GetInstanceID()) ids.push_back(d.sourceId);
        return ids;
    }
    // Runs one step of 0.02 seconds and closes the frame, so that lastFrame() can be read. Changes
    // made before the call are what this frame has to show.
    void Frame() {
        m_world.RunFrames(1, 0.02f);
        Graphics::EndFrame();
    }

    World m_world;
    NullDevice* m_device = nullptr;
    // The materials are built with the fixture, before SetUp installs the device.
    Material m_opaque{Shader::Find("Lit")};
    Material m_other{Shader::Find("Unlit/Color")};
    Material m_transparent{Shader::Find("Unlit/Transparent")};
};

// A runner's camera going down a track and a map camera over part of it, while renderers move
// (themselves and through their parents), come and go, change layer, material, mesh, property
// block, sorting and mesh geometry, and materials change queue.
TEST_F(KeptDrawLists, MatchTheUnculledListWhileRenderersChange) {
    Camera* runner = MakeCamera("runner", Vector3(0, 6, -12), Vector3(0, 0, 0));
    // Shapes use layers 0 to 5. The runner leaves out layer 5 and the map takes only 3 and 5, so a
    // change of layer can move a renderer from one camera's list to the other's, into both or, for
    // the map, out of view altogether.
    runner->SetCullingMask(~(1 << 5));
    Camera* map = MakeCamera("map", Vector3(0, 30, 40), Vector3(0, 0, 40), -1.0f);
    map->SetOrthographic(true);
    map->SetOrthographicSize(20.0f);
    map->SetCullingMask((1 << 3) | (1 << 5));
    std::vector<Transform*> parents;
    for (int i = 0; i < 4; ++i) parents.push_back(GameObject::Create("parent " + std::to_string(i))->transform());
    std::vector<MeshRenderer*> renderers;
    // The fixed seed lets a failing frame be reached again by running the test again.
    std::mt19937 random(23);
    // Gives x from -15 to 15, y from 0 to 4 and z from -20 to 119, which surrounds the stretch the
    // runner travels.
    const auto somewhere = [&] {
        return Vector3(static_cast<float>(random() % 31) - 15.0f, static_cast<float>(random() % 5),
                       static_cast<float>(random() % 140) - 20.0f);
    };
    Material* materials[] = {&m_opaque, &m_other, &m_transparent};
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule};
    // Every fifth shape gets a parent, 16 of the 80, shared out over the four parents: shape 5
    // goes to parent 1 and shape 20 back to parent 0.
    for (int i = 0; i < 80; ++i)
        renderers.push_back(MakeShape("shape " + std::to_string(i), types[i % 3], somewhere(), materials[i % 3], i % 6,
                                      i % 5 == 0 ? parents[static_cast<std::size_t>(i / 5 % 4)] : nullptr));
    int made = 80;
    for (int frame = 0; frame < 150; ++frame) {
        // Four changes land before each rendering, so one renderer may be hit more than once in a
        // frame and the kept list has to cope with the combination.
        for (int change = 0; change < 4; ++change) {
            MeshRenderer* r = renderers[random() % renderers.size()];
            GameObject* go = r->gameObject();
            switch (random() % 12) {
                case 0:
                    // Now and then far down the track, past what the index spans.
                    r->transform()->SetPosition(random() % 8 ? somewhere() : Vector3(0, 0, 40000));
                    break;
                // A parent's move reaches its children without any call on their renderers. The
                // factor keeps the offset small, as it adds to the children's own.
                case 1: parents[random() % 4]->SetPosition(somewhere() * 0.3f); break;
                // Enabling the component and activating its object are separate switches, and this
                // case and the next flip them independently. A renderer can therefore be off for
                // either reason or both.
                case 2: r->SetEnabled(!r->enabled()); break;
                case 3: go->SetActive(!go->activeSelf()); break;
                case 4: go->SetLayer(static_cast<int>(random() % 6)); break;
                case 5: r->SetSharedMaterial(materials[random() % 3]); break;
                case 6:
                    // Now and then no mesh at all: nothing to draw until it has one again.
                    r->GetComponent<MeshFilter>()->SetSharedMesh(
                        random() % 6 ? PrimitiveMeshes::Shared(types[random() % 3]) : nullptr);
                    break;
                case 7: {
                    MaterialPropertyBlock block;
                    // Half the time the block stays empty, so setting it also covers the loss of
                    // an earlier colour.
                    if (random() % 2) block.SetColor("_Color", Color::red);
                    r->SetPropertyBlock(block);
                    break;
                }
                case 8: r->SetSortingOrder(static_cast<int>(random() % 3) - 1); break;
                case 9: {
                    // The renderer's own mesh grows: its bounds must follow.
                    Mesh* own = r->GetComponent<MeshFilter>()->mesh();
                    // The mesh is null when case 6 took it away, and then there is nothing to
                    // grow.
                    if (!own) break;
                    std::vector<Vector3> vertices = own->vertices();
                    // The growth adds up: a mesh picked twice is 9 times its first size.
                    for (Vector3& v : vertices) v = v * 3.0f;
                    own->SetVertices(vertices);
                    // The bounds are worked out from the vertices, so this has to follow
                    // SetVertices.
                    own->RecalculateBounds();
                    break;
                }
                // The material is shared, so one call affects all the renderers that use it
                // although none of them is touched.
                case 10: m_other.SetRenderQueue(random() % 2 ? 3100 : -1); break;
                case 11: {
                    // One goes for good and another takes its slot.
                    auto it = std::find(renderers.begin(), renderers.end(), r);
                    DestroyImmediate(go);
                    *it = MakeShape("shape " + std::to_string(made++), types[random() % 3], somewhere(),
                                    materials[random() % 3], static_cast<int>(random() % 6));
                    break;
                }
            }
        }
        // The runner moves 0.8 a frame, from z = -12 to 107.2 at frame 149, while its yaw sweeps
        // from -20 to 19 degrees and jumps back every 40 frames. Renderers thus enter and leave
        // its view even when nothing happens to them.
        runner->transform()->SetPosition(Vector3(0, 6, -12 + static_cast<float>(frame) * 0.8f));
        runner->transform()->SetEulerAngles(Vector3(25, static_cast<float>(frame % 40) - 20.0f, 0));
        Frame();
        testing::ExpectCulledFrom(*runner, DrawnBy(*runner), "runner, frame " + std::to_string(frame));
        testing::ExpectCulledFrom(*map, DrawnBy(*map), "map, frame " + std::to_string(frame));
        // Stops at the first bad frame, since a list that has gone wrong would likely fail again
        // in the frames after it.
        if (HasFailure()) return;
    }
}

// One camera set-up for the sweep. gtest finds PrintTo through the type's namespace and prints the
// label in place of the raw bytes.
struct SweepCase {
    const char* label;
    bool orthographic;
    float fieldOfView;
    float aspect;
    bool projectionOverride;
    friend void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.label; }
};

// Takes the world and helpers from the fixture and the camera set-up from the parameter, so the
// test body runs once for each SweepCase.
class CullingSweep : public KeptDrawLists, public ::testing::WithParamInterface<SweepCase> {};

// A camera turned all the way round at several places in a field of boxes of every size, turn
// and scale (mirrored ones too), one inside the camera's reach, one large ground plane and one
// beyond the far plane: nothing in view is ever culled, and culling does cull.
TEST_P(CullingSweep, NeverDropsARendererInView) {
    const SweepCase& c = GetParam();
    Camera* camera = MakeCamera("camera", Vector3::zero, Vector3::forward);
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(6.0f);
    camera->SetFieldOfView(c.fieldOfView);
    camera->SetAspect(c.aspect);
    camera->SetFarClipPlane(200.0f);
    // The matrix overrules the field of view, aspect and far plane set above: it ends at 80 and
    // not at 200. Culling therefore has to follow the projection in use and not the camera's
    // separate settings.
    if (c.projectionOverride) camera->SetProjectionMatrix(Matrix4x4::Perspective(40.0f, 2.0f, 1.0f, 80.0f));
    std::mt19937 random(5);
    // Picks one of 10000 even steps from lo up to, but not including, hi.
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    for (int i = 0; i < 120; ++i) {
        MeshRenderer* r = MakeShape("box " + std::to_string(i), i % 2 ? PrimitiveType::Cube : PrimitiveType::Cylinder,
                                    Vector3(uniform(-60, 60), uniform(-10, 10), uniform(-60, 60)), &m_opaque);
        r->transform()->SetEulerAngles(Vector3(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
        const float s = uniform(0.05f, 6.0f);
        // Every seventh box is mirrored by a negative x scale. Height varies on its own, so the
        // boxes are stretched as well as turned.
        r->transform()->SetLocalScale(Vector3(i % 7 == 0 ? -s : s, s * uniform(0.2f, 2.0f), s));
    }
    MakeShape("ground", PrimitiveType::Plane, Vector3(0, -2, 0), &m_opaque)
        ->transform()
        ->SetLocalScale(Vector3(40, 1, 40));
    // The camera's places reach z = 40 at most, so this cube stays at least 460 away, past both
    // far planes in use. It gives the final count something to cull.
    MakeShape("beyond", PrimitiveType::Cube, Vector3(0, 0, 500), &m_opaque);
    std::size_t culled = 0;
    // Four places, four pitches (-60, -20, 20 and 60) and twelve yaws make 192 views for each
    // camera set-up.
    const Vector3 places[] = {Vector3::zero, Vector3(30, 3, -20), Vector3(-45, -5, 40), Vector3(0, 40, 0)};
    for (const Vector3 place : places)
        for (int pitch = -60; pitch <= 60; pitch += 40)
            for (int yaw = 0; yaw < 360; yaw += 30) {
                camera->transform()->SetPosition(place);
                camera->transform()->SetEulerAngles(Vector3(static_cast<float>(pitch), static_cast<float>(yaw), 0));
                Frame();
                const std::vector<int> drawn = DrawnBy(*camera);
                // What is drawn should be a part of the unculled list, so the difference in size
                // is the number of renderers culled in this view.
                culled += testing::UnculledIds(*camera).size() - drawn.size();
                testing::ExpectCulledFrom(
                    *camera, drawn,
                    std::string(c.label) + " at pitch " + std::to_string(pitch) + " yaw " + std::to_string(yaw));
                if (HasFailure()) return;
            }
    // Without this check a camera that culled nothing would pass, because the sweep mainly guards
    // against dropping too much.
    EXPECT_GT(culled, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CullingSweep,
                         ::testing::Values(SweepCase{"perspective", false, 60.0f, 0.5625f, false},
                                           SweepCase{"wide", false, 110.0f, 2.0f, false},
                                           SweepCase{"narrow", false, 10.0f, 1.0f, false},
                                           SweepCase{"orthographic", true, 60.0f, 0.5625f, false},
                                           SweepCase{"projection override", false, 60.0f, 1.0f, true}));

// A particle system out of view is not drawn; back in view it is. One without particles is passed
// over until it emits again.
TEST_F(KeptDrawLists, ParticleSystemsOutOfViewAreSkipped) {
    Camera* camera = MakeCamera("camera", Vector3(0, 0, -10), Vector3::zero);
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // Particles in world space are placed by their own positions, so the test can move them in and
    // out of view without touching the object. With no emission and no looping, only the particles
    // it sets exist.
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    ps->m_RateOverTime = 0.0f;
    ps->m_Looping = false;
    std::vector<Particle> particles(3);
    for (int i = 0; i < 3; ++i) {
        particles[i].position = Vector3(static_cast<float>(i), 0, 0);
        particles[i].startLifetime = particles[i].remainingLifetime = 100.0f;
    }
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    // Compares the whole list, so the system must be the only thing drawn and must appear exactly
    // once, however many particles it has.
    const auto drawn = [&] { return DrawnBy(*camera) == std::vector<int>{renderer->GetInstanceID()}; };
    ps->SetParticles(particles);
    Frame();
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(renderer->isVisible());
    // Behind the camera.
    for (Particle& p : particles) p.position.z = -30.0f;
    ps->SetParticles(particles);
    Frame();
    EXPECT_TRUE(DrawnBy(*camera).empty());
    EXPECT_FALSE(renderer->isVisible());
    // The camera turns round to them.
    camera->transform()->LookAt(Vector3(0, 0, -30));
    Frame();
    EXPECT_TRUE(drawn());
    // Their lives end: nothing is drawn until the system emits again, and then it is.
    for (Particle& p : particles) p.remainingLifetime = 0.01f;
    ps->SetParticles(particles);
    Frame();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(DrawnBy(*camera).empty());
    // With no shape and no speed, the new particles appear at the system's position and stay
    // there. The system is moved to where the camera now looks before Emit is called, since the
    // particles are placed as they are emitted.
    ps->m_ShapeEnabled = false;
    ps->m_StartSpeed = MinMax(0.0f);
    ps->transform()->SetPosition(Vector3(0, 0, -30));
    ps->Emit(2);
    Frame();
    EXPECT_TRUE(drawn());
}

// A device that only counts draws is handed the same draws, in the same order and at the same
// sort depths, and sees the same particle systems, as one that records them, whether a system is
// in full view, wholly out of it or on its edge, in world or local space, with turned and growing
// quads, huge ones and values that are not finite.
TEST_F(KeptDrawLists, ParticlesDrawAlikeOnADeviceThatOnlyCounts) {
    Camera* camera = MakeCamera("camera", Vector3(0, 1, 0), Vector3(0, 1, 10));
    camera->SetFarClipPlane(60.0f);
    std::mt19937 random(11);
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    std::vector<ParticleSystemRenderer*> renderers;
    // Builds a system with a given number of random particles and notes its renderer for the
    // visibility check. Remaining lives start at 1 second and the 48 steps below take 0.96, so
    // none runs out during the comparison.
    const auto system = [&](const char* name, ParticleSystemSimulationSpace space, Transform* parent, int count,
                            float spread, float size) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->m_SimulationSpace = space;
        ps->m_RateOverTime = 0.0f;
        ps->m_Looping = false;
        std::vector<Particle> particles(static_cast<std::size_t>(count));
        for (Particle& p : particles) {
            p.position = Vector3(uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread));
            p.rotation = random() % 3 ? uniform(-180, 180) : 0.0f;
            p.startSize = uniform(0.1f, size);
            p.startLifetime = 100.0f;
            p.remainingLifetime = uniform(1.0f, 100.0f);
        }
        ps->SetParticles(particles);
        renderers.push_back(ps->GetComponent<ParticleSystemRenderer>());
        return ps;
    };
    system("world", ParticleSystemSimulationSpace::World, nullptr, 60, 12.0f, 1.5f)
        ->transform()
        ->SetPosition(Vector3(3, 0, 20));
    // The turn and the uneven scale reach the local system's particles through the parent, so
    // their box cannot be had by shifting alone.
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition(Vector3(-6, 2, 14));
    parent->SetEulerAngles(Vector3(10, 35, -20));
    parent->SetLocalScale(Vector3(1.5f, 0.7f, 2.0f));
    ParticleSystem* local = system("local", ParticleSystemSimulationSpace::Local, parent, 40, 3.0f, 2.0f);
    // Particles grow as they age, so their extent has to be taken from the current size and not
    // from the starting size.
    local->m_SizeOverLifetimeEnabled = true;
    local->m_SizeAtEnd = 3.0f;
    system("huge", ParticleSystemSimulationSpace::World, nullptr, 2, 1.0f, 40.0f)
        ->transform()
        ->SetPosition(Vector3(0, 0, -25));
    ParticleSystem* odd = system("odd", ParticleSystemSimulationSpace::World, nullptr, 4, 2.0f, 1.0f);
    std::vector<Particle> oddOnes;
    // The particles are copied out, altered and set again. One gets a position that is not a
    // number and one an infinite size, while the other two stay ordinary, so the odd values have
    // to be handled next to normal ones.
    odd->GetParticles(oddOnes, odd->particleCount());
    oddOnes[1].position.x = std::numeric_limits<float>::quiet_NaN();
    oddOnes[2].startSize = std::numeric_limits<float>::infinity();
    for (Particle& p : oddOnes) p.position.z += 30.0f;
    odd->SetParticles(oddOnes);

    // What one rendering produced, in a form that can be compared whole. Depths are kept as bits
    // because a NaN does not equal itself as a float, so two identical lists would seem to differ;
    // bits also tell 0 from -0.
    struct Seen {
        std::vector<std::pair<int, std::uint32_t>> draws;  // renderer, sort depth's bits
        std::vector<bool> visible;
        std::uint64_t count = 0;
    };
    // Renders the cameras without stepping the world, so two calls in a row see the same
    // particles. The device's draw count is a running total, so the count from before is taken
    // off.
    const auto render = [&](bool recording) {
        m_device->SetRecording(recording);
        const std::uint64_t before = m_device->drawCallCount();
        RenderWorld::Current().RenderCameras();
        Seen seen;
        seen.count = m_device->drawCallCount() - before;
        for (const DrawItem& item : RenderWorld::Current().lastDrawList().items())
            seen.draws.emplace_back(item.call.sourceId, std::bit_cast<std::uint32_t>(item.depth));
        // isVisible tells of the latest rendering, so it is read here, before the other mode
        // renders.
        for (const ParticleSystemRenderer* r : renderers) seen.visible.push_back(r->isVisible());
        return seen;
    };
    std::size_t drawn = 0, hidden = 0;
    for (int step = 0; step < 48; ++step) {
        // Pitch goes through -20, 0 and 20 while yaw advances 7.5 degrees a step, which makes a
        // full turn over the 48 steps.
        camera->transform()->SetEulerAngles(
            Vector3(static_cast<float>(step % 3) * 20.0f - 20.0f, static_cast<float>(step) * 7.5f, 0));
        if (step % 4 == 0) parent->Rotate(Vector3(0, 13, 0));
        Frame();  // the particles age and move on
        const Seen counted = render(false);
        const Seen recorded = render(true);
        const std::string where = "step " + std::to_string(step);
        EXPECT_EQ(counted.draws, recorded.draws) << where;
        EXPECT_EQ(counted.visible, recorded.visible) << where;
        EXPECT_EQ(counted.count, recorded.count) << where;
        // Counts both outcomes over all steps. The checks at the end need each to have occurred,
        // or the two modes would have been compared on one kind of view only.
        for (const bool v : recorded.visible) (v ? drawn : hidden) += 1;
        if (HasFailure()) return;
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_GT(hidden, 0u);
}

// Sprites and lines out of view are not drawn, and none whose geometry is in view is dropped:
// what each draws is judged by the box around its own vertices.
TEST_F(KeptDrawLists, SpritesAndLinesAreCulledByWhatTheyDraw) {
    Camera* camera = MakeCamera("camera", Vector3::zero, Vector3::forward);
    camera->SetFarClipPlane(80.0f);
    Texture2D texture(8, 8);
    // The pivot is off centre, so the sprite's box is lopsided about its transform and a guess
    // made from the position alone would be wrong.
    const std::unique_ptr<Sprite> sprite = Sprite::Create(&texture, Rect(0, 0, 8, 8), Vector2(0.2f, 0.7f), 2.0f);
    std::mt19937 random(3);
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    const auto somewhere = [&] { return Vector3(uniform(-40, 40), uniform(-8, 8), uniform(-40, 40)); };
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < 40; ++i) {
        auto* s = GameObject::Create("sprite " + std::to_string(i))->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite.get());
        s->transform()->SetPosition(somewhere());
        s->transform()->SetEulerAngles(Vector3(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
        // The y scale runs from -3 to 3, so some sprites are mirrored and some may be almost flat.
        s->transform()->SetLocalScale(Vector3(uniform(0.2f, 4.0f), uniform(-3.0f, 3.0f), 1.0f));
        sprites.push_back(s);
        auto* l = GameObject::Create("line " + std::to_string(i))->AddComponent<LineRenderer>();
        l->SetSharedMaterial(&m_transparent);
        // Half the lines take their points as world positions and half have them moved and turned
        // by the transform, so both ways of finding a line's box are covered.
        l->SetUseWorldSpace(i % 2 == 0);
        l->transform()->SetPosition(somewhere());
        l->transform()->SetEulerAngles(Vector3(0, uniform(0, 360), 0));
        l->SetPositions({somewhere() * 0.2f, somewhere() * 0.2f, somewhere() * 0.2f});
        l->SetLoop(i % 3 == 0);
        l->SetStartWidth(uniform(0.1f, 3.0f));
        l->SetEndWidth(uniform(0.1f, 3.0f));
        lines.push_back(l);
    }
    // A sprite's box is its quad's own; a line's is grown by its width along every axis, so a line
    // just out of view may still be drawn.
    std::size_t culled = 0;
    // A box in sight must be drawn. One out of sight must be left out only when exact is set, and
    // one too close to call asks for nothing. The verdict is returned so that the caller can tally
    // it.
    const auto judged = [&](const Bounds& drawnBox, bool drawn, bool exact, const std::string& what) {
        const testing::Sight sight = testing::SightOf(*camera, drawnBox);
        if (sight == testing::Sight::Seen) {
            EXPECT_TRUE(drawn) << what;
        } else if (sight == testing::Sight::Unseen && exact) {
            EXPECT_FALSE(drawn) << what;
        }
        if (sight == testing::Sight::Unseen && !drawn) ++culled;
        return sight;
    };
    // Starts from a box of no size at the first point and grows it over the rest, so the list must
    // not be empty. Starting from a default box could pull in the world origin.
    const auto boxOf = [](const std::vector<Vector3>& points, const Matrix4x4& toWorld) {
        Bounds b(toWorld.MultiplyPoint3x4(points[0]), Vector3::zero);
        for (const Vector3& p : points) b.Encapsulate(toWorld.MultiplyPoint3x4(p));
        return b;
    };
    std::size_t seen = 0, unseen = 0;
    // Three pitches and eighteen yaws give 54 views, all from the same place.
    for (int pitch = -40; pitch <= 40; pitch += 40)
        for (int yaw = 0; yaw < 360; yaw += 20) {
            camera->transform()->SetEulerAngles(Vector3(static_cast<float>(pitch), static_cast<float>(yaw), 0));
            Frame();
            const std::vector<int> ids = DrawnBy(*camera);
            const auto drawn = [&](const Renderer* r) {
                return std::find(ids.begin(), ids.end(), r->GetInstanceID()) != ids.end();
            };
            const std::string where = " at pitch " + std::to_string(pitch) + " yaw " + std::to_string(yaw);
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                // The sprite is a flat quad, so its four corners at z = 0 are enough. They are
                // transformed one by one, which gives the box around the turned quad and not
                // around a turned box.
                const Bounds b = sprite->bounds();
                const Vector3 lo = b.min(), hi = b.max();
                const std::vector<Vector3> corners = {
                    {lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
                const testing::Sight sight = judged(boxOf(corners, sprites[i]->transform()->localToWorldMatrix()),
                                                    drawn(sprites[i]), true, "sprite " + std::to_string(i) + where);
                (sight == testing::Sight::Seen ? seen : unseen) += sight == testing::Sight::Either ? 0 : 1;
            }
            for (std::size_t i = 0; i < lines.size(); ++i) {
                Mesh strip;
                // The strip is built for the camera's position, as it is for drawing. Its vertices
                // are used with the identity matrix for both kinds of line, so they are taken to
                // be in world space already.
                lines[i]->BuildMesh(strip, camera->transform()->position());
                const testing::Sight sight = judged(boxOf(strip.vertices(), Matrix4x4::identity), drawn(lines[i]),
                                                    false, "line " + std::to_string(i) + where);
                (sight == testing::Sight::Seen ? seen : unseen) += sight == testing::Sight::Either ? 0 : 1;
            }
            if (HasFailure()) return;
        }
    EXPECT_GT(seen, 0u);
    EXPECT_GT(unseen, 0u);
    // Lines out of view may still be drawn, so not all that is unseen has to be culled; at least
    // half is asked for, to show that the wider box has not made culling useless.
    EXPECT_GT(culled, unseen / 2);
}

// A slot freed by a renderer that keeps its draws and taken in the same frame by one that
// collects them (and the other way round) draws only the newcomer, with what it draws now.
TEST_F(KeptDrawLists, ASlotTakenOverDrawsOnlyTheNewcomer) {
    Camera* camera = MakeCamera("camera", Vector3(0, 2, -10), Vector3::zero);
    const auto line = [&] {
        auto* l = GameObject::Create("line")->AddComponent<LineRenderer>();
        l->SetSharedMaterial(&m_transparent);
        l->SetPositions({Vector3(-1, 0, 0), Vector3(1, 0, 0)});
        return l;
    };
    Renderer* now = MakeShape("shape", PrimitiveType::Cube, Vector3::zero, &m_opaque);
    // The four rounds check a cube, a line, a sphere and a line again, so a slot passes from each
    // kind of renderer to the other.
    for (int round = 0; round < 4; ++round) {
        Frame();
        // Comparing the whole list catches a draw left over from the renderer before as well as a
        // missing or doubled one.
        EXPECT_EQ(DrawnBy(*camera), std::vector<int>{now->GetInstanceID()}) << "round " << round;
        testing::ExpectCulledFrom(*camera, DrawnBy(*camera), "round " + std::to_string(round));
        // The old renderer goes and the new one comes with no frame between them, which lets the
        // slot change hands unseen by the cameras. Destroying at a later point would hide the
        // case.
        DestroyImmediate(now->gameObject());
        if (round % 2 == 0)
            now = line();
        else
            now = MakeShape("shape", PrimitiveType::Sphere, Vector3::zero, round == 1 ? &m_transparent : &m_other);
    }
}

// The world's list of renderers stays in the order of enabling while renderers go and come back.
TEST_F(KeptDrawLists, RenderersStayInTheOrderOfEnabling) {
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 6; ++i)
        r.push_back(MakeShape("shape " + std::to_string(i), PrimitiveType::Cube, Vector3::zero, &m_opaque));
    // Reads the list straight from the render world. No frame is run in this test, so the order
    // has to be right as soon as a renderer is switched.
    const auto listed = [] {
        std::vector<std::string> names;
        for (const Renderer* x : RenderWorld::Current().renderers()) names.push_back(x->gameObject()->name());
        return names;
    };
    r[1]->SetEnabled(false);
    r[4]->gameObject()->SetActive(false);
    DestroyImmediate(r[2]->gameObject());
    // Disabling, deactivating the object and destroying it all take a renderer out, here 1, 4 and
    // 2, and the others keep their order.
    EXPECT_EQ(listed(), (std::vector<std::string>{"shape 0", "shape 3", "shape 5"}));
    r[1]->SetEnabled(true);
    MakeShape("shape 6", PrimitiveType::Cube, Vector3::zero, &m_opaque);
    r[0]->SetEnabled(false);
    r[4]->gameObject()->SetActive(true);
    // Shapes 3 and 5 never left and stay in front. Shape 1 came back first, then 6 was made and 4
    // came back last, so they follow in that order and not by creation; 0 has been switched off.
    EXPECT_EQ(listed(), (std::vector<std::string>{"shape 3", "shape 5", "shape 1", "shape 6", "shape 4"}));
}

// A kept renderer follows its transform when it gets a parent and when parent and child move.
TEST_F(KeptDrawLists, KeptRenderersFollowANewParent) {
    Camera* camera = MakeCamera("camera", Vector3(0, 5, -20), Vector3::zero);
    MeshRenderer* runner = MakeShape("runner", PrimitiveType::Cube, Vector3::zero, &m_opaque);
    // Compares the matrix the device was given with the transform's current one, so a draw kept
    // with an old matrix fails. It is also false when the renderer was not drawn at all.
    const auto drawnAt = [&](const MeshRenderer* r) {
        for (const auto& d : m_device->lastFrame())
            if (d.cameraId == camera->GetInstanceID() && d.sourceId == r->GetInstanceID())
                return d.localToWorld == r->transform()->localToWorldMatrix();
        return false;
    };
    Frame();
    EXPECT_TRUE(drawnAt(runner));
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition(Vector3(-3, 1, 4));
    parent->SetEulerAngles(Vector3(0, 40, 0));
    // With false the local position is kept, so the runner jumps to where the parent is, and turns
    // with it, without its own position being set.
    runner->transform()->SetParent(parent, false);
    Frame();
    EXPECT_TRUE(drawnAt(runner));
    // Both move before the same frame, and the draw must show the two together: the parent's turn
    // is about y, so the local offset of 1 upwards puts the runner at (3, 1, 2).
    parent->SetPosition(Vector3(3, 0, 2));
    runner->transform()->SetLocalPosition(Vector3(0, 1, 0));
    Frame();
    EXPECT_TRUE(drawnAt(runner));
}

}  // namespace
}  // namespace engine
