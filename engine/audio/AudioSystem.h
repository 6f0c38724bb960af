#pragma once
// The per-world audio service: the device, the listener, and every voice's clock.
//
//   AudioSystem& audio = world.Service<AudioSystem>();
//   audio.Open("openal");                   // the game; "null" records, for tests
//
// Until a device is opened the service is silent (game logic runs the same). Opening OpenAL when
// no sound device exists logs one warning and stays silent.
//
// Each frame, in the ParticlesAndAudio phase (after LateUpdate, so sounds follow where objects
// ended up), it moves every voice's clock by the unscaled frame time times its source's pitch,
// ends or wraps voices that reached the end of their clip, works out each voice's gain, pitch
// and pan from its source, mixer group and the listener, and tells the device what changed.
// Voices whose source is gone, disabled or inactive stop there too.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/backends/openal/OpenALDevice.h"
#include "engine/audio/detail/VoiceMix.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

class AudioSystem {
public:
    static constexpr int kDefaultRealVoices = 32;

    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current world's service (made on first use); nullptr without a world.
    static AudioSystem* Current();

    // "openal" (settings apply) or "null" (recording, for tests). When OpenAL cannot be opened:
    // one warning, a silent device, and false. An unknown name is an error and changes nothing.
    bool Open(std::string_view backend, const OpenALSettings& settings = {});
    // Any device (tests); sounds playing move over to it at their current time.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *m_device; }
    // True while no real device is in use (never opened, or opening failed).
    bool silent() const { return m_silent; }

    bool paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    float volume() const { return m_volume; }
    void SetVolume(float volume);

    // How many voices the device plays at once; the rest go virtual by priority, then loudness.
    int maxRealVoices() const { return m_maxRealVoices; }
    void SetMaxRealVoices(int count) { m_maxRealVoices = count < 0 ? 0 : count; }
    // Voices with a running clock (playing, waiting, paused, or virtual).
    std::size_t voiceCount() const { return m_voices.size(); }

    // The frame's work (the ParticlesAndAudio hook calls it).
    void Update(float unscaledDeltaTime);

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        Handle<AudioSource> owner;
        Handle<AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        double time = 0.0;   // seconds into the clip
        double delay = 0.0;  // seconds left before it starts
        bool paused = false;
        bool fresh = true;     // started or moved since the last update: its clock holds once
        bool restart = false;  // the device must start it again at `time`
        bool real = true;      // has a device voice to itself this frame
        enum class OnDevice : std::uint8_t { None, Playing, Paused } onDevice = OnDevice::None;
        VoiceParams sent;
        VoiceParams params;
    };

    // AudioSource's requests.
    VoiceId StartVoice(AudioSource& source, AudioClip& clip, double time, double delay, bool oneShot,
                       float volumeScale);
    void PlayMain(AudioSource& source);
    void PlayMainDelayed(AudioSource& source, float delay);
    void StopAll(AudioSource& source);
    void StopMain(AudioSource& source);
    void SetPausedAll(AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    bool IsVirtual(const AudioSource& source) const;
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void Seek(AudioSource& source, double time);

    // AudioListener's.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    detail::ListenerFrame CurrentListener(float dt);
    void Advance(Voice& voice, const AudioSource& owner, float dt, bool held, bool& ended);
    void Mix(Voice& voice, const detail::ListenerFrame& listener, float dt);
    bool Audible(const Voice& voice) const;
    void ChooseRealVoices();
    void Sync(VoiceId id, Voice& voice);
    void Retire(VoiceId id, Voice& voice);
    // Voices come and go with every one-shot: their map nodes and the per-frame scratch lists are
    // kept and reused, so a warm frame allocates nothing.
    void EraseVoice(std::map<VoiceId, Voice>::iterator it);

    World& m_world;
    Subscription m_hook;
    std::unique_ptr<AudioDevice> m_device;
    bool m_silent = true;
    bool m_paused = false;
    float m_volume = 1.0f;
    int m_maxRealVoices = kDefaultRealVoices;
    VoiceId m_nextVoice = 1;
    std::uint64_t m_frame = 0;
    std::map<VoiceId, Voice> m_voices;
    std::vector<std::map<VoiceId, Voice>::node_type> m_spareVoices;
    std::vector<VoiceId> m_ended;
    std::vector<std::pair<VoiceId, Voice*>> m_wanted;
    std::vector<Handle<AudioListener>> m_listeners;
    std::size_t m_warnedListeners = 1;
    Vector3 m_lastListenerPosition;
    bool m_hasListenerPosition = false;
};

}  // namespace engine
