#pragma once
// The render module's per-world state: the enabled cameras, lights, renderers, particle systems
// and animators, and the frame work it adds to the world's phases (animators in Animators,
// particles in ParticlesAndAudio, cameras in Render).
//
// Overlays (the UI's screen-space canvases) draw into the screen after every camera, by order.
// Camera passes (canvases drawn by a camera) run inside each camera's render, after its draw
// list, with its target and matrices still set.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderNodes.h"

namespace engine {

class Animator;
class Camera;
class LayerChanges;
class Light;
class ParticleSystem;
class Renderer;
class World;

class RenderWorld {
public:
    explicit RenderWorld(World& world);
    ~RenderWorld();

    // The current world's (made on first use); Find does not make one.
    static RenderWorld& Current();
    static RenderWorld* Find();

    void Add(Camera* c) { m_cameras.push_back(c); }
    void Remove(Camera* c);
    void Add(Light* l) { m_lights.push_back(l); }
    void Remove(Light* l);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(ParticleSystem* p) { m_particles.push_back(p); }
    void Remove(ParticleSystem* p);
    void Add(Animator* a) { m_animators.push_back(a); }
    void Remove(Animator* a);

    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Light*>& lights() const { return m_lights; }
    // In the order of enabling.
    const std::vector<Renderer*>& renderers() const;
    // The renderers whose objects are on a layer in `mask`, in the order of enabling. Kept from
    // frame to frame, and gathered again only once renderers were enabled or disabled or objects
    // changed layer, so a camera walks only what it may draw.
    const std::vector<Renderer*>& renderersIn(int mask);
    // The list a camera fills every frame, its own so that its last order is kept.
    DrawList& listFor(const Camera& camera);
    // The enabled renderers as cameras cull and draw them, brought up to date.
    RenderNodes& nodes();

    [[nodiscard]] Subscription AddOverlay(std::function<void()> draw, int order = 0);
    [[nodiscard]] Subscription AddCameraPass(std::function<void(Camera&)> draw, int order = 0);
    void RunCameraPasses(Camera& camera);

    // Every enabled camera by depth, then the overlays.
    void RenderCameras();
    // The light cameras use: the first enabled directional light.
    Light* mainLight() const;

    // The draw list of the last camera rendered (tests and benchmarks).
    const DrawList& lastDrawList() const { return *m_lastList; }
    DrawList& scratchList() { return m_list; }

private:
    void UpdateParticles();
    void UpdateAnimators();

    World& m_world;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    // A renderer that goes leaves a hole, closed up when the list is next read, so that a level
    // disabling many renderers does not move the rest once for each.
    mutable std::vector<Renderer*> m_renderers;
    mutable std::size_t m_holes = 0;
    RenderNodes m_nodes;
    std::vector<ParticleSystem*> m_particles;
    std::vector<Animator*> m_animators;
    // Overlays and camera passes, by order. The list is replaced whole at every change, so a run
    // holds on to the list it started with (a hook may add or remove hooks) without copying it.
    template <class Signature> struct Hooks {
        struct Hook {
            int order;
            std::uint64_t token;
            std::function<Signature> draw;
        };
        std::shared_ptr<const std::vector<Hook>> list = std::make_shared<const std::vector<Hook>>();
    };
    template <class Signature>
    Subscription AddHook(const std::shared_ptr<Hooks<Signature>>& hooks, std::function<Signature> draw, int order);
    std::shared_ptr<Hooks<void()>> m_overlays = std::make_shared<Hooks<void()>>();
    std::shared_ptr<Hooks<void(Camera&)>> m_cameraPasses = std::make_shared<Hooks<void(Camera&)>>();
    std::uint64_t m_nextOverlay = 1;
    DrawList m_list;
    const DrawList* m_lastList = &m_list;
    struct CameraList {
        const Camera* camera;
        std::unique_ptr<DrawList> list;
    };
    std::vector<CameraList> m_cameraLists;
    struct MaskedRenderers {
        std::uint32_t mask;
        std::uint64_t renderersChanged;
        std::uint64_t layersChanged;
        std::vector<Renderer*> renderers;
    };
    std::vector<MaskedRenderers> m_masked;
    std::uint64_t m_renderersChanged = 0;
    const LayerChanges* m_layerChanges = nullptr;
    Subscription m_renderHook;
    Subscription m_particleHook;
    Subscription m_animatorHook;
};

}  // namespace engine
