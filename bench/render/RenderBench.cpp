// The CPU cost of a frame's draw list (all in view, and a long track mostly out of view), of
// particles drawn on the null device, and the frame time of a lit scene on the GL device.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// 2,000 mesh renderers over 8 materials and 4 primitives, 10% of them on a culled layer.
struct Crowd {
    std::vector<std::unique_ptr<Material>> materials;
    Camera* camera = nullptr;

    explicit Crowd(int count) {
        for (int i = 0; i < 8; ++i) {
            materials.push_back(std::make_unique<Material>(Shader::Find(i % 4 == 3 ? "Unlit/Transparent" : "Lit")));
            materials.back()->SetColor(Color::HSVToRGB(static_cast<float>(i) / 8.0f, 0.7f, 0.9f));
        }
        auto* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition(Vector3(0, 20, -40));
        cam->transform()->LookAt(Vector3::zero);
        camera = cam->AddComponent<Camera>();
        camera->SetCullingMask(~(1 << 9));
        const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                       PrimitiveType::Capsule};
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("R" + std::to_string(i));
            go->SetLayer(i % 10 == 0 ? 9 : 0);
            go->transform()->SetPosition(
                Vector3(static_cast<float>(i % 50) - 25.0f, 0.0f, static_cast<float>(i / 50) - 20.0f));
            go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(types[i % 4]));
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<std::size_t>(i % 8)].get());
        }
    }
};

void DrawListBuild(benchmark::State& state, int count) {
    auto device = std::make_unique<NullDevice>();
    device->SetRecording(false);
    Graphics::SetDevice(std::move(device));
    {
        World world;
        Crowd crowd(count);
        RenderWorld& rw = RenderWorld::Current();
        CameraContext ctx;
        ctx.position = crowd.camera->transform()->position();
        ctx.forward = crowd.camera->transform()->forward();
        ctx.cullingMask = crowd.camera->cullingMask();
        DrawList list;
        for (auto _ : state) {
            list.Build(ctx, rw.renderers());
            list.Sort();
            benchmark::DoNotOptimize(list.items().data());
        }
        state.counters["draws"] = static_cast<double>(list.items().size());
    }
    Graphics::SetDevice(nullptr);
}
void BM_DrawListBuild2000(benchmark::State& state) { DrawListBuild(state, 2000); }
BENCHMARK(BM_DrawListBuild2000)->Unit(benchmark::kMicrosecond);
// A game-sized list, small enough to stay in cache: the work per renderer without the misses.
void BM_DrawListBuild64(benchmark::State& state) { DrawListBuild(state, 64); }
BENCHMARK(BM_DrawListBuild64)->Unit(benchmark::kMicrosecond);

// The whole render pass of one camera over the same crowd, submitted to the null device.
void BM_CameraRenderNull2000(benchmark::State& state) {
    auto device = std::make_unique<NullDevice>(Vector2Int(72, 128));
    device->SetRecording(false);
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(72, 128);
    {
        World world;
        Crowd crowd(2000);
        for (auto _ : state) crowd.camera->Render();
    }
    Graphics::SetDevice(nullptr);
    Screen::SetSize(720, 1280);
}
BENCHMARK(BM_CameraRenderNull2000)->Unit(benchmark::kMicrosecond);

// A track of 4,000 renderers along z (0 to 800) with a runner's camera going down it: each
// frame the camera moves, 20 renderers move and 2 swap material, as in a level being played.
// Only what lies ahead of the camera is in view.
void BM_CameraRenderTrack4000(benchmark::State& state) {
    auto device = std::make_unique<NullDevice>(Vector2Int(72, 128));
    device->SetRecording(false);
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(72, 128);
    {
        World world;
        std::vector<std::unique_ptr<Material>> materials;
        for (int i = 0; i < 4; ++i) materials.push_back(std::make_unique<Material>(Shader::Find("Lit")));
        auto* camGo = GameObject::Create("Camera");
        Camera* camera = camGo->AddComponent<Camera>();
        camera->SetFarClipPlane(120.0f);
        std::vector<MeshRenderer*> renderers;
        for (int i = 0; i < 4000; ++i) {
            GameObject* go = GameObject::Create("R" + std::to_string(i));
            go->transform()->SetPosition(
                Vector3(static_cast<float>(i % 20) - 10.0f, static_cast<float>(i % 3), static_cast<float>(i) * 0.2f));
            go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(PrimitiveType::Cube));
            renderers.push_back(go->AddComponent<MeshRenderer>());
            renderers.back()->SetSharedMaterial(materials[static_cast<std::size_t>(i % 4)].get());
        }
        std::size_t frame = 0, draws = 0;
        for (auto _ : state) {
            const float z = static_cast<float>(frame % 3000) * 0.25f;
            camGo->transform()->SetPosition(Vector3(0, 6, z - 10.0f));
            camGo->transform()->SetEulerAngles(Vector3(20, 0, 0));
            for (int k = 0; k < 20; ++k) {
                MeshRenderer* r = renderers[(frame * 37 + static_cast<std::size_t>(k) * 211) % renderers.size()];
                Vector3 p = r->transform()->position();
                p.y = static_cast<float>((frame + static_cast<std::size_t>(k)) % 5);
                r->transform()->SetPosition(p);
            }
            for (int k = 0; k < 2; ++k)
                renderers[(frame * 13 + static_cast<std::size_t>(k) * 997) % renderers.size()]->SetSharedMaterial(
                    materials[(frame + static_cast<std::size_t>(k)) % 4].get());
            const std::uint64_t before = Graphics::device().drawCallCount();
            camera->Render();
            draws = Graphics::device().drawCallCount() - before;
            ++frame;
        }
        state.counters["draws"] = static_cast<double>(draws);
    }
    Graphics::SetDevice(nullptr);
    Screen::SetSize(720, 1280);
}
BENCHMARK(BM_CameraRenderTrack4000)->Unit(benchmark::kMicrosecond);

// Eight particle systems of 250 turning particles each in front of a camera, stepped and drawn
// every frame on the null device: /1 records the draws (the quads are filled for every system),
// /0 only counts them (the quads are not filled; a box round the particles decides culling).
void BM_CameraRenderParticles(benchmark::State& state) {
    auto device = std::make_unique<NullDevice>(Vector2Int(72, 128));
    device->SetRecording(state.range(0) != 0);
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(72, 128);
    {
        World world;
        auto* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition(Vector3(0, 3, -12));
        cam->transform()->LookAt(Vector3::zero);
        Camera* camera = cam->AddComponent<Camera>();
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 8; ++i) {
            auto* ps = GameObject::Create("Particles " + std::to_string(i))->AddComponent<ParticleSystem>();
            ps->transform()->SetPosition(
                Vector3(static_cast<float>(i % 4) * 3.0f - 4.5f, static_cast<float>(i / 4) * 3.0f, 0));
            ps->m_StartLifetime = MinMax(2.5f);
            ps->m_RateOverTime = 100.0f;
            ps->m_StartSpeed = MinMax(0.5f, 1.5f);
            ps->m_StartSize = MinMax(0.1f, 0.3f);
            ps->m_StartRotation = MinMax(0.0f, 360.0f);
            ps->m_MaxParticles = 250;
            ps->Simulate(3.0f);
            systems.push_back(ps);
        }
        for (auto _ : state) {
            for (ParticleSystem* ps : systems) ps->Advance(1.0f / 60.0f);
            camera->Render();
            Graphics::EndFrame();
        }
        int particles = 0;
        for (const ParticleSystem* ps : systems) particles += ps->particleCount();
        state.counters["particles"] = particles;
    }
    Graphics::SetDevice(nullptr);
    Screen::SetSize(720, 1280);
}
BENCHMARK(BM_CameraRenderParticles)->ArgName("recording")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The test scene of apps/game at 720x1280 on Mesa's CPU renderer: one frame of the world
// (render phase included) and the swap, as the headless app runs it.
void BM_HeadlessTestSceneFrame(benchmark::State& state) {
    std::string error;
    auto device = CreateOffscreenGles3Device(Vector2Int(720, 1280), error);
    if (!device) {
        state.SkipWithError(("no offscreen GL ES context: " + error).c_str());
        return;
    }
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(720, 1280);
    {
        World world;
        std::vector<std::unique_ptr<Material>> materials;
        auto lit = [&](Color c) {
            materials.push_back(std::make_unique<Material>(Shader::Find("Lit")));
            materials.back()->SetColor(c);
            return materials.back().get();
        };
        auto shape = [&](PrimitiveType t, Vector3 p, Vector3 s, Material* m) {
            GameObject* go = GameObject::Create("Shape");
            go->transform()->SetPosition(p);
            go->transform()->SetLocalScale(s);
            go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(t));
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        };
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition(Vector3(0, 7, -11));
        cam->transform()->LookAt(Vector3(0, 0.5f, 1.5f));
        cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.53f, 0.72f, 0.9f, 1));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles(Vector3(50, -30, 0));
        sun->AddComponent<Light>();
        shape(PrimitiveType::Plane, Vector3::zero, Vector3(1.2f, 1, 2), lit(Color(0.45f, 0.62f, 0.35f)));
        shape(PrimitiveType::Cube, Vector3(-2.2f, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f), lit(Color::red));
        shape(PrimitiveType::Sphere, Vector3(0, 0.8f, 2.5f), Vector3(1.6f, 1.6f, 1.6f), lit(Color::blue));
        shape(PrimitiveType::Capsule, Vector3(2.3f, 1, 0.2f), Vector3::one, lit(Color::yellow));
        shape(PrimitiveType::Cylinder, Vector3(0.3f, 0.5f, -2.5f), Vector3(1, 0.5f, 1), lit(Color::magenta));
        auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        ps->m_RateOverTime = 60.0f;
        ps->m_StartLifetime = MinMax(1.0f);
        ps->m_StartSize = MinMax(0.3f);
        world.RunFrames(30, 1.0f / 60.0f);  // shaders compiled, particles flowing
        Graphics::EndFrame();
        // Reading one pixel back waits for the GPU, so each iteration is a whole finished frame.
        Texture2D probe(1, 1);
        for (auto _ : state) {
            world.RunFrames(1, 1.0f / 60.0f);
            probe.ReadPixels(Rect(360, 640, 1, 1), 0, 0);
            Graphics::EndFrame();
        }
    }
    Graphics::Shutdown();
}
BENCHMARK(BM_HeadlessTestSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
