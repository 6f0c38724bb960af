/*
 * Builds a small interactive scene wholly in code, with no scene content read. BuildTestScene
 * creates a root object whose components own the materials, log frames and answer taps, then adds
 * the camera, light, primitives and particle system as separate objects. The primitives borrow
 * their materials from the root's SceneAssets, so that component has to exist first. At run time a
 * new touch becomes a camera ray, the ray a point on the ground plane, and that point a burst from
 * the one shared particle system.
 */
#include "apps/game/TestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using namespace engine;

// Turns its object about y.
class Spinner : public Component {
public:
    float degreesPerSecond = 45.0f;
    // Scaling by the frame time keeps the speed the same at any frame rate: 45 degrees a second is
    // 0.75 degrees in a 1/60 s frame. A negative speed turns the other way.
    void Update() override { transform()->Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f)); }
};

// Logs the frame number every `every` frames.
class FrameCounter : public Component {
public:
    int every = 60;
    void Update() override {
        const int frame = Time::frameCount();
        // Frame 0 is left out because 0 % every is also 0. The interval must not be zero, since it
        // is the divisor.
        if (frame > 0 && frame % every == 0) Log::Info("[Game] frame " + std::to_string(frame));
    }
};

// A burst of particles where a new touch (or click) meets the ground.
class TapBurst : public Component {
public:
    // Borrowed from another object and set by BuildTestScene; while it is null, taps do nothing.
    ParticleSystem* system = nullptr;
    int count = 40;
    void Update() override {
        for (const Touch& t : Input::touches()) {
            // Only the first frame of a touch counts, so holding or dragging does not emit again.
            if (t.phase != TouchPhase::Began) continue;
            Camera* cam = Camera::main();
            if (!cam || !system) return;
            const Ray ray = cam->ScreenPointToRay(Vector3(t.position.x, t.position.y, 0.0f));
            float enter = 0.0f;
            // The test is against the endless plane y = 0, not the ground mesh, so a tap beyond
            // the mesh's edge can still burst. A miss skips this touch only.
            if (!Plane(Vector3::up, Vector3::zero).Raycast(ray, enter)) continue;
            ParticleSystem::EmitParams params;
            // Lifted 0.1 so the burst starts just above the ground surface.
            params.SetPosition(ray.GetPoint(enter) + Vector3(0.0f, 0.1f, 0.0f));
            params.applyShapeToPosition = true;
            system->Emit(params, count);
            Log::Info("[Game] burst at " + std::to_string(t.position.x) + ", " + std::to_string(t.position.y));
        }
    }
};

// Materials live as long as the scene's root object: kept by a component on it.
class SceneAssets : public Component {
public:
    SceneAssets() = default;
    SceneAssets(const SceneAssets&) = delete;
    std::vector<std::unique_ptr<Material>> materials;
    // Makes a new material on each call and keeps ownership. The returned pointer stays valid when
    // the vector grows, because only the unique_ptrs move, not the materials.
    Material* Lit(Color c) {
        materials.push_back(std::make_unique<Material>(Shader::Find("Lit")));
        materials.back()->SetColor(c);
        return materials.back().get();
    }
};

// The mesh is shared between objects of one type and the material is borrowed, so it must outlive
// the renderer. Returning the object lets callers chain further components.
GameObject* Primitive(const char* name, PrimitiveType type, Vector3 position, Vector3 scale, Material* material) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace

void BuildTestScene(World&) {
    GameObject* root = GameObject::Create("Test Scene");
    auto* assets = root->AddComponent<SceneAssets>();
    root->AddComponent<FrameCounter>();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(Vector3(0.0f, 7.0f, -11.0f));
    camera->transform()->LookAt(Vector3(0.0f, 0.5f, 1.5f));
    auto* cam = camera->AddComponent<Camera>();
    cam->SetBackgroundColor(Color(0.53f, 0.72f, 0.90f, 1.0f));
    cam->SetFieldOfView(55.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.96f, 0.88f));
    light->SetIntensity(1.0f);
    RenderSettings::SetAmbientLight(Color(0.35f, 0.38f, 0.45f));

    Primitive("Ground", PrimitiveType::Plane, Vector3::zero, Vector3(1.2f, 1.0f, 2.0f),
              assets->Lit(Color(0.45f, 0.62f, 0.35f)));
    // The centre height is half the scale, 0.75 of 1.5, so the cube rests on the ground.
    Primitive("Cube", PrimitiveType::Cube, Vector3(-2.2f, 0.75f, 0.0f), Vector3(1.5f, 1.5f, 1.5f),
              assets->Lit(Color(0.9f, 0.2f, 0.2f)))
        ->AddComponent<Spinner>();
    Primitive("Sphere", PrimitiveType::Sphere, Vector3(0.0f, 0.8f, 2.5f), Vector3(1.6f, 1.6f, 1.6f),
              assets->Lit(Color(0.2f, 0.4f, 0.95f)));
    Primitive("Capsule", PrimitiveType::Capsule, Vector3(2.3f, 1.0f, 0.2f), Vector3::one,
              assets->Lit(Color(0.95f, 0.8f, 0.15f)));
    Primitive("Cylinder", PrimitiveType::Cylinder, Vector3(0.3f, 0.5f, -2.5f), Vector3(1.0f, 0.5f, 1.0f),
              assets->Lit(Color(0.8f, 0.3f, 0.85f)))
        ->AddComponent<Spinner>()
        ->degreesPerSecond = -90.0f;

    GameObject* fx = GameObject::Create("Tap Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With no play on awake and a zero rate, particles come only from TapBurst's Emit calls.
    ps->m_PlayOnAwake = false;
    ps->m_RateOverTime = 0.0f;
    // World space leaves earlier bursts where they were emitted.
    ps->m_SimulationSpace = ParticleSystemSimulationSpace::World;
    ps->m_StartLifetime = MinMax(0.6f, 1.2f);
    ps->m_StartSpeed = MinMax(2.0f, 5.0f);
    ps->m_StartSize = MinMax(0.15f, 0.35f);
    ps->m_StartColor = MinMaxColor(Color(1.0f, 0.85f, 0.2f), Color(1.0f, 0.35f, 0.1f));
    ps->m_GravityModifier = 0.6f;
    ps->m_ShapeType = ParticleSystemShapeType::Hemisphere;
    ps->m_ShapeRadius = 0.2f;
    ps->m_SizeOverLifetimeEnabled = true;
    ps->m_SizeAtEnd = 0.2f;
    fx->transform()->SetEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));  // the hemisphere opens upwards
    root->AddComponent<TapBurst>()->system = ps;
}

}  // namespace game
