#pragma once
// Seam: the audio manager's Stop(event, fade-out) comes with the audio manager proper. Until
// then the run's stops are recorded here, in order, so that callers can be tested.
#include <vector>

#include "Scripts/Game/Audio/AudioEvents.h"

namespace Run {

class AudioStops {
public:
    struct StopCall {
        AudioEvents audioEvent = AudioEvents::None;
        float fadeOut = 0.0f;
        friend bool operator==(const StopCall&, const StopCall&) = default;
    };

    static void Stop(AudioEvents audioEvent, float fadeOut = 0.0f) { Calls().push_back({audioEvent, fadeOut}); }
    static std::vector<StopCall>& Calls() {
        static std::vector<StopCall> calls;
        return calls;
    }
};

}  // namespace Run
