/*
 * Simulates particles on the CPU and gathers them into one mesh per renderer, as camera-facing
 * quads or copies of a source mesh. Advance ages, moves and removes particles, emits new ones by
 * rate and burst through EmitOne, and ends the system once nothing is left. Changes to the
 * particles raise a revision that the renderer compares with the one it last used, so unchanged
 * input is not rebuilt. MayBeSeen and Collect share that work: what the first fills or measures,
 * the second reuses. Restocked tells the renderer only when the system turns empty or stops being
 * empty.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/math/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// How many of the last fill's turns a particle may skip to find its own: the particles that died
// in between. Past that it computes its turn afresh, which is only slower.
constexpr std::size_t kTurnLookAhead = 8;

}  // namespace

// A gradient keys colour and alpha separately, so each end supplies one key to both lists.
MinMaxColor MinMaxColor::TwoKeyGradient(Color atStart, Color atEnd) {
    MinMaxColor c;
    c.mode = Mode::Gradient;
    c.gradient.SetKeys({GradientColorKey(atStart, 0.0f), GradientColorKey(atEnd, 1.0f)},
                       {GradientAlphaKey(atStart.a, 0.0f), GradientAlphaKey(atEnd.a, 1.0f)});
    return c;
}

// A fixed colour takes no random value, the other modes take one, so changing the mode shifts
// everything a seeded system draws afterwards. The gradient is sampled at a random point here, not
// by age.
Color MinMaxColor::Evaluate(RandomGenerator& random) const {
    switch (mode) {
        case Mode::Color: return colorMin;
        case Mode::TwoColors: return Color::Lerp(colorMin, colorMax, random.value());
        case Mode::Gradient: return gradient.Evaluate(random.value());
    }
    // Reached only when mode holds none of the named values.
    return colorMin;
}

// Copies the settings alone. Live particles, the clock, the play flags and the random state stay
// at their defaults, so a copy starts empty and seeds itself. A new setting has to be added here
// as well as in VisitFields.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      m_Duration(o.m_Duration),
      m_Looping(o.m_Looping),
      m_PlayOnAwake(o.m_PlayOnAwake),
      m_StartDelay(o.m_StartDelay),
      m_StartLifetime(o.m_StartLifetime),
      m_StartSpeed(o.m_StartSpeed),
      m_StartSize(o.m_StartSize),
      m_StartRotation(o.m_StartRotation),
      m_StartColor(o.m_StartColor),
      m_GravityModifier(o.m_GravityModifier),
      m_SimulationSpace(o.m_SimulationSpace),
      m_MaxParticles(o.m_MaxParticles),
      m_StopAction(o.m_StopAction),
      m_SimulationSpeed(o.m_SimulationSpeed),
      m_UseAutoRandomSeed(o.m_UseAutoRandomSeed),
      m_RandomSeed(o.m_RandomSeed),
      m_EmissionEnabled(o.m_EmissionEnabled),
      m_RateOverTime(o.m_RateOverTime),
      m_Bursts(o.m_Bursts),
      m_ShapeEnabled(o.m_ShapeEnabled),
      m_ShapeType(o.m_ShapeType),
      m_ShapeRadius(o.m_ShapeRadius),
      m_ShapeAngle(o.m_ShapeAngle),
      m_ShapeBoxSize(o.m_ShapeBoxSize),
      m_ColorOverLifetimeEnabled(o.m_ColorOverLifetimeEnabled),
      m_ColorOverLifetime(o.m_ColorOverLifetime),
      m_SizeOverLifetimeEnabled(o.m_SizeOverLifetimeEnabled),
      m_SizeAtEnd(o.m_SizeAtEnd) {}

// A stocked system that goes away leaves its renderer with nothing to draw, so the renderer is
// told. Only the cached handle is used; no component lookup runs during destruction.
ParticleSystem::~ParticleSystem() {
    if (!m_stocked) return;
    if (ParticleSystemRenderer* r = m_renderer.Get()) r->SystemRestocked();
}

// m_stocked remembers whether there were particles at the last call. The renderer hears of a
// change between none and some, not of each birth or death.
void ParticleSystem::Restocked() {
    // Empty and stocked being unequal means the flag is already right: with 3 particles and the
    // flag set this compares false with true and returns.
    if (m_particles.empty() != m_stocked) return;
    m_stocked = !m_particles.empty();
    ParticleSystemRenderer* r = m_renderer.Get();
    // The handle is looked up again when it is dead or its renderer sits on another object.
    if (!r || r->gameObject() != gameObject()) {
        r = GetComponent<ParticleSystemRenderer>();
        m_renderer = Handle<ParticleSystemRenderer>(r);
    }
    if (r) r->SystemRestocked();
}

// An automatic seed comes from the shared Random and stays within the non-negative 32-bit range; a
// fixed m_RandomSeed makes the sequence of draws repeat.
void ParticleSystem::Reseed() {
    const std::uint32_t seed =
        m_UseAutoRandomSeed ? static_cast<std::uint32_t>(Random::Range(0, 0x7FFFFFFF)) : m_RandomSeed;
    m_random.InitState(static_cast<std::int32_t>(seed));
    m_seeded = true;
}

// May run early, from EmitOne, when particles are asked for before the system was seeded. A second
// run keeps the seed, and Play leaves a system that is already emitting where it is.
void ParticleSystem::Awake() {
    if (!m_seeded) Reseed();
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { RenderWorld::Current().Add(this); }
void ParticleSystem::OnDisable() {
    // Find may give null, and then there is no world to leave.
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// The systems a call applies to. Without a game object there is no hierarchy to search, so the
// system stands alone.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Rewinds the emission clock, the start delay and the burst counts. Particles already alive are
// left to live on; Simulate clears them itself first.
void ParticleSystem::Restart() {
    m_time = 0.0f;
    m_delayLeft = m_StartDelay;
    m_emitCarry = 0.0f;
    m_burstCycles.assign(m_Bursts.size(), 0);
}

// A paused system only resumes, keeping its clock. One that had stopped emitting starts over from
// time 0, and one already emitting carries on undisturbed.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->m_paused) {
            p->m_paused = false;
            continue;
        }
        if (!p->m_playing || !p->m_emitting) p->Restart();
        p->m_playing = true;
        p->m_emitting = true;
        p->m_finished = false;
    }
}

// Advance returns at once while m_paused is set, so particles neither age nor move.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->m_playing) p->m_paused = true;
}

// m_playing stays set on purpose of the later finish: FinishIfDone clears it once the last
// particle has gone. Dropping the pause lets the remaining particles age until then.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->m_emitting = false;
        p->m_paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            p->m_particles.clear();
            ++p->m_revision;
            p->Restocked();
        }
    }
}

// Removes the particles but leaves the play flags and the clock, so an emitting system goes on to
// fill up again.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->m_particles.clear();
        ++p->m_revision;
        p->Restocked();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Family is not const, but here its result is only read.
    auto* self = const_cast<ParticleSystem*>(this);
    for (ParticleSystem* p : self->Family(withChildren))
        if (p->isEmitting() || !p->m_particles.empty()) return true;
    return false;
}

// Gives a start position and direction in the system's own space; EmitOne takes them to world
// space if needed. With the shape off, or for a point, it is the origin facing forward.
void ParticleSystem::Shape(Vector3& position, Vector3& direction) {
    position = Vector3::zero;
    direction = Vector3::forward;
    if (!m_ShapeEnabled) return;
    switch (m_ShapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            Vector3 d = m_random.onUnitSphere();
            // Mirroring the lower half up keeps every draw, where rejecting it would need a loop.
            if (m_ShapeType == ParticleSystemShapeType::Hemisphere && d.z < 0.0f) d.z = -d.z;
            // The distance is uniform along the radius, not over the volume, so particles are
            // denser near the centre.
            position = d * (m_ShapeRadius * m_random.value());
            direction = d;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The same disc point sets both the offset and the lean, so particles at the rim lean
            // furthest and one at the centre goes straight on.
            const Vector2 c = m_random.insideUnitCircle();
            position = Vector3(c.x * m_ShapeRadius, c.y * m_ShapeRadius, 0.0f);
            // The clamp stops short of 90 degrees, where the tangent grows without bound. At 45
            // degrees the spread is 1: a point at (0.5, 0) heads along (0.5, 0, 1), about 27
            // degrees off the axis.
            const float spread = Mathf::Tan(Mathf::Clamp(m_ShapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = Vector3(c.x * spread, c.y * spread, 1.0f).normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            // Centred on the origin: a box size of 2 gives offsets from -1 to 1. The direction
            // stays forward.
            position =
                Vector3((m_random.value() - 0.5f) * m_ShapeBoxSize.x, (m_random.value() - 0.5f) * m_ShapeBoxSize.y,
                        (m_random.value() - 0.5f) * m_ShapeBoxSize.z);
            break;
        case ParticleSystemShapeType::Circle: {
            const Vector2 c = m_random.insideUnitCircle();
            position = Vector3(c.x * m_ShapeRadius, c.y * m_ShapeRadius, 0.0f);
            direction = Vector3(c.x, c.y, 0.0f).normalized();
            // The exact centre of the disc has no outward direction, and a zero one would leave
            // the particle without speed.
            if (direction == Vector3::zero) direction = Vector3::right;
            break;
        }
        case ParticleSystemShapeType::Point: break;
    }
}

// Creates one particle, from the start settings first and then with whatever fields params sets.
// At m_MaxParticles the request is dropped, not queued.
void ParticleSystem::EmitOne(const EmitParams* params) {
    if (static_cast<int>(m_particles.size()) >= m_MaxParticles) return;
    if (!m_seeded) Awake();
    Particle p;
    Vector3 shapePos, dir;
    Shape(shapePos, dir);
    // All random draws are made before the overrides, so the values a caller sets do not shift the
    // sequence for later particles. Reordering these lines changes what a given seed produces.
    const float speed = m_StartSpeed.Evaluate(m_random);
    p.startLifetime = m_StartLifetime.Evaluate(m_random);
    p.startSize = m_StartSize.Evaluate(m_random);
    p.rotation = m_StartRotation.Evaluate(m_random);
    p.startColor = m_StartColor.Evaluate(m_random);
    p.randomSeed = m_random.NextUInt();
    const bool world = m_SimulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* t = transform();
    // World particles are placed once, at birth, and do not follow the object afterwards. Local
    // ones keep their own-space position and are transformed when drawn.
    p.position = world ? t->TransformPoint(shapePos) : shapePos;
    p.velocity = (world ? t->TransformDirection(dir) : dir) * speed;
    if (params) {
        // The given position is taken in simulation space. The shape offset is added as a vector,
        // without the object's translation, because the position already says where to start.
        if (params->hasPosition)
            p.position =
                params->position +
                (params->applyShapeToPosition ? (world ? t->TransformVector(shapePos) : shapePos) : Vector3::zero);
        if (params->hasVelocity) p.velocity = params->velocity;
        if (params->hasStartLifetime) p.startLifetime = params->startLifetime;
        if (params->hasStartSize) p.startSize = params->startSize;
        if (params->hasStartColor) p.startColor = params->startColor;
        if (params->hasRotation) p.rotation = params->rotation;
    }
    // Set after the overrides, so a lifetime given in params counts in full.
    p.remainingLifetime = p.startLifetime;
    m_particles.push_back(p);
    ++m_revision;
    // An already stocked system cannot change state by gaining a particle, so the call is skipped.
    if (!m_stocked) Restocked();
    // Emitting into a finished system makes it finish again, with its event and stop action, once
    // these particles are gone.
    m_finished = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

// With restart the particles are cleared and the clock rewound before stepping; a t of 0 then
// leaves an empty system at its start. The time is given before m_SimulationSpeed, which Advance
// applies to each step.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->m_particles.clear();
            ++p->m_revision;
            p->Restocked();
            p->Restart();
            p->m_playing = true;
            p->m_emitting = true;
        }
        // Whole steps of a sixtieth keep the result close to a played-out system.
        float left = t;
        // For t = 0.04 this makes two steps of a sixtieth and a last one of about 0.0067.
        while (left > 0.0f) {
            const float step = Mathf::Min(left, 1.0f / 60.0f);
            p->Advance(step);
            left -= step;
        }
    }
}

// The vector's present size is the limit, so an empty one receives nothing.
int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    return GetParticles(out, static_cast<int>(out.size()));
}

// Grows out if it is too short but does not shrink it: entries past the returned count keep their
// old contents.
int ParticleSystem::GetParticles(std::vector<Particle>& out, int size) const {
    const int n = Mathf::Min(size, static_cast<int>(m_particles.size()));
    if (static_cast<int>(out.size()) < n) out.resize(static_cast<std::size_t>(n));
    std::copy(m_particles.begin(), m_particles.begin() + n, out.begin());
    return n;
}

// A negative size takes the whole vector, and one that is too large is cut to it. m_MaxParticles
// is not applied here; a count above it only holds back new particles.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    const std::size_t n = size < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(size));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    ++m_revision;
    Restocked();
    if (n > 0) m_finished = false;
}

// Age runs from 0 at birth to 1 at death: with 1 second left of 4 the gradient is read at 0.75.
// Its colour multiplies the start colour. The lifetime check avoids a division by zero.
Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (m_ColorOverLifetimeEnabled && p.startLifetime > 0.0f)
        c = c * m_ColorOverLifetime.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!m_SizeOverLifetimeEnabled || p.startLifetime <= 0.0f) return p.startSize;
    const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    return p.startSize * Mathf::Lerp(1.0f, m_SizeAtEnd, age);
}

// One step: existing particles first, then emission, then the finish check. New particles are
// therefore first aged and moved in the next step. The revision rises even when nothing is alive.
void ParticleSystem::Advance(float dt) {
    if (m_paused) return;
    ++m_revision;
    dt *= m_SimulationSpeed;
    const float gravity = -9.81f * m_GravityModifier * dt;
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so a step already moves with its new speed. The pull
        // is along y of the space the particles are stored in, which for local ones turns with the
        // object.
        p.velocity.y += gravity;
        p.position += p.velocity * dt;
    }
    // The survivors keep their order, which the search for earlier turns in FillQuads relies on to
    // find matches.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (m_stocked && m_particles.empty()) Restocked();

    if (m_playing && m_emitting) {
        float emitDt = dt;
        // The part of the step left after the delay still emits: 0.010 left and a step of 0.016
        // gives 0.006 of emission.
        if (m_delayLeft > 0.0f) {
            m_delayLeft -= dt;
            emitDt = m_delayLeft < 0.0f ? -m_delayLeft : 0.0f;
            if (m_delayLeft < 0.0f) m_delayLeft = 0.0f;
        }
        // The second case lets a system at time 0 through with no time to emit, as when the delay
        // ends exactly with the step, so bursts at time 0 fire at once.
        if (emitDt > 0.0f || (m_time == 0.0f && m_delayLeft <= 0.0f)) {
            const float end = m_time + emitDt;
            if (m_EmissionEnabled) {
                // The fraction is carried over: a rate of 100 over 0.016 adds 1.6, so one particle
                // comes now and 0.6 stays; the next step reaches 2.2 and gives two.
                m_emitCarry += m_RateOverTime * emitDt;
                const int n = static_cast<int>(m_emitCarry);
                m_emitCarry -= static_cast<float>(n);
                Emit(n);
                // The burst list may have changed length since Restart; the counts are then begun
                // again so the index below stays in range.
                if (m_burstCycles.size() != m_Bursts.size()) m_burstCycles.assign(m_Bursts.size(), 0);
                for (std::size_t i = 0; i < m_Bursts.size(); ++i) {
                    const ParticleBurst& b = m_Bursts[i];
                    // Zero or less means no limit of its own; the duration check in the loop ends
                    // it.
                    const int cycles = b.cycleCount <= 0 ? 1 << 30 : b.cycleCount;
                    // A loop, so a long step catches up on several repeats. Time 0.5, interval
                    // 0.25 and 3 cycles fire at 0.5, 0.75 and 1.0. The smallest interval keeps the
                    // time moving when the interval is zero, and a repeat due past m_Duration does
                    // not fire even if the step overshoots it.
                    while (m_burstCycles[i] < cycles &&
                           b.time + static_cast<float>(m_burstCycles[i]) * Mathf::Max(b.repeatInterval, 0.0001f) <=
                               end &&
                           b.time + static_cast<float>(m_burstCycles[i]) * Mathf::Max(b.repeatInterval, 0.0001f) <=
                               m_Duration) {
                        Emit(b.count);
                        ++m_burstCycles[i];
                    }
                }
            }
            m_time = end;
            if (m_time >= m_Duration) {
                if (m_Looping) {
                    // The overshoot is kept, so loops do not drift: 5.01 in a duration of 5 goes
                    // on from 0.01. Bursts between 0 and there fire in the next step, since their
                    // counts start again. A zero duration would make fmod give NaN.
                    m_time = m_Duration > 0.0f ? std::fmod(m_time, m_Duration) : 0.0f;
                    m_burstCycles.assign(m_Bursts.size(), 0);
                } else {
                    // Only emission ends here; the system goes on playing until its particles have
                    // died.
                    m_emitting = false;
                }
            }
        }
    }
    FinishIfDone();
}

// Runs the end of a system once: m_finished blocks repeats until Play, a new particle or
// SetParticles with particles clears it.
void ParticleSystem::FinishIfDone() {
    if (isEmitting() || !m_particles.empty() || m_finished) return;
    // Both flags are set before the event, so a listener that calls Play is not undone afterwards.
    // The stop action still follows.
    m_playing = false;
    m_finished = true;
    stopped.Invoke();
    switch (m_StopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Callback:
            // The callback goes to every component on the object, each in its own guarded call.
            for (Component* c : gameObject()->GetComponents<Component>())
                GuardedCall([&] { c->OnParticleSystemStopped(); }, c);
            break;
        // This and the next case act on the whole game object, not just on this component.
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: engine::Destroy(gameObject()); break;
    }
}

ParticleSystemRenderer::ParticleSystemRenderer() { SetSharedMaterial(nullptr); }
// The mesh, the fill and measure records and the cached system are not copied, so the copy builds
// its own on first use.
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : Renderer(other), m_RenderMode(other.m_RenderMode), m_Mesh(other.m_Mesh) {}

void ParticleSystemRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("m_RenderMode", m_RenderMode);
    v("m_Mesh", m_Mesh);
}
// Defaulted here, where Mesh is a complete type, as deleting the owned mesh requires.
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

// The cached handle is used only while its system sits on this same object; otherwise the lookup
// is repeated and stored, even when it finds nothing.
ParticleSystem* ParticleSystemRenderer::System() const {
    ParticleSystem* system = m_system.Get();
    if (system && system->gameObject() == gameObject()) return system;
    system = GetComponent<ParticleSystem>();
    m_system = Handle<ParticleSystem>(system);
    return system;
}

namespace {

// Compares bits, not values: 0 and -0 differ, and a NaN equals the same NaN. A needless mismatch
// only costs a refill, while a match means identical input.
bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

// Makes m_mesh hold the particles as this camera sees them, and returns false if there are none.
// The record compared below must list whatever the vertices depend on; something left out would
// leave an old mesh on screen. The camera's position is not in it, since only its axes shape the
// vertices.
bool ParticleSystemRenderer::Fill(ParticleSystem& system, const CameraContext& cam) {
    const std::size_t n = system.particles().size();
    if (n == 0) return false;
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Particles");
    const bool local = system.m_SimulationSpace == ParticleSystemSimulationSpace::Local;
    const Mesh* source = m_Mesh.Get();
    Filled now;
    now.system = system.Id();
    now.revision = system.revision();
    now.local = local;
    // World particles do not depend on the transform, so a constant 0 keeps a moving object from
    // forcing refills.
    now.worldStamp = local ? transform()->worldStamp() : 0;
    now.right = cam.right;
    now.up = cam.up;
    now.forward = cam.forward;
    now.mode = m_RenderMode;
    now.mesh = source ? source->Id() : ObjectId{};
    now.meshRevision = source ? source->revision() : 0;
    now.valid = true;
    const Filled& was = m_filled;
    if (was.valid && was.system == now.system && was.revision == now.revision && was.local == now.local &&
        was.worldStamp == now.worldStamp && was.mode == now.mode && was.mesh == now.mesh &&
        was.meshRevision == now.meshRevision && SameBits(was.right, now.right) && SameBits(was.up, now.up) &&
        SameBits(was.forward, now.forward))
        return true;
    // Forgotten before the streams are touched, and set again only at the end, so an interrupted
    // fill is not taken for a finished one.
    m_filled = Filled{};
    const Matrix4x4* toWorld = local ? &transform()->localToWorldMatrix() : nullptr;
    Vector3 centre;
    Bounds bounds;
    // FillMeshes returns false before changing anything when there is no usable mesh, and quads
    // are drawn instead. FillQuads hands its streams over itself.
    if (m_RenderMode == ParticleSystemRenderMode::Mesh && FillMeshes(system, toWorld, cam.forward, centre, bounds))
        m_mesh->ExchangeTrustedStreams(m_spareVertices, m_spareUVs, m_spareColors, m_spareIndices, bounds);
    else
        centre = FillQuads(system, toWorld, cam);
    // Both fills return the sum of the positions; n is above zero here.
    m_centre = centre / static_cast<float>(n);
    m_filled = now;
    return true;
}

bool ParticleSystemRenderer::HasDraws() const {
    const ParticleSystem* system = System();
    return system && system->particleCount() > 0;
}

// In billboard mode, on a device that reports it does not read geometry, the vertices need not be
// built: visibility and sort depth come from Measure.
bool ParticleSystemRenderer::Unfilled() const {
    return m_RenderMode == ParticleSystemRenderMode::Billboard && !Graphics::device().readsGeometry();
}

// Finds the box of the positions, their mean and the largest half size, none of which depend on
// the camera, so one result serves several views. Returns false with no particles or with values
// that are not finite, and the callers then turn to Fill.
bool ParticleSystemRenderer::Measure(ParticleSystem& system) {
    const std::vector<Particle>& particles = system.particles();
    const std::size_t n = particles.size();
    if (n == 0) return false;
    const bool local = system.m_SimulationSpace == ParticleSystemSimulationSpace::Local;
    const std::uint64_t worldStamp = local ? transform()->worldStamp() : 0;
    Measured& m = m_measured;
    if (m.valid && m.system == system.Id() && m.revision == system.revision() && m.local == local &&
        m.worldStamp == worldStamp)
        return true;
    m.valid = false;
    const Matrix4x4* toWorld = local ? &transform()->localToWorldMatrix() : nullptr;
    // The positions and their sum exactly as FillQuads takes them, so the sort depth is the same.
    Vector3 centre, lo, hi;
    float reach = 0.0f, sizes = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Vector3 pos = toWorld ? toWorld->MultiplyPoint3x4(p.position) : p.position;
        centre += pos;
        if (i == 0) lo = hi = pos;
        lo = Vector3::Min(lo, pos);
        hi = Vector3::Max(hi, pos);
        const float half = std::abs(system.CurrentSize(p) * 0.5f);
        reach = std::max(reach, half);
        // The sum is there for the finite check: std::max keeps reach when half is NaN, but a NaN
        // stays in the sum.
        sizes += half;
    }
    // A sum that is not finite holds a value that is not (or one too large to bound safely).
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) || !std::isfinite(sizes))
        return false;
    // Collect puts this mesh in its draw even if it was never filled, so it has to exist.
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Particles");
    m.system = system.Id();
    m.revision = system.revision();
    m.local = local;
    m.worldStamp = worldStamp;
    m.centre = centre / static_cast<float>(n);
    m.min = lo;
    m.max = hi;
    m.reach = reach;
    m.valid = true;
    return true;
}

// Decides visibility from two boxes round the measured positions: one surely larger than the
// quads' box, which can rule them out, and one surely inside it, which can confirm them. Only when
// neither settles it are the quads built and their exact box tested.
bool ParticleSystemRenderer::MeasuredMayBeSeen(ParticleSystem& system, const DrawList& list) {
    if (system.particles().empty()) return false;
    const Frustum& frustum = list.frustum();
    if (Measure(system)) {
        const CameraContext& cam = list.context();
        // A quad's corner is its particle's position plus or minus (right cos + up sin) and
        // (up cos - right sin), each times the half size: per axis at most half size times
        // (|right| + |up|) times |cos| + |sin|, which is at most the square root of two. The
        // margin covers the rounding of the corners and of the box, with room to spare.
        const Measured& m = m_measured;
        const float largest = std::max({std::abs(m.min.x), std::abs(m.min.y), std::abs(m.min.z), std::abs(m.max.x),
                                        std::abs(m.max.y), std::abs(m.max.z)});
        // Grows with the coordinates because float rounding does: positions out to 10 and a reach
        // of 0.5 give 0.010105.
        const float margin = 0.01f + 1e-5f * (largest + m.reach);
        Vector3 grow;
        // For a camera along the world axes and a reach of 0.5, x and y grow by about 0.708 plus
        // the margin and z by the margin alone.
        for (int k = 0; k < 3; ++k)
            grow[k] = m.reach * (std::abs(cam.right[k]) + std::abs(cam.up[k])) * 1.4143f * 1.001f + margin;
        const Vector3 lo = m.min - grow, hi = m.max + grow;
        if (std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
            std::isfinite(hi.y) && std::isfinite(hi.z)) {
            // The frustum's box test only grows more willing as a box grows. This box holds the
            // quads' box with the margin to spare: out of view, so are the quads.
            if (!frustum.Intersects((lo + hi) * 0.5f, (hi - lo) * 0.5f)) return false;
            // Every quad's corners lie round its particle, so the quads' box holds the positions'
            // box, here shrunk by the margin: in view, so are the quads.
            const Vector3 in = m.min + Vector3(margin, margin, margin), out = m.max - Vector3(margin, margin, margin);
            // An axis narrower than twice the margin turns the shrunk box inside out, as with a
            // single particle; the exact test below then decides.
            if (in.x <= out.x && in.y <= out.y && in.z <= out.z &&
                frustum.Intersects((in + out) * 0.5f, (out - in) * 0.5f))
                return true;
        }
    }
    if (!Fill(system, list.context())) return false;
    return frustum.Intersects(m_mesh->bounds());
}

// A mesh filled here stays valid for Collect with the same camera, so the work is done once.
bool ParticleSystemRenderer::MayBeSeen(const DrawList& list) {
    ParticleSystem* system = System();
    if (!system) return false;
    if (Unfilled()) return MeasuredMayBeSeen(*system, list);
    // Nothing to draw is nothing Collect would add.
    if (!Fill(*system, list.context())) return false;
    return list.frustum().Intersects(m_mesh->bounds());
}

void ParticleSystemRenderer::Collect(DrawList& list) {
    ParticleSystem* system = System();
    if (!system) return;
    Vector3 centre;
    // The centre only sets the sort depth. Measure sums the positions the same way as the fills,
    // so the draw order does not depend on the path taken.
    if (Unfilled() && Measure(*system)) {
        centre = m_measured.centre;
    } else {
        if (!Fill(*system, list.context())) return;
        centre = m_centre;
    }
    Material* material = sharedMaterial();
    // Made the first time a draw gets here, then shared by all particle renderers and kept until
    // the program ends.
    static Material* fallback = new Material(Shader::Find("Particles/Unlit"));
    if (!material) material = fallback;
    DrawCall call;
    call.mesh = m_mesh.get();
    call.material = material;
    call.properties = HasPropertyBlock() ? &propertyBlock() : nullptr;
    call.layer = gameObject()->layer();
    call.sourceId = GetInstanceID();
    list.Add(call, material->renderQueue(), centre, sortingLayerID(), sortingOrder());
    MarkVisible(true);
}

// Writes four corners and two triangles per particle and returns the sum of the positions. It
// needs at least one particle, or the bounds would come from unset corners; Fill checks that.
Vector3 ParticleSystemRenderer::FillQuads(const ParticleSystem& system, const Matrix4x4* toWorld,
                                          const CameraContext& cam) {
    // The streams the mesh gave back last time are refilled, so a steady particle count
    // allocates nothing.
    const std::vector<Particle>& particles = system.particles();
    const std::size_t n = particles.size();
    Vector3 centre;
    Bounds bounds;
    // The uv and index streams hold the same pattern for every quad, and every stream handed
    // back by the mesh was written here in full: only quads past the previous length need them.
    std::size_t patterned = std::min(m_spareUVs.size() / 4, m_spareIndices.size() / 6);
    // After a mesh fill, both the spare streams and those in the mesh may hold a mesh's pattern.
    // The next two quad fills rewrite each set in full before reuse is trusted again.
    if (m_meshStreamsOut > 0) {
        patterned = 0;
        --m_meshStreamsOut;
    }
    m_spareVertices.resize(n * 4);
    m_spareUVs.resize(n * 4);
    m_spareColors.resize(n * 4);
    m_spareIndices.resize(n * 6);
    for (std::size_t i = patterned; i < n; ++i) {
        Vector2* uv = m_spareUVs.data() + i * 4;
        uv[0] = Vector2(0, 0);
        uv[1] = Vector2(0, 1);
        uv[2] = Vector2(1, 1);
        uv[3] = Vector2(1, 0);
        std::uint32_t* idx = m_spareIndices.data() + i * 6;
        // Quad 3 starts at vertex 12 and has the triangles 12, 13, 14 and 12, 14, 15. The uvs
        // above follow the same corner order as c0 to c3 below.
        const auto base = static_cast<std::uint32_t>(i * 4);
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base;
        idx[4] = base + 2;
        idx[5] = base + 3;
    }
    Vector3* v = m_spareVertices.data();
    Color* col = m_spareColors.data();
    // The last fill's turns become the spare list to search, and the older list is emptied and
    // filled anew without losing its storage.
    m_turns.swap(m_spareTurns);
    m_turns.clear();
    std::size_t previous = 0;  // where the next particle's turn would be in the last fill
    // The bounds the mesh would compute, gathered corner by corner in the same order.
    Vector3 lo, hi;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Vector3 pos = toWorld ? toWorld->MultiplyPoint3x4(p.position) : p.position;
        centre += pos;
        const float half = system.CurrentSize(p) * 0.5f;
        // Particles keep their order while the oldest die and new ones join at the end, so the
        // last fill's turns are walked alongside, skipping a few that are gone.
        float cosA = 1.0f, sinA = 0.0f;
        const float a = p.rotation * Mathf::Deg2Rad;
        // An unrotated particle needs no sine or cosine and does not move the search on, though it
        // still adds an entry for the next fill to step over.
        if (a != 0.0f) {
            std::size_t found = previous;
            const std::size_t limit = std::min(m_spareTurns.size(), previous + kTurnLookAhead);
            // A match by rotation alone is enough: equal angles have equal sines and cosines,
            // whichever particle they came from. If entry 5 is expected and two have died, entry 7
            // matches and the search goes on from 8. After a miss the place stays where it was.
            while (found < limit && std::bit_cast<std::uint32_t>(m_spareTurns[found].rotation) !=
                                        std::bit_cast<std::uint32_t>(p.rotation))
                ++found;
            if (found < limit) {
                cosA = m_spareTurns[found].cosA;
                sinA = m_spareTurns[found].sinA;
                previous = found + 1;
            } else {
                cosA = Mathf::Cos(a);
                sinA = Mathf::Sin(a);
            }
        }
        m_turns.push_back(Turn{p.rotation, cosA, sinA});
        // The half-size axes turned in the camera plane. At 90 degrees r points along the camera's
        // up and u along its left.
        const Vector3 r = (cam.right * cosA + cam.up * sinA) * half;
        const Vector3 u = (cam.up * cosA - cam.right * sinA) * half;
        const Color c = system.CurrentColor(p);
        // Named corners rather than an array: the values stay in registers instead of being
        // stored and read back at another width.
        const Vector3 c0 = pos - r - u, c1 = pos - r + u, c2 = pos + r + u, c3 = pos + r - u;
        v[0] = c0;
        v[1] = c1;
        v[2] = c2;
        v[3] = c3;
        if (i == 0) lo = hi = c0;
        // Paired first, so only one step a particle waits on the last one. Among equal values
        // (signed zeros) the later corner wins either way, as in the mesh's own pass.
        lo = Vector3::Min(lo, Vector3::Min(Vector3::Min(c0, c1), Vector3::Min(c2, c3)));
        hi = Vector3::Max(hi, Vector3::Max(Vector3::Max(c0, c1), Vector3::Max(c2, c3)));
        // Each corner from the local copy: a chained assignment reads back the colour just
        // stored, and that load waits on the two narrower stores before it.
        col[0] = c;
        col[1] = c;
        col[2] = c;
        col[3] = c;
        v += 4;
        col += 4;
    }
    bounds.SetMinMax(lo, hi);
    m_mesh->ExchangeTrustedStreams(m_spareVertices, m_spareUVs, m_spareColors, m_spareIndices, bounds);
    return centre;
}

// Writes one scaled, turned and tinted copy of the source mesh per particle into the spare
// streams; Fill then hands them to the mesh. Both early returns come before centre, bounds or
// streams are touched, so the caller can still fall back to quads.
bool ParticleSystemRenderer::FillMeshes(const ParticleSystem& system, const Matrix4x4* toWorld, Vector3 viewAxis,
                                        Vector3& centre, Bounds& bounds) {
    const Mesh* source = m_Mesh.Get();
    if (!source || source->vertexCount() == 0) return false;
    const std::vector<Vector3>& vertices = source->vertices();
    const std::vector<Vector2>& uv = source->uv();
    const std::vector<Color>& colors = source->colors();
    // All submeshes are joined into one list, so the particles go out as one draw with one
    // material.
    std::vector<int> triangles;
    for (int s = 0; s < source->subMeshCount(); ++s) {
        const std::vector<int> part = source->GetTriangles(s);
        triangles.insert(triangles.end(), part.begin(), part.end());
    }
    if (triangles.empty()) return false;
    const std::vector<Particle>& particles = system.particles();
    const std::size_t n = particles.size(), count = vertices.size();
    // Every stream is rewritten in full: a mesh particle's pattern is the mesh, not a quad, so
    // nothing carries over to the quads drawn when the mode changes back.
    m_spareVertices.resize(n * count);
    m_spareUVs.resize(n * count);
    m_spareColors.resize(n * count);
    m_spareIndices.resize(n * triangles.size());
    Vector3 lo, hi;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Vector3 pos = toWorld ? toWorld->MultiplyPoint3x4(p.position) : p.position;
        centre += pos;
        const float size = system.CurrentSize(p);
        // The turn is about the camera's forward axis, so meshes roll in the view like quads do
        // but are not made to face the camera.
        const Quaternion turn = p.rotation == 0.0f ? Quaternion::identity : Quaternion::AngleAxis(p.rotation, viewAxis);
        const Color tint = system.CurrentColor(p);
        for (std::size_t k = 0; k < count; ++k) {
            const Vector3 at = pos + turn * (vertices[k] * size);
            const std::size_t o = i * count + k;
            m_spareVertices[o] = at;
            // The source may have fewer uvs or colours than vertices; the rest get a zero uv and
            // the plain tint.
            m_spareUVs[o] = k < uv.size() ? uv[k] : Vector2::zero;
            m_spareColors[o] = k < colors.size() ? tint * colors[k] : tint;
            if (i == 0 && k == 0) lo = hi = at;
            lo = Vector3::Min(lo, at);
            hi = Vector3::Max(hi, at);
        }
        // Moves the indices to this particle's copy: with 24 source vertices, index 5 of particle
        // 2 becomes 53.
        const auto base = static_cast<std::uint32_t>(i * count);
        std::uint32_t* idx = m_spareIndices.data() + i * triangles.size();
        for (std::size_t t = 0; t < triangles.size(); ++t) idx[t] = base + static_cast<std::uint32_t>(triangles[t]);
    }
    bounds.SetMinMax(lo, hi);
    // Tells FillQuads that two sets of streams, the mesh's and the spare one, may no longer hold
    // the quad pattern.
    m_meshStreamsOut = 2;
    return true;
}

// The strings name the fields to the visitor and are separate from the member names, so renaming a
// member does not call for changing its string.
void MinMax::VisitFields(FieldVisitor& v) {
    v("m_Min", min);
    v("m_Max", max);
}

void MinMaxColor::VisitFields(FieldVisitor& v) {
    v("m_Mode", mode);
    v("m_ColorMin", colorMin);
    v("m_ColorMax", colorMax);
    v("m_Gradient", gradient);
}

void ParticleBurst::VisitFields(FieldVisitor& v) {
    v("m_Time", time);
    v("m_Count", count);
    v("m_CycleCount", cycleCount);
    v("m_RepeatInterval", repeatInterval);
}

// Visits the same settings the copy constructor copies. Particles, the clock and the play state
// are left out, as they belong to a running system.
void ParticleSystem::VisitFields(FieldVisitor& v) {
    v("m_Duration", m_Duration);
    v("m_Looping", m_Looping);
    v("m_PlayOnAwake", m_PlayOnAwake);
    v("m_StartDelay", m_StartDelay);
    v("m_StartLifetime", m_StartLifetime);
    v("m_StartSpeed", m_StartSpeed);
    v("m_StartSize", m_StartSize);
    v("m_StartRotation", m_StartRotation);
    v("m_StartColor", m_StartColor);
    v("m_GravityModifier", m_GravityModifier);
    v("m_SimulationSpace", m_SimulationSpace);
    v("m_MaxParticles", m_MaxParticles);
    v("m_StopAction", m_StopAction);
    v("m_SimulationSpeed", m_SimulationSpeed);
    v("m_UseAutoRandomSeed", m_UseAutoRandomSeed);
    v("m_RandomSeed", m_RandomSeed);
    v("m_EmissionEnabled", m_EmissionEnabled);
    v("m_RateOverTime", m_RateOverTime);
    v("m_Bursts", m_Bursts);
    v("m_ShapeEnabled", m_ShapeEnabled);
    v("m_ShapeType", m_ShapeType);
    v("m_ShapeRadius", m_ShapeRadius);
    v("m_ShapeAngle", m_ShapeAngle);
    v("m_ShapeBoxSize", m_ShapeBoxSize);
    v("m_ColorOverLifetimeEnabled", m_ColorOverLifetimeEnabled);
    v("m_ColorOverLifetime", m_ColorOverLifetime);
    v("m_SizeOverLifetimeEnabled", m_SizeOverLifetimeEnabled);
    v("m_SizeAtEnd", m_SizeAtEnd);
}

}  // namespace engine
