#pragma once
// Replays a recorded input sequence through the control manager, at the recorded times.
//
// - One sequence plays at a time for the whole process (the session is static). StartSession
//   answers false for an empty sequence and while another one plays.
// - Each poll raises OnPlaybackUpdate(elapsed), then plays every record whose timestamp is due,
//   with the record's own timestamp; when none is left it raises OnPlaybackEnd and stops.
// - A press recorded over the interface is replayed on the element the UI finds at its position
//   now (down, begin-drag, initialise-potential-drag), its moves as move (up the parents) and
//   drag, its release as click, up and end-drag; one that lands on nothing is dropped with a
//   warning.
#include <deque>
#include <map>
#include <optional>

#include "Corvane/Modules/ControlLibrary/BaseGameController.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class RecordedInputPlaybackController final : public BaseGameController {
public:
    using BaseGameController::BaseGameController;

    static inline engine::Event<float> OnPlaybackUpdate;
    static inline engine::Event<> OnPlaybackEnd;

    static bool StartSession(const std::deque<InputData>& sequence);
    static void StopSession();
    static bool IsPlaying() { return s_ReadyToPlay; }

    void ManualUpdate() override;

private:
    void Play(const InputData& record);

    std::map<int, engine::Handle<engine::GameObject>> m_activeUIObjects;

    static inline std::optional<std::deque<InputData>> s_PlaybackSession;
    static inline bool s_ReadyToPlay = false;
    static inline float s_StartTimestamp = 0.0f;
};

}  // namespace Corvane
