#pragma once
// Plays the game's named audio events through a small static front.
//
// Seam: the audio manager proper (event table, pooled sources, fades, the ad mute) is a later
// change. Until then the static operations do nothing but record each call, in order, so that
// callers can be tested; Play answers with no source.
#include <optional>
#include <type_traits>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"

namespace engine {
class AudioSource;
}

namespace Corvane {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    struct PlayCall {
        int audioEvent = 0;
        bool loop = false;
        std::optional<float> pitch;   // none: 1
        std::optional<float> volume;  // none: the event's own
        float timeToFadeIn = 0.0f;
        float delay = 0.0f;
        friend bool operator==(const PlayCall&, const PlayCall&) = default;
    };
    struct Calls {
        std::vector<PlayCall> plays;
        std::vector<bool> setAudioEnabled;
    };

    // Events are members of an enumeration marked as the game's audio events, or their values.
    template <class E>
        requires std::is_enum_v<E>
    static engine::AudioSource* Play(E audioEvent, bool loop = false, std::optional<float> pitch = {},
                                     std::optional<float> volume = {}, float timeToFadeIn = 0.0f, float delay = 0.0f) {
        return PlayEvent(PlayCall{static_cast<int>(audioEvent), loop, pitch, volume, timeToFadeIn, delay});
    }
    static void SetAudioEnabled(bool enabled);

    // What the stand-in was asked, in order (tests clear it).
    static Calls& RecordedCalls();

private:
    static engine::AudioSource* PlayEvent(const PlayCall& call);
};

}  // namespace Corvane
