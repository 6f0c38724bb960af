/*
 * Holds plain pointers to a world's enabled render objects and runs their work from three of its
 * frame phases: animators, particles and cameras. Because the lists do not own what they point to,
 * an object must be removed before it is destroyed. Loops that run outside code first take handles
 * or hold on to the current hook list, so that code may add, remove or destroy things midway. Two
 * change counts, one for renderers and one for layers, tell the per-mask lists when to gather
 * again.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Keeps the order of the rest, which decides things such as the main light; an item that is not in
// the list is ignored.
template <class T> void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

RenderWorld::RenderWorld(World& world) : m_world(world) {
    // The hooks capture this object, so they must not outlive it; the subscriptions are kept as
    // members for that reason.
    m_renderHook = world.phases().Add(FramePhase::Render, [this] { RenderCameras(); });
    m_particleHook = world.phases().Add(FramePhase::ParticlesAndAudio, [this] { UpdateParticles(); });
    m_animatorHook = world.phases().Add(FramePhase::Animators, [this] { UpdateAnimators(); });
    m_layerChanges = &world.Service<LayerChanges>();
}

RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::Current() { return World::Current().Service<RenderWorld>(); }

RenderWorld* RenderWorld::Find() {
    World* w = World::TryCurrent();
    return w ? w->FindService<RenderWorld>() : nullptr;
}

void RenderWorld::Remove(Camera* c) {
    EraseOne(m_cameras, c);
    auto it =
        std::find_if(m_cameraLists.begin(), m_cameraLists.end(), [c](const CameraList& l) { return l.camera == c; });
    if (it == m_cameraLists.end()) return;
    // The last list drawn stays readable after its camera goes.
    if (m_lastList == it->list.get()) {
        m_list = std::move(*it->list);
        m_lastList = &m_list;
    }
    m_cameraLists.erase(it);
}
void RenderWorld::Remove(Light* l) { EraseOne(m_lights, l); }
void RenderWorld::Add(Renderer* r) {
    // The renderer remembers its slot, so that removing it needs no search. The slot counts holes
    // too, and renderers() rewrites it when it closes them.
    r->m_listed = static_cast<std::uint32_t>(m_renderers.size());
    m_renderers.push_back(r);
    m_nodes.Add(*r);
    ++m_renderersChanged;
}

void RenderWorld::Remove(Renderer* r) {
    const std::size_t at = r->m_listed;
    // The remembered slot may be out of date or already emptied, so it is trusted only if it still
    // holds this renderer. A second removal therefore does not count the same hole twice.
    if (at < m_renderers.size() && m_renderers[at] == r) {
        m_renderers[at] = nullptr;
        ++m_holes;
    }
    m_nodes.Remove(*r);
    ++m_renderersChanged;
}

// Closes the holes in place: [A, null, C] becomes [A, C], and C's slot changes from 2 to 1.
// Writing never overtakes reading, since kept grows no faster than the loop advances.
const std::vector<Renderer*>& RenderWorld::renderers() const {
    if (m_holes == 0) return m_renderers;
    std::size_t kept = 0;
    for (Renderer* r : m_renderers) {
        if (!r) continue;
        r->m_listed = static_cast<std::uint32_t>(kept);
        m_renderers[kept++] = r;
    }
    m_renderers.resize(kept);
    m_holes = 0;
    return m_renderers;
}

RenderNodes& RenderWorld::nodes() {
    m_nodes.Refresh(*m_layerChanges);
    return m_nodes;
}

// The result lives inside a cache entry, so finish with it before asking for another mask, which
// may move or drop that entry.
const std::vector<Renderer*>& RenderWorld::renderersIn(int mask) {
    const auto bits = static_cast<std::uint32_t>(mask);
    if (bits == 0xFFFFFFFFu) return renderers();
    const std::uint64_t layers = m_layerChanges->count();
    auto it =
        std::find_if(m_masked.begin(), m_masked.end(), [bits](const MaskedRenderers& m) { return m.mask == bits; });
    if (it == m_masked.end()) {
        // Cameras use a handful of masks; one that is no longer asked for makes room.
        if (m_masked.size() >= 8) m_masked.erase(m_masked.begin());
        // A count one behind the present one marks the new entry as out of date, which forces the
        // gathering below. At 0 it wraps to the largest value and still differs.
        m_masked.push_back(MaskedRenderers{bits, m_renderersChanged - 1, layers, {}});
        it = m_masked.end() - 1;
    }
    if (it->renderersChanged != m_renderersChanged || it->layersChanged != layers) {
        it->renderers.clear();
        for (Renderer* r : renderers()) {
            const GameObject* go = r->gameObject();
            // For layer 3 this tests bit 3, so mask 8 accepts it and mask 7 does not. A renderer
            // without an object passes every mask.
            if (!go || ((bits >> go->layer()) & 1u) != 0) it->renderers.push_back(r);
        }
        it->renderersChanged = m_renderersChanged;
        it->layersChanged = layers;
    }
    return it->renderers;
}

DrawList& RenderWorld::listFor(const Camera& camera) {
    auto it = std::find_if(m_cameraLists.begin(), m_cameraLists.end(),
                           [&camera](const CameraList& l) { return l.camera == &camera; });
    if (it == m_cameraLists.end()) {
        // Each list is allocated separately, so references to it and m_lastList stay valid when
        // the vector grows.
        m_cameraLists.push_back(CameraList{&camera, std::make_unique<DrawList>()});
        it = m_cameraLists.end() - 1;
    }
    m_lastList = it->list.get();
    return *it->list;
}
void RenderWorld::Remove(ParticleSystem* p) { EraseOne(m_particles, p); }
void RenderWorld::Remove(Animator* a) { EraseOne(m_animators, a); }

template <class Signature>
Subscription RenderWorld::AddHook(const std::shared_ptr<Hooks<Signature>>& hooks, std::function<Signature> draw,
                                  int order) {
    using Hook = typename Hooks<Signature>::Hook;
    const std::uint64_t token = m_nextOverlay++;
    // The list in use is never altered: the change is made on a copy that then takes its place.
    // Hooks of equal order keep the order in which they were added.
    auto next = std::make_shared<std::vector<Hook>>(*hooks->list);
    next->push_back(Hook{order, token, std::move(draw)});
    std::stable_sort(next->begin(), next->end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    hooks->list = std::move(next);
    // The weak reference lets a subscription be held longer than this object without keeping the
    // hooks alive.
    std::weak_ptr<void> state = hooks;
    return Subscription(
        state,
        [](void* s, std::uint64_t t) {
            // The type was lost in the void pointer, so this cast must name the same signature
            // that the hooks were added with.
            auto* owner = static_cast<Hooks<Signature>*>(s);
            auto rest = std::make_shared<std::vector<Hook>>(*owner->list);
            std::erase_if(*rest, [t](const Hook& h) { return h.token == t; });
            owner->list = std::move(rest);
        },
        token);
}

Subscription RenderWorld::AddOverlay(std::function<void()> draw, int order) {
    return AddHook(m_overlays, std::move(draw), order);
}

Subscription RenderWorld::AddCameraPass(std::function<void(Camera&)> draw, int order) {
    return AddHook(m_cameraPasses, std::move(draw), order);
}

void RenderWorld::RunCameraPasses(Camera& camera) {
    // A hook removed during the run is still called in it, and one added waits for the next run.
    const auto passes = m_cameraPasses->list;
    for (const auto& p : *passes) GuardedCall([&] { p.draw(camera); });
}

Light* RenderWorld::mainLight() const {
    for (Light* l : m_lights)
        if (l->type() == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void RenderWorld::RenderCameras() {
    m_nodes.BeginPass();
    // Sorting a copy leaves m_cameras in the order of enabling. Cameras of equal depth keep that
    // order: depths 1, 0, 1 render as second, first, third.
    std::vector<Camera*> order = m_cameras;
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // A final-image hook may destroy a camera that has not rendered yet.
    std::vector<Handle<Camera>> handles(order.begin(), order.end());
    for (const Handle<Camera>& h : handles) {
        Camera* c = h.Get();
        // Checked just before its turn, since an earlier camera's render may have disabled this
        // one.
        if (!c || !c->isActiveAndEnabled()) continue;
        GuardedCall([c] { c->Render(); }, c);
    }
    const auto overlays = m_overlays->list;
    for (const auto& o : *overlays) GuardedCall(o.draw);
}

void RenderWorld::UpdateParticles() {
    const float dt = m_world.time().deltaTime;
    // Handles taken before any step: a step may destroy a system further on (a stop callback).
    const std::vector<Handle<ParticleSystem>> list(m_particles.begin(), m_particles.end());
    for (const Handle<ParticleSystem>& h : list)
        if (ParticleSystem* p = h.Get()) GuardedCall([&] { p->Advance(dt); }, p);
}

void RenderWorld::UpdateAnimators() {
    const float dt = m_world.time().deltaTime;
    // Handles serve the same purpose as for particles: an animator destroyed by an earlier one's
    // step reads as null and is skipped.
    const std::vector<Handle<Animator>> list(m_animators.begin(), m_animators.end());
    for (const Handle<Animator>& h : list)
        if (Animator* a = h.Get()) GuardedCall([&] { a->Advance(dt); }, a);
}

}  // namespace engine
