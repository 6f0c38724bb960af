#pragma once
// Plays a sequence (TimelineAsset) on the scene: each clip's asset makes a behaviour for the
// director's graph, with scene references resolved through the director's bindings (names to
// scene objects), and the director tells the behaviours what its time does.
//
//   Play      builds the graph when there is none and starts it (every behaviour's OnGraphStart,
//             once per graph), then plays from the current time; clips at that time start at once.
//             Playing again does nothing; after Pause it resumes.
//   the frame in the "tweens and timeline directors" phase, after the tweens: time moves by the
//             scaled delta; a clip that time enters gets OnBehaviourPlay (playback), one it
//             leaves OnBehaviourPause, one it is inside ProcessFrame; a clip jumped over in one
//             frame gets play then pause, so short triggers are never lost. At the end of the
//             sequence the director stops.
//   Pause     pauses the clips time is inside (OnBehaviourPause) and keeps the time.
//   Stop      pauses the playing clips, stops the graph (OnGraphStop), drops it and goes back to 0.
//   Evaluate  tells the clips at the current time what they would show (OnBehaviourPlay with an
//             evaluate flag, ProcessFrame); on a director that is not playing they are paused
//             again right after.
// A clip's playable time is where the director is inside it, clamped to [0, duration], so a clip
// left at its end reports its full duration. Leaving clips are told before entering ones.
// A director disabled or deactivated while playing pauses and plays on when enabled again; one
// destroyed stops. Without a sequence (none set, or one that failed to load) it plays nothing.
// With m_PlayOnAwake it plays when its first frame begins (before the first Update), so the
// components beside it can turn that off as they wake.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };

// One entry of a director's bindings: what a clip's {"exposedName": m_Name} means here.
struct DirectorBinding {
    std::string m_Name;
    Handle<Object> m_Value;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Value", m_Value);
    }
};

class PlayableDirector : public Component, public IExposedPropertyTable {
public:
    Handle<TimelineAsset> m_PlayableAsset;
    bool m_PlayOnAwake = true;
    std::vector<DirectorBinding> m_Bindings;

    PlayableDirector();
    // Copies go through the field list (a graph is never copied).
    PlayableDirector(const PlayableDirector&) = delete;
    ~PlayableDirector() override;

    TimelineAsset* playableAsset() const { return m_PlayableAsset.Get(); }
    // Stops the director and drops its graph first.
    void SetPlayableAsset(TimelineAsset* asset);
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }

    PlayState state() const { return m_state; }
    bool playableGraphValid() const { return m_graphBuilt; }
    double time() const { return m_time; }
    // Moves the time; the next evaluation tells the clips (nothing between is jumped over).
    void SetTime(double time);
    double duration() const;

    void Play();
    void Pause();
    void Resume() { Play(); }
    void Stop();
    void Evaluate();
    // Drops the graph and builds a fresh one from the sequence, keeping time and play state.
    void RebuildGraph();

    Object* GetReferenceValue(std::string_view name) const override;
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The frame's step (the timeline phase calls it; tests may too).
    void Advance(float deltaTime);

    void VisitFields(FieldVisitor& v) {
        v("m_PlayableAsset", m_PlayableAsset);
        v("m_PlayOnAwake", m_PlayOnAwake);
        v("m_Bindings", m_Bindings);
    }

private:
    // A clip's times are copied, so that a graph never reads a sequence that changed or went
    // away after it was built.
    struct ClipInstance {
        double start = 0.0;
        double duration = 0.0;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
        bool justLeft = false;  // within the current evaluation
    };

    void BuildGraph();
    void DestroyGraph();
    void StartGraph();
    void EvaluateAt(FrameEvaluationType type, float deltaTime, const double* from);
    void PauseActive(FrameEvaluationType type);
    Playable PlayableOf(const ClipInstance& instance) const;
    void Tell(ClipInstance& instance, void (*call)(PlayableBehaviour&, const Playable&, const FrameData&),
              const FrameData& info);

    std::vector<ClipInstance> m_graph;
    bool m_graphBuilt = false;
    bool m_graphStarted = false;
    bool m_resumeOnEnable = false;
    bool m_autoPlayDone = false;
    bool m_listed = false;  // in the world's list of directors to step
    std::uint32_t m_graphGeneration = 0;
    PlayState m_state = PlayState::Paused;
    double m_time = 0.0;
    double m_graphDuration = 0.0;

    friend class TimelineService;
};

}  // namespace engine
