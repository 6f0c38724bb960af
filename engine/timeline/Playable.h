#pragma once
// What a clip's behaviour is told while its director plays: when the sequence starts, when time
// enters the clip (playing it or only evaluating it), each evaluation while time is inside it,
// and when time leaves it or the director pauses or stops.
#include "engine/core/Object.h"

namespace engine {

class PlayableDirector;

// Why a clip is being told something.
enum class FrameEvaluationType { Evaluate = 0, Playback = 1 };

struct FrameData {
    float deltaTime = 0.0f;  // timeline seconds since the previous evaluation
    FrameEvaluationType evaluationType = FrameEvaluationType::Playback;
};

// A clip as its behaviour sees it: its length and where the director's time is inside it
// (clamped to [0, duration]).
class Playable {
public:
    Playable(double duration, double time, PlayableDirector* director)
        : m_duration(duration), m_time(time), m_director(director) {}
    double GetDuration() const { return m_duration; }
    double GetTime() const { return m_time; }
    PlayableDirector* director() const { return m_director; }

private:
    double m_duration;
    double m_time;
    PlayableDirector* m_director;
};

// The behaviour a clip makes for each graph. Exceptions escaping a callback are logged against
// the director and the other clips go on.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(const Playable& playable) { (void)playable; }
    virtual void OnGraphStop(const Playable& playable) { (void)playable; }
    virtual void OnBehaviourPlay(const Playable& playable, const FrameData& info) { (void)playable, (void)info; }
    virtual void OnBehaviourPause(const Playable& playable, const FrameData& info) { (void)playable, (void)info; }
    virtual void ProcessFrame(const Playable& playable, const FrameData& info) { (void)playable, (void)info; }
};

}  // namespace engine
