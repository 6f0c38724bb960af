#pragma once
// CPU particle systems, simulated in scaled time in the ParticlesAndAudio phase and drawn by the
// ParticleSystemRenderer on the same object: as camera-facing quads (Billboard), or as a copy of
// the renderer's mesh per particle (Mesh: scaled by the particle's size, turned by its rotation
// about the view axis, tinted by its colour; without a readable mesh the quads are drawn).
//
// - A frame first ages and moves the live particles (dead ones go), then emits: the emission
//   rate (particles per second, fractions carried over), then the bursts whose time was reached.
//   A particle emitted in a frame starts with its full lifetime and ages from the next frame.
// - Start values: lifetime, speed, size, rotation and colour are constants or random between
//   two values (MinMax); the colour may also be a two-key gradient (random point on it) and is
//   multiplied over the lifetime by colorOverLifetime when enabled.
// - Local space keeps particles relative to the system's object (they move with it); world space
//   leaves them where they were emitted.
// - Play / Stop / Clear / Emit act on the system and, with withChildren, on every particle system
//   below it. Stop with StopEmitting lets live particles finish; StopEmittingAndClear removes them.
//   Once stopped and empty the system stops playing and fires `stopped` (and its stop action:
//   OnParticleSystemStopped to the object's components, disable or destroy the object).
// - GetParticles copies live particles out (up to the buffer's size), SetParticles replaces them;
//   a particle set with remainingLifetime <= 0 dies on the next update.
// - Random draws come from the system's own seeded generator (randomSeed; auto seeds from the
//   engine's Random when useAutoRandomSeed).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class Mesh;
class ParticleSystemRenderer;
struct CameraContext;

struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float constant) : min(constant), max(constant) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Evaluate(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
    void VisitFields(FieldVisitor& v);
};

struct MinMaxColor {
    enum class Mode { Color, TwoColors, Gradient };
    Mode mode = Mode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradient;
    MinMaxColor() = default;
    MinMaxColor(Color c) : colorMin(c), colorMax(c) {}
    MinMaxColor(Color a, Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    static MinMaxColor TwoKeyGradient(Color atStart, Color atEnd);
    Color Evaluate(RandomGenerator& random) const;
    void VisitFields(FieldVisitor& v);
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemRenderMode { Billboard = 0, Mesh = 4 };
inline std::span<const EnumName> EnumNames(ParticleSystemRenderMode) {
    static constexpr EnumName names[] = {{"Billboard", ParticleSystemRenderMode::Billboard},
                                         {"Mesh", ParticleSystemRenderMode::Mesh}};
    return names;
}
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5, Circle = 10, Point = 100 };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees
    Color startColor = Color::white;
    std::uint32_t randomSeed = 0;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    void VisitFields(FieldVisitor& v);
};

class ParticleSystem : public Component {
public:
    using RequiredComponents = RequireComponents<ParticleSystemRenderer>;

    struct EmitParams {
        bool hasPosition = false;
        Vector3 position;
        bool hasVelocity = false;
        Vector3 velocity;
        bool hasStartLifetime = false;
        float startLifetime = 0.0f;
        bool hasStartSize = false;
        float startSize = 0.0f;
        bool hasStartColor = false;
        Color startColor;
        bool hasRotation = false;
        float rotation = 0.0f;
        // With a position given, still offset it by the shape (as the engine's flag of that name).
        bool applyShapeToPosition = false;
        void SetPosition(Vector3 p) {
            hasPosition = true;
            position = p;
        }
        void SetVelocity(Vector3 v) {
            hasVelocity = true;
            velocity = v;
        }
        void SetStartLifetime(float t) {
            hasStartLifetime = true;
            startLifetime = t;
        }
        void SetStartSize(float s) {
            hasStartSize = true;
            startSize = s;
        }
        void SetStartColor(Color c) {
            hasStartColor = true;
            startColor = c;
        }
        void SetRotation(float r) {
            hasRotation = true;
            rotation = r;
        }
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Runs the simulation forward by t seconds now (restart: from the beginning).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    int GetParticles(std::vector<Particle>& out) const;  // fills up to out.size(); returns the count
    int GetParticles(std::vector<Particle>& out, int size) const;
    void SetParticles(const std::vector<Particle>& particles, int size = -1);
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_playing && m_emitting && !m_paused; }
    bool isStopped() const { return !m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool IsAlive(bool withChildren = true) const;
    float time() const { return m_time; }
    // Moves on whenever the particles may have changed (every step, emission, replacement), so
    // that what is drawn from them can be kept while it does not.
    std::uint64_t revision() const { return m_revision; }

    // Fires once each time the system has stopped and its last particle died.
    Event<> stopped;

    // The frame step (the render module calls it with the scaled delta).
    void Advance(float dt);

    // The generator starts over as it does on the first Awake: from a new draw of the engine's
    // Random with useAutoRandomSeed, else from randomSeed (a reused copy set up as a new one).
    void Reseed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    // Main.
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    float m_StartDelay = 0.0f;
    MinMax m_StartLifetime = MinMax(5.0f);
    MinMax m_StartSpeed = MinMax(5.0f);
    MinMax m_StartSize = MinMax(1.0f);
    MinMax m_StartRotation = MinMax(0.0f);
    MinMaxColor m_StartColor;
    float m_GravityModifier = 0.0f;
    ParticleSystemSimulationSpace m_SimulationSpace = ParticleSystemSimulationSpace::Local;
    int m_MaxParticles = 1000;
    ParticleSystemStopAction m_StopAction = ParticleSystemStopAction::None;
    float m_SimulationSpeed = 1.0f;
    bool m_UseAutoRandomSeed = true;
    std::uint32_t m_RandomSeed = 0;
    // Emission.
    bool m_EmissionEnabled = true;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    // Shape.
    bool m_ShapeEnabled = true;
    ParticleSystemShapeType m_ShapeType = ParticleSystemShapeType::Cone;
    float m_ShapeRadius = 1.0f;
    float m_ShapeAngle = 25.0f;
    Vector3 m_ShapeBoxSize = Vector3::one;
    // Over lifetime.
    bool m_ColorOverLifetimeEnabled = false;
    Gradient m_ColorOverLifetime;
    bool m_SizeOverLifetimeEnabled = false;
    float m_SizeAtEnd = 0.0f;  // size multiplier at death, linear from 1

    // Current colour and size of a particle (over-lifetime modules applied).
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne(const EmitParams* params);
    void Shape(Vector3& position, Vector3& direction);
    void Restart();
    void FinishIfDone();

    std::vector<Particle> m_particles;
    RandomGenerator m_random;
    bool m_seeded = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    bool m_finished = true;  // stop already reported
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_emitCarry = 0.0f;
    std::vector<int> m_burstCycles;
    std::uint64_t m_revision = 0;
    // Whether the renderer was last told there are particles: it is told again only when that
    // changes, so cameras skip a system with none without asking it.
    void Restocked();
    bool m_stocked = false;
    Handle<ParticleSystemRenderer> m_renderer;
};

// Draws a sibling ParticleSystem's particles as quads facing the camera.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ParticleSystemRenderer(const ParticleSystemRenderer& other);
    ~ParticleSystemRenderer() override;
    void Collect(DrawList& list) override;
    // Fills the geometry for the list's camera (kept for the next camera that sees it alike)
    // and tells whether its bounds meet the frustum.
    bool MayBeSeen(const DrawList& list) override;
    bool HasDraws() const override;
    // The system on the object gained its first particles or lost its last.
    void SystemRestocked() { DrawsChanged(); }

    ParticleSystemRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(ParticleSystemRenderMode mode) { m_RenderMode = mode; }
    Mesh* mesh() const { return m_Mesh.Get(); }
    void SetMesh(Mesh* mesh) { m_Mesh = mesh; }
    void VisitFields(FieldVisitor& v);

    ParticleSystemRenderMode m_RenderMode = ParticleSystemRenderMode::Billboard;
    Handle<Mesh> m_Mesh;

private:
    ParticleSystem* System() const;
    // Fills m_mesh from the system's particles as seen along the given camera axes, unless the
    // last fill was made from the same particles, pose and axes; false when there is nothing to
    // draw.
    bool Fill(ParticleSystem& system, const CameraContext& camera);
    // For a device that reads no geometry (RenderDevice::readsGeometry) and quads: the particles'
    // mean position and a box around their positions, kept while the particles and pose are the
    // same; false when there is nothing to draw or a value is not finite (a fill decides then).
    bool Measure(ParticleSystem& system);
    // Whether the quads, unfilled, can be inside the list's frustum: a box sure to hold them
    // settles it when it is out of view, one sure to lie inside them when it is in view; between
    // the two the quads are filled and their own bounds tested, so the answer is always the
    // filled quads' answer.
    bool MeasuredMayBeSeen(ParticleSystem& system, const DrawList& list);
    bool Unfilled() const;
    // Fills the streams with one quad per particle facing the camera and hands them to m_mesh;
    // returns the sum of the particles' positions.
    Vector3 FillQuads(const ParticleSystem& system, const Matrix4x4* toWorld, const CameraContext& camera);
    // Fills the streams with one copy of the mesh per particle; false when the mesh has nothing
    // to copy.
    bool FillMeshes(const ParticleSystem& system, const Matrix4x4* toWorld, Vector3 viewAxis, Vector3& centre,
                    Bounds& bounds);

    // The turn of a billboard: its rotation and that angle's cosine and sine.
    struct Turn {
        float rotation;
        float cosA;
        float sinA;
    };

    mutable Handle<ParticleSystem> m_system;
    std::unique_ptr<Mesh> m_mesh;
    // The turns of the last quads filled, in particle order: a particle keeps its rotation for
    // life, so most quads find their cosine and sine here instead of computing them again.
    std::vector<Turn> m_turns;
    std::vector<Turn> m_spareTurns;
    std::vector<Vector3> m_spareVertices;
    std::vector<Vector2> m_spareUVs;
    std::vector<Color> m_spareColors;
    std::vector<std::uint32_t> m_spareIndices;
    // Exchanges since the last mesh fill that may still hand back mesh streams (the mesh keeps
    // one set while the renderer fills the other), whose uv and index streams hold no quads.
    int m_meshStreamsOut = 0;
    // What the last fill was made from: cameras that see the system alike in one frame (and
    // frames of a paused system) draw the same geometry without filling it again.
    struct Filled {
        ObjectId system;
        std::uint64_t revision = 0;
        std::uint64_t worldStamp = 0;
        Vector3 right, up, forward;
        ParticleSystemRenderMode mode = ParticleSystemRenderMode::Billboard;
        ObjectId mesh;
        std::uint64_t meshRevision = 0;
        bool local = false;
        bool valid = false;
    };
    Filled m_filled;
    Vector3 m_centre;  // the last fill's mean particle position
    struct Measured {
        ObjectId system;
        std::uint64_t revision = 0;
        std::uint64_t worldStamp = 0;
        bool local = false;
        bool valid = false;  // false also when the last measure found nothing to draw
        Vector3 centre;      // as a fill would find it
        Vector3 min, max;    // of the particles' positions
        float reach = 0.0f;  // the largest half size
    };
    Measured m_measured;
};

}  // namespace engine
