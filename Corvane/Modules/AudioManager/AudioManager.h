#pragma once
// Plays the game's named audio events from an event table (AudioEventsData).
//
// Static front: Play (2D, or 3D on a scene object), Stop, Pause / Unpause, the global switch
// (SetAudioEnabled), the global pause (AudioPaused; focus loss pauses), the main and ambience
// mixer volumes. Without a manager in the scene every operation does nothing and Play returns
// nullptr. Events are enumeration members whose names (EnumNames) key the table, or names.
//
// 2D sounds use a pool of sources on the manager's object (m_InitialSourceCount at start; one
// more, with a warning, whenever it runs dry); 3D sounds use sources added to the object they
// sound from, kept there for reuse, and forgotten when that object is destroyed. Fades, delays
// and the end of one-shots are routines on the manager's object; delays and auto-pitch timing
// use game time. A paused one-shot stays in play (and keeps its source) until it resumes and
// ends. While a full-screen ad shows the main mix is muted.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioData.h"
#include "Corvane/Modules/AudioManager/AudioEventsData.h"
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    static constexpr float TIME_TO_FADE_IN = 0.0f;
    static constexpr float TIME_TO_FADE_OUT = 0.25f;
    static constexpr float DELAY = 0.0f;
    static constexpr const char* MAIN_AUDIO_MIXER_VOLUME = "MainVolume";
    static constexpr const char* AMBIENCE_AUDIO_MIXER_VOLUME = "AmbienceVolume";
    static constexpr const char* NONE_SOUND_ENUM = "None";
    static constexpr float PRESET_AUDIO_SOURCE_MAX_DISTANCE = 25.0f;
    static constexpr float kOffDecibels = -80.0f;

    struct SoundData {
        engine::Handle<engine::AudioSource> Source;
        engine::RoutineHandle Routine;
        bool Paused = false;
    };
    struct AutoPitchData {
        float CurrentPitch = 1.0f;
        float Timestamp = 0.0f;
    };

    // What the front was asked, in order: the latest requests (older ones drop off), for tests
    // and for the play log.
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
    static Calls& RecordedCalls();
    // Every event that started a sound: its name and the audio source that plays it.
    static inline engine::Event<std::string_view, engine::AudioSource*> OnSoundStarted;

    engine::Handle<AudioEventsData> m_AudioEventFile;
    int m_InitialSourceCount = 4;
    // The mixer and its groups by path ("Master", "Master/Effects"): content names whole assets.
    engine::Handle<engine::AudioMixer> m_AudioMixer;
    std::string m_MainAudioMixer = "Master";
    std::string m_AmbienceAudioMixer = "Ambience";
    std::string m_SoundEffectAudioMixer = "Effects";

    AudioManager();
    ~AudioManager() override;

    // ---- static front ----
    template <class E>
    requires std::is_enum_v<E>
    static engine::AudioSource* Play(E audioEvent, bool loop = false, std::optional<float> pitch = {},
                                     std::optional<float> volume = {}, float timeToFadeIn = TIME_TO_FADE_IN,
                                     float delay = DELAY) {
        Record(PlayCall{static_cast<int>(audioEvent), loop, pitch, volume, timeToFadeIn, delay});
        return PlayNamed(NameOf(audioEvent), nullptr, false, loop, pitch, volume, timeToFadeIn, delay);
    }
    // On a scene object (3D); a null object is an error and plays nothing.
    template <class E>
    requires std::is_enum_v<E>
    static engine::AudioSource* Play(E audioEvent, engine::GameObject* sourcePos, bool loop = false,
                                     std::optional<float> pitch = {}, std::optional<float> volume = {},
                                     float timeToFadeIn = TIME_TO_FADE_IN, float delay = DELAY) {
        Record(PlayCall{static_cast<int>(audioEvent), loop, pitch, volume, timeToFadeIn, delay});
        return PlayNamed(NameOf(audioEvent), sourcePos, true, loop, pitch, volume, timeToFadeIn, delay);
    }
    static engine::AudioSource* Play(std::string_view eventName, bool loop = false, std::optional<float> pitch = {},
                                     std::optional<float> volume = {}, float timeToFadeIn = TIME_TO_FADE_IN,
                                     float delay = DELAY) {
        return PlayNamed(eventName, nullptr, false, loop, pitch, volume, timeToFadeIn, delay);
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Stop(E audioEvent, float timeToFadeOut = TIME_TO_FADE_OUT) { Stop(NameOf(audioEvent), timeToFadeOut); }
    static void Stop(std::string_view eventName, float timeToFadeOut = TIME_TO_FADE_OUT);
    template <class E>
    requires std::is_enum_v<E>
    static void Stop(E audioEvent, engine::AudioSource* source, float timeToFadeOut = TIME_TO_FADE_OUT) {
        StopOnSource(NameOf(audioEvent), source, timeToFadeOut);
    }
    static void StopSoundsOnTransform(engine::GameObject* object);

    static void SetAudioEnabled(bool enabled);
    static void VolumeOn();
    static void VolumeOff();
    // 0..1 onto -80..20 dB (not clamped); kept for VolumeOn.
    static void SetVolume(float value);
    static void AmbienceVolumeOn();
    static void AmbienceVolumeOff();

    static void AudioPaused(bool pause);
    static void AudioPause() { AudioPaused(true); }
    static void AudioUnpause() { AudioPaused(false); }
    template <class E>
    requires std::is_enum_v<E>
    static void Pause(E audioEvent) { PauseEvent(NameOf(audioEvent), true); }
    template <class E>
    requires std::is_enum_v<E>
    static void Unpause(E audioEvent) { PauseEvent(NameOf(audioEvent), false); }
    static void Pause(engine::AudioSource* source) { PauseSource(source, true); }
    static void Unpause(engine::AudioSource* source) { PauseSource(source, false); }

    // The enumeration whose member names are the event keys (the game registers its own at
    // start-up; the demo's is the fallback).
    static void RegisterEventEnumeration(std::span<const engine::EnumName> names);
    // The member name of value i, or none.
    static std::optional<std::string_view> IntToMainEnum(int i);

    // ---- instance ----
    void PlayEvent(const std::string& eventName) { PlayNamed(eventName, nullptr, false, false, 1.0f, {}, 0.0f, 0.0f); }
    void StopEvent(const std::string& eventName) { Stop(eventName, TIME_TO_FADE_OUT); }
    void OnDestroyTransform(engine::GameObject* object);

    // Inspection (tests, tools).
    bool AudioActive() const { return m_audioActive; }
    bool IsAudioPaused() const { return m_audioPaused; }
    std::size_t AvailableSourceCount() const { return m_availableSources.size(); }
    std::size_t PlayingCount(std::string_view eventName) const;
    std::vector<engine::AudioSource*> PlayingSources(std::string_view eventName) const;
    std::size_t SourceCount() const { return m_allSources.size(); }
    float SavedMainMixerVolume() const { return m_savedMainMixerVolume; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void VisitFields(engine::FieldVisitor& v);

private:
    template <class E> static std::string_view NameOf(E e) {
        if constexpr (engine::NamedEnum<E>) {
            if (auto name = engine::EnumNameOf(EnumNames(e), static_cast<std::int64_t>(e))) return *name;
        }
        return {};
    }
    static void Record(const PlayCall& call);
    static engine::AudioSource* PlayNamed(std::string_view eventName, engine::GameObject* object, bool is3D, bool loop,
                                          std::optional<float> pitch, std::optional<float> volume, float fadeIn,
                                          float delay);
    static void StopOnSource(std::string_view eventName, engine::AudioSource* source, float fadeOut);
    static void PauseEvent(std::string_view eventName, bool pause);
    static void PauseSource(engine::AudioSource* source, bool pause);

    engine::AudioSource* DoPlay(const std::string& name, engine::GameObject* object, bool is3D, bool loop,
                                std::optional<float> pitch, std::optional<float> volume, float fadeIn, float delay);
    void DoStop(const std::string& name, float fadeOut);
    void StopEntries(std::vector<SoundData> entries, float fadeOut, bool final);
    void DoStopSoundsOnTransform(engine::GameObject* object, float fadeOut, bool final);
    void DoSetAudioEnabled(bool enabled);
    void DoAudioPaused(bool pause);
    engine::AudioSource* AddSource(engine::GameObject* object);
    void ReturnSource(engine::AudioSource* source);
    void ApplyPreset(engine::AudioSource& source, const AudioData& record) const;
    engine::AudioMixerGroup* Group(const std::string& path) const;
    void SetMixerFloat(const char* name, float decibels);
    float MixerFloat(const char* name) const;
    void OnAdStatus(int adType, int adStatus);

    // One of the candidates, drawn at random when there are several; its index names it in errors.
    struct ClipPick {
        engine::Handle<engine::AudioClip> clip;
        int index = 0;
    };
    static ClipPick PickClip(const std::vector<engine::Handle<engine::AudioClip>>& candidates);
    // `later` holds the candidates when the pick waits for the delay; otherwise `now` is the pick.
    engine::Routine PlayRoutine(std::string name, engine::Handle<engine::AudioSource> source, ClipPick now,
                                std::vector<engine::Handle<engine::AudioClip>> later, float pitch, float volume,
                                bool loop, float fadeIn, float delay, engine::Handle<engine::AudioMixerGroup> group);
    engine::Routine StopRoutine(engine::Handle<engine::AudioSource> source, float fadeOut, bool final);

    std::deque<engine::Handle<engine::AudioSource>> m_availableSources;
    std::unordered_map<std::string, std::deque<SoundData>> m_beingPlayedSourcesData;
    std::map<std::uint64_t, std::deque<engine::Handle<engine::AudioSource>>>
        m_beingPlayedTransformSourcesData;  // by object id
    std::unordered_map<std::string, AutoPitchData> m_autoPitchInfo;
    std::vector<engine::Handle<engine::AudioSource>> m_allSources;  // 2D sources on this object
    bool m_audioActive = true;
    bool m_audioPaused = false;
    float m_savedMainMixerVolume = 0.0f;
    float m_savedAmbienceMixerVolume = 0.0f;
    engine::Subscription m_adStatus;
};

// Added to each object that carries a 3D sound: tells the manager when the object goes.
class AudioTransformLinker : public engine::Component {
public:
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor&) {}
};

}  // namespace Corvane
