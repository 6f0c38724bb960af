#pragma once
// Plays the tween sequence of the director beside it and, while any input-blocking sequence
// plays, keeps the player's input locked: the control manager's lock "SwoopDirectorLock" from
// the first such Play, and the UI event system off from the frame after it; both come back when
// the last one ends (the event system a frame later).
//
// - The component rests disabled; Play enables it, and each frame it checks whether its director
//   still plays. When it does not, OnSequenceCompleted is raised and the component rests again
//   (a handler that plays the director again keeps it going).
// - A director counts once in s_InputLock however often Play is called, and gives its count back
//   when it rests, is disabled or deactivated, or is destroyed, so input always comes back.
// - The event system switched off is the one current at the first lock; a lock taken again
//   before it came back keeps that one, so it is never lost.
#include <string_view>

#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineAsset.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {
class EventSystem;
}

namespace Corvane {

class SwoopDirector : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::PlayableDirector>;

    static constexpr std::string_view INPUT_LOCK = "SwoopDirectorLock";
    static inline int s_InputLock = 0;
    static inline engine::Event<> OnSequenceCompleted;
    static inline engine::Handle<engine::EventSystem> s_MainEventSystem;

    engine::PlayableDirector* Director() const;
    SwoopTimelineAsset* PlayableAsset() const;

    void Play();
    void Stop();
    void Evaluate();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();
    static void LockInput();
    static void UnlockInput();

    bool m_counted = false;  // holds one of s_InputLock's counts
};

}  // namespace Corvane
