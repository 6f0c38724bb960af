/*
 * Plays a timeline asset by building one behaviour per clip and telling it when the director's
 * time enters, stays in or leaves that clip. TimelineService calls Advance on playing directors
 * each frame; Advance moves m_time, and EvaluateAt turns the new time into callbacks. A graph is
 * built first, then started by Play, and is told to stop only if it was started. Behaviours may
 * call back into the director, so m_graphGeneration changes whenever a graph is built or
 * destroyed, and the loops over the clips end once it differs from the value they began with.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"

namespace engine {

// The world's playing directors, stepped in the Tweens phase after the tween update so that a
// clip's tween and its director move by the same delta in the same frame.
class TimelineService {
public:
    explicit TimelineService(World& world)
        : m_hook(world.phases().Add(
              FramePhase::Tweens, [this, &world] { Step(world.time().deltaTime); }, TweenService::kPhaseOrder + 1)) {}

    // m_listed stays set until Step drops the director, so pausing and playing again before then
    // does not list it twice.
    void Add(PlayableDirector& director) {
        if (director.m_listed) return;
        director.m_listed = true;
        m_directors.emplace_back(&director);
    }

private:
    void Step(float deltaTime) {
        // Directors played during the step start moving on the next one.
        const std::vector<Handle<PlayableDirector>> snapshot = m_directors;
        // Each handle is resolved at its turn, because a behaviour of an earlier director may have
        // destroyed a later one.
        for (const Handle<PlayableDirector>& handle : snapshot) {
            PlayableDirector* d = handle.Get();
            if (d && d->state() == PlayState::Playing && d->isActiveAndEnabled() && !d->markedForDestruction())
                d->Advance(deltaTime);
        }
        std::erase_if(m_directors, [](const Handle<PlayableDirector>& handle) {
            PlayableDirector* d = handle.Get();
            if (d && d->state() == PlayState::Playing) return false;
            // Cleared so that the next Play can list the director again.
            if (d) d->m_listed = false;
            return true;
        });
    }

    std::vector<Handle<PlayableDirector>> m_directors;
    Subscription m_hook;
};

namespace {

// The end is excluded: a clip at 2 lasting 3 holds 2.0 but not 5.0, where the next clip may begin.
// A clip of zero length holds no time at all.
template <class C> bool Inside(const C& clip, double t) { return t >= clip.start && t < clip.start + clip.duration; }

void CallPlay(PlayableBehaviour& b, const Playable& p, const FrameData& f) { b.OnBehaviourPlay(p, f); }
void CallPause(PlayableBehaviour& b, const Playable& p, const FrameData& f) { b.OnBehaviourPause(p, f); }
void CallProcess(PlayableBehaviour& b, const Playable& p, const FrameData& f) { b.ProcessFrame(p, f); }

}  // namespace

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

// Stops while the old graph still stands, so its behaviours are told to leave, and the new asset
// begins at time 0. Setting the same asset again leaves playback alone.
void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
    if (asset == m_PlayableAsset.Get()) return;
    Stop();
    m_PlayableAsset = asset;
}

// Moves the time only; clips hear of it at the next evaluation. There is no upper limit here.
void PlayableDirector::SetTime(double time) { m_time = time < 0.0 ? 0.0 : time; }

// While a graph stands this is the length taken when it was built, so a change to the asset's
// length shows only after a rebuild.
double PlayableDirector::duration() const {
    if (m_graphBuilt) return m_graphDuration;
    const TimelineAsset* asset = m_PlayableAsset.Get();
    return asset ? asset->duration() : 0.0;
}

// For a clip at 2 lasting 3, director time 4 gives 2, time 1 gives 0 and time 6 gives 3.
// std::clamp requires that the duration is not negative.
Playable PlayableDirector::PlayableOf(const ClipInstance& instance) const {
    const double local = std::clamp(m_time - instance.start, 0.0, instance.duration);
    return Playable(instance.duration, local, const_cast<PlayableDirector*>(this));
}

void PlayableDirector::Tell(ClipInstance& instance, void (*call)(PlayableBehaviour&, const Playable&, const FrameData&),
                            const FrameData& info) {
    if (!instance.behaviour) return;
    const Playable playable = PlayableOf(instance);
    PlayableBehaviour& behaviour = *instance.behaviour;
    GuardedCall([&] { call(behaviour, playable, info); }, this);
}

// Replaces the current graph with one instance per clip of the unmuted tracks. A clip without an
// asset, or whose asset returns null, still gets an instance, but there is no behaviour to tell.
void PlayableDirector::BuildGraph() {
    DestroyGraph();
    TimelineAsset* asset = m_PlayableAsset.Get();
    if (!asset) return;
    const bool built = GuardedCall(
        [&] {
            for (const auto& track : asset->tracks()) {
                if (track->m_Muted) continue;
                track->OnBuildGraph(track->clips());
                for (const TimelineClip& clip : track->clips()) {
                    ClipInstance instance;
                    instance.start = clip.start;
                    instance.duration = clip.duration;
                    if (clip.asset) instance.behaviour = clip.asset->CreatePlayable(*this, gameObject());
                    m_graph.push_back(std::move(instance));
                }
            }
        },
        this);
    // The build is all or nothing: a failure at one clip discards the instances made before it,
    // and callers see m_graphBuilt still false.
    if (!built) {
        m_graph.clear();
        return;
    }
    m_graphBuilt = true;
    m_graphDuration = asset->duration();
    ++m_graphGeneration;
}

// Does not pause active clips; Stop and RebuildGraph call PauseActive before they get here.
void PlayableDirector::DestroyGraph() {
    if (!m_graphBuilt && m_graph.empty()) return;
    // Behaviours may call back into the director; they see it without a graph.
    std::vector<ClipInstance> graph = std::move(m_graph);
    m_graph.clear();
    const bool started = m_graphStarted;
    m_graphBuilt = false;
    m_graphStarted = false;
    ++m_graphGeneration;
    // A graph built only for Evaluate was never started, so it gets no OnGraphStop.
    if (!started) return;
    for (ClipInstance& instance : graph) {
        if (!instance.behaviour) continue;
        const Playable playable = PlayableOf(instance);
        PlayableBehaviour& behaviour = *instance.behaviour;
        GuardedCall([&] { behaviour.OnGraphStop(playable); }, this);
    }
}

void PlayableDirector::StartGraph() {
    if (m_graphStarted) return;
    // Set before the callbacks, so a behaviour that calls Play from OnGraphStart does not start
    // the graph again. It also stays set over a pause, so resuming sends no second OnGraphStart.
    m_graphStarted = true;
    const std::uint32_t generation = m_graphGeneration;
    for (std::size_t i = 0; i < m_graph.size() && generation == m_graphGeneration; ++i) {
        ClipInstance& instance = m_graph[i];
        if (!instance.behaviour) continue;
        const Playable playable = PlayableOf(instance);
        PlayableBehaviour& behaviour = *instance.behaviour;
        GuardedCall([&] { behaviour.OnGraphStart(playable); }, this);
    }
}

// Tells the clips what the current time means for them, in two rounds: leaving, then entering and
// processing. from is the time before the step, or null when no time was played through and clips
// passed over must not be reported.
void PlayableDirector::EvaluateAt(FrameEvaluationType type, float deltaTime, const double* from) {
    const FrameData info{deltaTime, type};
    const std::uint32_t generation = m_graphGeneration;
    // Which clips are entered or left is judged by this one value, even if a behaviour moves
    // m_time meanwhile.
    const double t = m_time;
    // Leaving first, so that a clip that ends where the next one begins lets go before it starts.
    for (std::size_t i = 0; i < m_graph.size() && generation == m_graphGeneration; ++i) {
        ClipInstance& instance = m_graph[i];
        if (instance.active && !Inside(instance, t)) {
            instance.active = false;
            instance.justLeft = true;
            Tell(instance, &CallPause, info);
        }
    }
    for (std::size_t i = 0; i < m_graph.size() && generation == m_graphGeneration; ++i) {
        ClipInstance& instance = m_graph[i];
        const ClipInstance& clip = instance;
        // Keeps a clip that left in the first round from counting as passed over. A clip at 2
        // lasting 1, entered at exactly 2.0, leaves on a step from 2.0 to 3.5; its start lies
        // within that step, so without the flag it would be played and paused again.
        const bool justLeft = std::exchange(instance.justLeft, false);
        if (instance.active) {
            Tell(instance, &CallProcess, info);
        } else if (Inside(clip, t)) {
            instance.active = true;
            Tell(instance, &CallPlay, info);
            // The generation is compared first because instance no longer exists once the graph is
            // destroyed.
            if (generation == m_graphGeneration && instance.active) Tell(instance, &CallProcess, info);
        } else if (from && !justLeft && clip.start >= *from && clip.start < t) {
            // Begun and ended within this step.
            Tell(instance, &CallPlay, info);
            // No ProcessFrame comes between the two: on a step from 1.0 to 1.5, a clip from 1.1 to
            // 1.3 gets play and pause, and active stays false.
            if (generation == m_graphGeneration) Tell(instance, &CallPause, info);
        }
    }
}

void PlayableDirector::PauseActive(FrameEvaluationType type) {
    const FrameData info{0.0f, type};
    const std::uint32_t generation = m_graphGeneration;
    for (std::size_t i = 0; i < m_graph.size() && generation == m_graphGeneration; ++i) {
        ClipInstance& instance = m_graph[i];
        if (!instance.active) continue;
        // Cleared before the call, so a behaviour that pauses or stops the director from here is
        // not told twice.
        instance.active = false;
        Tell(instance, &CallPause, info);
    }
}

void PlayableDirector::Play() {
    if (!m_PlayableAsset) return;
    // An explicit Play before Start uses up the automatic one, so Start does not resume a director
    // paused in between.
    m_autoPlayDone = true;
    if (!m_graphBuilt) BuildGraph();
    if (!m_graphBuilt) return;
    if (m_state == PlayState::Playing) return;
    const std::uint32_t generation = m_graphGeneration;
    StartGraph();
    if (generation != m_graphGeneration || !m_graphBuilt) return;  // a behaviour stopped it
    // Set before the first evaluation, because Pause does nothing unless the state is Playing and
    // a behaviour may call it from there.
    m_state = PlayState::Playing;
    if (World* world = World::TryCurrent()) world->Service<TimelineService>().Add(*this);
    EvaluateAt(FrameEvaluationType::Playback, 0.0f, nullptr);
}

// The graph and the time are kept, so Play goes on from here and enters the clips at that time
// anew.
void PlayableDirector::Pause() {
    if (m_state != PlayState::Playing) return;
    m_state = PlayState::Paused;
    PauseActive(FrameEvaluationType::Playback);
}

// The order matters: active clips are paused while the graph stands, then OnGraphStop is sent, and
// the time returns to 0 last so that those callbacks still see where playback stopped.
void PlayableDirector::Stop() {
    m_resumeOnEnable = false;
    if (m_graphBuilt) PauseActive(FrameEvaluationType::Playback);
    m_state = PlayState::Paused;
    DestroyGraph();
    m_time = 0.0;
}

// Shows the current time without moving it. On a director that is not playing, a clip under that
// time gets play, process and pause within this one call.
void PlayableDirector::Evaluate() {
    if (!m_PlayableAsset) return;
    if (!m_graphBuilt) BuildGraph();
    if (!m_graphBuilt) return;
    EvaluateAt(FrameEvaluationType::Evaluate, 0.0f, nullptr);
    // Only a playing director keeps clips playing.
    if (m_state != PlayState::Playing) PauseActive(FrameEvaluationType::Evaluate);
}

void PlayableDirector::RebuildGraph() {
    const bool wasPlaying = m_state == PlayState::Playing;
    if (m_graphBuilt) PauseActive(FrameEvaluationType::Playback);
    // Play returns early for a director already Playing, so the state must drop first for the
    // restart below to happen.
    m_state = PlayState::Paused;
    const double time = m_time;
    BuildGraph();
    // Restores the position in case a behaviour changed it while the old graph was being stopped.
    m_time = time;
    if (wasPlaying) Play();
}

void PlayableDirector::Advance(float deltaTime) {
    if (m_state != PlayState::Playing || !m_graphBuilt) return;
    const double from = m_time;
    const double end = duration();
    m_time += deltaTime;
    const bool finished = m_time >= end;
    // With a length of 5, a step of 0.2 from 4.9 lands on 5.0, not 5.1. Clips ending at 5 no
    // longer hold that time, so they are left before Stop runs.
    if (finished) m_time = end;
    const std::uint32_t generation = m_graphGeneration;
    EvaluateAt(FrameEvaluationType::Playback, deltaTime, &from);
    // A behaviour may have stopped, paused or rebuilt the director during the evaluation, and then
    // the end is not acted on.
    if (finished && generation == m_graphGeneration && m_state == PlayState::Playing) Stop();
}

// The first binding of a name wins.
Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    for (const DirectorBinding& binding : m_Bindings)
        if (binding.m_Name == name) return binding.m_Value.Get();
    return nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    for (DirectorBinding& binding : m_Bindings) {
        if (binding.m_Name == name) {
            binding.m_Value = value;
            return;
        }
    }
    m_Bindings.push_back(DirectorBinding{std::string(name), value});
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    // Removes every binding of the name; a second one left behind would be found by
    // GetReferenceValue.
    std::erase_if(m_Bindings, [&](const DirectorBinding& b) { return b.m_Name == name; });
}

void PlayableDirector::Start() {
    if (m_PlayOnAwake && !m_autoPlayDone) Play();
    m_autoPlayDone = true;
}

// Resumes only what OnDisable paused; a Stop while disabled clears the flag.
void PlayableDirector::OnEnable() {
    if (!m_resumeOnEnable) return;
    m_resumeOnEnable = false;
    Play();
}

// A director being destroyed is left to OnDestroy, whose Stop pauses its clips and ends the graph.
void PlayableDirector::OnDisable() {
    if (m_state != PlayState::Playing || markedForDestruction()) return;
    Pause();
    m_resumeOnEnable = true;
}

void PlayableDirector::OnDestroy() { Stop(); }

}  // namespace engine
