/*
 * Turns requests to play named events into audio sources in use, and tracks each one until it
 * ends. The static front forwards to DoPlay, which vets the request, takes an idle source, lists
 * an entry under the event name and starts PlayRoutine to set up the source, fade it in and wait
 * for its end. Stopping takes entries out of m_beingPlayedSourcesData first, then cancels their
 * routines and lets StopRoutine fade the sources and hand them back. An idle source waits in the
 * 2D pool or in its object's own queue. Routines keep handles and resolve them again after a wait,
 * since a source can be destroyed in between.
 */
#include "Corvane/Modules/AudioManager/AudioManager.h"

#include <algorithm>
#include <utility>

#include "Corvane/Modules/AudioManager/DemoAudioEvents.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "engine/core/Journal.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Corvane {

using engine::AudioSource;
using engine::GameObject;
using engine::Handle;

namespace {

// Packs the index into the high 32 bits and the generation into the low ones: index 2 with
// generation 5 gives 2 * 2^32 + 5 = 8589934597. An index used again under a new generation
// therefore gets a different key and does not inherit the old object's idle queue.
std::uint64_t Key(const GameObject* object) {
    const engine::ObjectId id = object->Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Holds a view, not a copy: the array passed to RegisterEventEnumeration must outlive every later
// IntToMainEnum call. Until something is registered the span is empty, which is what selects the
// demo names there.
std::span<const engine::EnumName>& EventEnumeration() {
    static std::span<const engine::EnumName> names;
    return names;
}

}  // namespace

// ---- static front ----

AudioManager::Calls& AudioManager::RecordedCalls() {
    static Calls calls;
    return calls;
}

void AudioManager::Record(const PlayCall& call) { engine::Journal(RecordedCalls().plays, call); }

AudioSource* AudioManager::PlayNamed(std::string_view eventName, GameObject* object, bool is3D, bool loop,
                                     std::optional<float> pitch, std::optional<float> volume, float fadeIn,
                                     float delay) {
    AudioManager* manager = Instance();
    if (!manager) return nullptr;
    return manager->DoPlay(std::string(eventName), object, is3D, loop, pitch, volume, fadeIn, delay);
}

void AudioManager::Stop(std::string_view eventName, float timeToFadeOut) {
    if (AudioManager* manager = Instance()) manager->DoStop(std::string(eventName), timeToFadeOut);
}

// Splits the event's list in two, keeping the order of what stays. An entry whose source has been
// destroyed resolves to null, never equals the given source, and so stays in the list.
void AudioManager::StopOnSource(std::string_view eventName, AudioSource* source, float fadeOut) {
    AudioManager* manager = Instance();
    if (!manager || !source) return;
    auto it = manager->m_beingPlayedSourcesData.find(std::string(eventName));
    if (it == manager->m_beingPlayedSourcesData.end()) return;
    std::vector<SoundData> taken;
    std::deque<SoundData> kept;
    for (SoundData& entry : it->second) {
        if (entry.Source.Get() == source)
            taken.push_back(entry);
        else
            kept.push_back(entry);
    }
    // The shortened list must be in place before StopEntries runs: with no fade, StopRoutine can
    // return the source to its idle queue at once, and a source must not be idle and listed as
    // playing together.
    it->second = std::move(kept);
    manager->StopEntries(std::move(taken), fadeOut, false);
}

void AudioManager::StopSoundsOnTransform(GameObject* object) {
    if (AudioManager* manager = Instance(); manager && object)
        manager->DoStopSoundsOnTransform(object, TIME_TO_FADE_OUT, false);
}

void AudioManager::SetAudioEnabled(bool enabled) {
    // Journalled before the manager is looked up, so the request is recorded even when there is no
    // manager to carry it out.
    engine::Journal(RecordedCalls().setAudioEnabled, enabled);
    if (AudioManager* manager = Instance()) manager->DoSetAudioEnabled(enabled);
}

void AudioManager::VolumeOn() {
    if (AudioManager* m = Instance()) m->SetMixerFloat(MAIN_AUDIO_MIXER_VOLUME, m->m_savedMainMixerVolume);
}
void AudioManager::VolumeOff() {
    // The saved level is left alone, so VolumeOn can bring back what was set before the mute.
    if (AudioManager* m = Instance()) m->SetMixerFloat(MAIN_AUDIO_MIXER_VOLUME, kOffDecibels);
}
void AudioManager::SetVolume(float value) {
    AudioManager* m = Instance();
    if (!m) return;
    // With a linear remap, 0.8 becomes 0 dB and 0.5 becomes -30 dB.
    m->m_savedMainMixerVolume = NumberExtensions::Remap(value, 0.0f, 1.0f, kOffDecibels, 20.0f);
    m->SetMixerFloat(MAIN_AUDIO_MIXER_VOLUME, m->m_savedMainMixerVolume);
}
void AudioManager::AmbienceVolumeOn() {
    if (AudioManager* m = Instance()) m->SetMixerFloat(AMBIENCE_AUDIO_MIXER_VOLUME, m->m_savedAmbienceMixerVolume);
}
void AudioManager::AmbienceVolumeOff() {
    if (AudioManager* m = Instance()) m->SetMixerFloat(AMBIENCE_AUDIO_MIXER_VOLUME, kOffDecibels);
}

void AudioManager::AudioPaused(bool pause) {
    if (AudioManager* m = Instance()) m->DoAudioPaused(pause);
}

void AudioManager::PauseEvent(std::string_view eventName, bool pause) {
    AudioManager* m = Instance();
    // While everything is paused, single pauses and unpauses are ignored, so one sound cannot
    // resume under the global pause.
    if (!m || m->m_audioPaused) return;
    auto it = m->m_beingPlayedSourcesData.find(std::string(eventName));
    if (it == m->m_beingPlayedSourcesData.end()) return;
    for (SoundData& entry : it->second) {
        // The flag matters as well as the source's own state: PlayRoutine reads it to start a
        // delayed sound paused and to tell a paused one-shot from a finished one.
        entry.Paused = pause;
        if (AudioSource* s = entry.Source.Get()) pause ? s->Pause() : s->UnPause();
    }
}

void AudioManager::PauseSource(AudioSource* source, bool pause) {
    AudioManager* m = Instance();
    if (!m || m->m_audioPaused || !source) return;
    // The caller gives no event name, so all lists are searched for entries on this source.
    for (auto& [name, list] : m->m_beingPlayedSourcesData)
        for (SoundData& entry : list)
            if (entry.Source.Get() == source) entry.Paused = pause;
    // Applied even if no entry was found, so a source that is fading out, and so no longer listed,
    // still reacts.
    pause ? source->Pause() : source->UnPause();
}

void AudioManager::RegisterEventEnumeration(std::span<const engine::EnumName> names) { EventEnumeration() = names; }

std::optional<std::string_view> AudioManager::IntToMainEnum(int i) {
    std::span<const engine::EnumName> names = EventEnumeration();
    if (names.empty()) names = EnumNames(DEMO_AudioEvents{});
    return engine::EnumNameOf(names, i);
}

// ---- instance ----

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
    m_availableSources.clear();
    m_beingPlayedSourcesData.clear();
    m_beingPlayedTransformSourcesData.clear();
    for (int i = 0; i < m_InitialSourceCount; ++i) m_availableSources.push_back(AddSource(gameObject()));
    // The levels the mixer has now become what VolumeOn and AmbienceVolumeOn restore until
    // SetVolume replaces the main one. Without a mixer both are read as 0 dB.
    m_savedMainMixerVolume = MixerFloat(MAIN_AUDIO_MIXER_VOLUME);
    m_savedAmbienceMixerVolume = MixerFloat(AMBIENCE_AUDIO_MIXER_VOLUME);
    // Scoped to this manager: the event outlives scenes.
    m_adStatus = AdManager::OnAdStatusChanged.Subscribe(
        [this](AdType type, AdStatus status) { OnAdStatus(static_cast<int>(type), static_cast<int>(status)); }, this);
}

// The subscribed lambda captures this manager, so it must not be called once the manager is gone.
void AudioManager::OnDestroy() { m_adStatus = {}; }

void AudioManager::OnApplicationFocus(bool focused) { DoAudioPaused(!focused); }

// Only interstitials and rewarded videos touch the mix; other ad types leave it alone, as do
// statuses other than Show and Hide. The plain int parameters keep the ad enumerations out of the
// class's header.
void AudioManager::OnAdStatus(int adType, int adStatus) {
    const auto type = static_cast<AdType>(adType);
    if (type != AdType::Interstitial && type != AdType::RewardedVideo) return;
    const auto status = static_cast<AdStatus>(adStatus);
    if (status == AdStatus::Show)
        VolumeOff();
    else if (status == AdStatus::Hide)
        VolumeOn();
}

AudioSource* AudioManager::AddSource(GameObject* object) {
    AudioSource* source = object->AddComponent<AudioSource>();
    // PlayRoutine decides when a source sounds, so a new one must not start by itself.
    source->SetPlayOnAwake(false);
    // Sources added to other objects for 3D plays are left out, so SourceCount covers the 2D pool
    // alone.
    if (object == gameObject()) m_allSources.push_back(source);
    return source;
}

// Returns nullptr when there is no mixer, the path is empty or nothing matches; with several
// matches the first one is used.
engine::AudioMixerGroup* AudioManager::Group(const std::string& path) const {
    const engine::AudioMixer* mixer = m_AudioMixer.Get();
    if (!mixer || path.empty()) return nullptr;
    std::vector<engine::AudioMixerGroup*> groups = mixer->FindMatchingGroups(path);
    return groups.empty() ? nullptr : groups.front();
}

void AudioManager::SetMixerFloat(const char* name, float decibels) {
    if (engine::AudioMixer* mixer = m_AudioMixer.Get()) mixer->SetFloat(name, decibels);
}

float AudioManager::MixerFloat(const char* name) const {
    float value = 0.0f;
    if (const engine::AudioMixer* mixer = m_AudioMixer.Get()) mixer->GetFloat(name, value);
    return value;
}

// Counts listed entries, so sounds still waiting for their delay and paused ones are included,
// while those fading out after a stop are not.
std::size_t AudioManager::PlayingCount(std::string_view eventName) const {
    auto it = m_beingPlayedSourcesData.find(std::string(eventName));
    return it == m_beingPlayedSourcesData.end() ? 0 : it->second.size();
}

std::vector<AudioSource*> AudioManager::PlayingSources(std::string_view eventName) const {
    std::vector<AudioSource*> out;
    auto it = m_beingPlayedSourcesData.find(std::string(eventName));
    if (it != m_beingPlayedSourcesData.end())
        for (const SoundData& entry : it->second)
            if (AudioSource* s = entry.Source.Get()) out.push_back(s);
    return out;
}

// Returns the source that will play, or nullptr when the request is refused. The refusals come
// before any source is taken from a queue, so a refused play costs no source and leaves the
// auto-pitch state untouched.
AudioSource* AudioManager::DoPlay(const std::string& name, GameObject* object, bool is3D, bool loop,
                                  std::optional<float> pitch, std::optional<float> volume, float fadeIn, float delay) {
    if (is3D && !object) {
        Debug::LogError("[AudioManager] Trying to start a 3D sound on a null transform");
        return nullptr;
    }
    if (!m_audioActive || m_audioPaused) return nullptr;
    if (is3D && !object->activeInHierarchy()) {
        Debug::LogWarning("[AudioManager] Trying to start a sound on an inactive GameObject. No sound will be played");
        return nullptr;
    }
    const AudioEventsData* table = m_AudioEventFile.Get();
    // Checked before the lookup so that an empty name or the none member is silently ignored;
    // GetEvent would log an error for a name it does not know.
    if (name.empty() || name == NONE_SOUND_ENUM || !table) return nullptr;
    const AudioData& record = table->GetEvent(name);
    if (AudioEventsData::IsFallback(record)) return nullptr;
    // With a cap of 2 and two entries listed, a third play is refused. A stopped sound frees its
    // place as soon as its fade begins, because its entry is already gone.
    if (record.MaxSoundCount != 0 && static_cast<int>(PlayingCount(name)) >= record.MaxSoundCount) return nullptr;
    // Candidates for this play only: the deprecated clip must not pile up in the record.
    std::vector<Handle<engine::AudioClip>> withDeprecated;
    if (record.Clip) {
        Debug::LogWarning("[AudioManager] Use of the Clip field is deprecated. Consider using the Clips array instead");
        withDeprecated = record.Clips;
        withDeprecated.push_back(record.Clip);
    }
    // Refers to the record's own list in the usual case, so the clips are copied only when the
    // deprecated field is filled.
    const std::vector<Handle<engine::AudioClip>>& clips = record.Clip ? withDeprecated : record.Clips;
    const float target = volume.value_or(record.Volume);
    if (clips.empty()) return nullptr;
    if (!is3D && m_availableSources.empty()) {
        Debug::LogWarning(
            "[AudioManager] Not enough sources available! Consider increasing the number of initial sources with: "
            "\"m_InitialSourceCount\"");
        // Goes through the pool like any other source; the draw below takes it straight out again.
        m_availableSources.push_back(AddSource(gameObject()));
    }
    m_beingPlayedSourcesData.try_emplace(name);
    AudioSource* source = nullptr;
    if (is3D) {
        // Indexing creates the object's queue if it has none. That is needed for reuse:
        // ReturnSource puts a 3D source back only into a queue that already exists.
        std::deque<Handle<AudioSource>>& idle = m_beingPlayedTransformSourcesData[Key(object)];
        if (!object->GetComponent<AudioTransformLinker>()) object->AddComponent<AudioTransformLinker>();
        // Queued handles may point to sources destroyed meanwhile; those are dropped until a live
        // one turns up or the queue is empty.
        while (!idle.empty() && !source) {
            source = idle.front().Get();
            idle.pop_front();
        }
        if (!source) source = AddSource(object);
        ApplyPreset(*source, record);
    } else {
        while (!m_availableSources.empty() && !source) {
            source = m_availableSources.front().Get();
            m_availableSources.pop_front();
        }
        if (!source) source = AddSource(gameObject());
    }
    // A new 2D loop replaces what the event is already playing, which fades out under it. The
    // source just drawn is not listed yet, so this stop does not touch it. Loops on scene objects
    // do not replace each other.
    if (loop && !is3D) DoStop(name, TIME_TO_FADE_OUT);
    engine::AudioMixerGroup* group =
        Group(record.SoundType == SoundType::Ambience ? m_AmbienceAudioMixer : m_SoundEffectAudioMixer);
    float finalPitch = pitch.value_or(1.0f);
    if (record.AutoPitchEnabled) {
        const float now = engine::Time::time();
        auto [it, fresh] = m_autoPitchInfo.try_emplace(name, AutoPitchData{finalPitch, now});
        (void)fresh;
        // A play within PitchResetDelay of the previous one builds on the stored pitch; after a
        // longer gap it goes back to the requested pitch. With the record's defaults, a stored 1.0
        // leads to 2.0, then 3.0, where MaxPitch holds it. Each accepted play renews the
        // timestamp, so the delay runs from the latest play, not from the first of a series.
        if (!(now - it->second.Timestamp > record.PitchResetDelay))
            finalPitch = std::min(it->second.CurrentPitch + record.PitchIncrement, record.MaxPitch);
        it->second = AutoPitchData{finalPitch, now};
    }
    // The entry goes in first: the routine's first segment runs inside StartCoroutine and must find it.
    std::deque<SoundData>& list = m_beingPlayedSourcesData[name];
    list.push_back(SoundData{source, {}, false});
    // Without a delay the routine would draw the clip at once, inside StartCoroutine: drawing it
    // here is the same draw and spares the routine a copy of the list.
    ClipPick now;
    std::vector<Handle<engine::AudioClip>> later;
    if (delay > 0.0f)
        later = clips;
    else
        now = PickClip(clips);
    const engine::RoutineHandle routine = StartCoroutine(
        PlayRoutine(name, source, now, std::move(later), finalPitch, target, loop, fadeIn, delay, group));
    // The entry is searched for again because the routine's first segment may have removed it
    // already, for example when a null clip ends the play at once or an OnSoundStarted listener
    // stops the event. The list reference itself stays valid: unordered_map keeps its elements in
    // place when other events are inserted.
    for (SoundData& entry : list)
        if (entry.Source.Get() == source) entry.Routine = routine;
    return source;
}

// The candidates must not be empty; DoPlay returns before this when they are. A single candidate
// is taken without drawing a random number.
AudioManager::ClipPick AudioManager::PickClip(const std::vector<Handle<engine::AudioClip>>& candidates) {
    const int index = candidates.size() >= 2 ? engine::Random::Range(0, static_cast<int>(candidates.size())) : 0;
    return ClipPick{candidates[static_cast<std::size_t>(index)], index};
}

// The name, list and handles are passed by value so that they live in the coroutine's frame;
// references to DoPlay's locals would dangle after the first wait.
engine::Routine AudioManager::PlayRoutine(std::string name, Handle<AudioSource> sourceHandle, ClipPick now,
                                          std::vector<Handle<engine::AudioClip>> later, float pitch, float volume,
                                          bool loop, float fadeIn, float delay, Handle<engine::AudioMixerGroup> group) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    AudioSource* source = sourceHandle.Get();
    if (!source) co_return;
    const ClipPick pick = delay > 0.0f ? PickClip(later) : now;
    // A null clip is reported but the routine carries on, so that a one-shot still reaches the
    // clean-up at the end, which removes its entry and returns its source. OnSoundStarted is not
    // raised for it.
    engine::AudioClip* clip = pick.clip.Get();
    if (!clip)
        Debug::LogError("[Sound] Null AudioClip reference in " + name + " clips: Element " +
                        std::to_string(pick.index));
    source->SetClip(clip);
    // Sources are reused and still carry the last sound's settings. Starting at zero keeps the old
    // volume from being heard before the fade or the final volume is set.
    source->SetVolume(0.0f);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->SetOutputAudioMixerGroup(group.Get());
    source->Stop();
    source->Play();
    // Looks the entry up on each call instead of keeping a pointer, as the list can change between
    // frames. An entry that is gone counts as not paused.
    const auto entryPaused = [this, &name, sourceHandle] {
        auto it = m_beingPlayedSourcesData.find(name);
        if (it == m_beingPlayedSourcesData.end()) return false;
        for (const SoundData& e : it->second)
            if (e.Source == sourceHandle) return e.Paused;
        return false;
    };
    // A delay that ends while paused starts the sound paused.
    if (entryPaused()) source->Pause();
    if (clip) OnSoundStarted.Invoke(name, source);
    if (fadeIn > 0.0f) {
        float elapsed = 0.0f;
        while (elapsed < fadeIn) {
            // With fadeIn 0.5 and volume 0.8, the level after 0.25 seconds is 0.25 * 0.8 / 0.5 =
            // 0.4. The loop ends at or past fadeIn, so the exact target is set after it.
            if (AudioSource* s = sourceHandle.Get()) s->SetVolume(elapsed * volume / fadeIn);
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
        }
    }
    if (AudioSource* s = sourceHandle.Get()) s->SetVolume(volume);
    // A loop's entry stays listed after its routine ends; a later stop finds it there and returns
    // the source through StopRoutine.
    if (loop) co_return;
    // A paused one-shot stays in play until it resumes and ends.
    while (true) {
        AudioSource* s = sourceHandle.Get();
        if (!s || !(s->isPlaying() || entryPaused())) break;
        co_await engine::NextFrame{};
    }
    // The entry is removed before the source is returned, and by handle, since the same event may
    // have other entries. This also happens when the source was destroyed; then there is just
    // nothing to return.
    auto it = m_beingPlayedSourcesData.find(name);
    if (it != m_beingPlayedSourcesData.end()) {
        auto& list = it->second;
        auto own = std::find_if(list.begin(), list.end(), [&](const SoundData& e) { return e.Source == sourceHandle; });
        if (own != list.end()) list.erase(own);
    }
    if (AudioSource* s = sourceHandle.Get()) ReturnSource(s);
}

// Sources on the manager's object go to the 2D pool, others to their owner's queue. If
// OnDestroyTransform has erased that queue, the source is dropped rather than the queue created
// again.
void AudioManager::ReturnSource(AudioSource* source) {
    GameObject* owner = source->gameObject();
    if (owner == gameObject()) {
        m_availableSources.push_back(source);
        return;
    }
    auto it = m_beingPlayedTransformSourcesData.find(Key(owner));
    if (it != m_beingPlayedTransformSourcesData.end()) it->second.push_back(source);
}

void AudioManager::DoStop(const std::string& name, float fadeOut) {
    auto it = m_beingPlayedSourcesData.find(name);
    if (it == m_beingPlayedSourcesData.end()) return;
    std::vector<SoundData> taken(it->second.begin(), it->second.end());
    // The list is emptied but its key stays in the map, because DoPlay holds a reference to the
    // list while StartCoroutine runs, and a listener may stop the event at that moment.
    it->second.clear();
    StopEntries(std::move(taken), fadeOut, false);
}

void AudioManager::StopEntries(std::vector<SoundData> entries, float fadeOut, bool final) {
    for (SoundData& entry : entries) {
        // Must come before the fade: a PlayRoutine left running could go on setting the volume, or
        // see the sound end and return the source a second time. It also cancels a play still
        // waiting for its delay.
        if (entry.Routine) StopCoroutine(entry.Routine);
        if (!entry.Source) continue;
        // A final stop is for an object being destroyed: no fade, and the source is not returned
        // for reuse.
        if (final) {
            if (AudioSource* s = entry.Source.Get()) s->Stop();
            continue;
        }
        StartCoroutine(StopRoutine(entry.Source, fadeOut, final));
    }
}

engine::Routine AudioManager::StopRoutine(Handle<AudioSource> sourceHandle, float fadeOut, bool final) {
    AudioSource* source = sourceHandle.Get();
    if (!source) co_return;
    if (fadeOut > 0.0f) {
        // Fades from the current volume, so a sound stopped halfway through its fade-in does not
        // jump. From 0.8 over 0.25 seconds, with 0.15 seconds remaining, the level is 0.15 * 0.8 /
        // 0.25 = 0.48.
        const float start = source->volume();
        float remaining = fadeOut;
        while (remaining > 0.0f) {
            if (AudioSource* s = sourceHandle.Get()) s->SetVolume(remaining * start / fadeOut);
            co_await engine::NextFrame{};
            remaining -= engine::Time::deltaTime();
        }
    }
    source = sourceHandle.Get();
    if (!source) co_return;
    source->SetVolume(0.0f);
    source->Stop();
    if (!final) ReturnSource(source);
}

// Goes through all events, as one object can carry several. StopEntries may run while the map is
// being walked because stopping changes only the idle queues, not this map.
void AudioManager::DoStopSoundsOnTransform(GameObject* object, float fadeOut, bool final) {
    for (auto& [name, list] : m_beingPlayedSourcesData) {
        std::vector<SoundData> taken;
        std::deque<SoundData> kept;
        for (SoundData& entry : list) {
            AudioSource* s = entry.Source.Get();
            if (s && s->gameObject() == object)
                taken.push_back(entry);
            else
                kept.push_back(entry);
        }
        list = std::move(kept);
        StopEntries(std::move(taken), fadeOut, final);
    }
}

void AudioManager::OnDestroyTransform(GameObject* object) {
    if (!object) return;
    // Erased first, so no source of the vanishing object can be queued for reuse any more.
    m_beingPlayedTransformSourcesData.erase(Key(object));
    DoStopSoundsOnTransform(object, 0.0f, true);
}

void AudioManager::DoSetAudioEnabled(bool enabled) {
    if (enabled == m_audioActive) return;
    // Set before the stops so that DoPlay already refuses new sounds. Switching back on only lifts
    // that refusal; stopped sounds do not restart.
    m_audioActive = enabled;
    if (enabled) return;
    std::vector<GameObject*> objects;
    for (auto& [key, idle] : m_beingPlayedTransformSourcesData) {
        (void)idle;
        for (auto& [name, list] : m_beingPlayedSourcesData)
            for (SoundData& e : list)
                if (AudioSource* s = e.Source.Get(); s && Key(s->gameObject()) == key)
                    objects.push_back(s->gameObject());
    }
    // Collected first because stopping replaces the lists walked above. An object with several
    // sounds appears several times; the repeats find nothing left to stop.
    for (GameObject* o : objects) DoStopSoundsOnTransform(o, TIME_TO_FADE_OUT, false);
    std::vector<std::string> names;
    for (auto& [name, list] : m_beingPlayedSourcesData) names.push_back(name);
    // Takes what remains, such as the 2D sounds.
    for (const std::string& name : names) DoStop(name, TIME_TO_FADE_OUT);
}

void AudioManager::DoAudioPaused(bool pause) {
    if (pause == m_audioPaused) return;
    m_audioPaused = pause;
    for (auto& [name, list] : m_beingPlayedSourcesData)
        for (SoundData& entry : list) {
            // Marks sounds still waiting for their delay too, and keeps PlayRoutine from taking a
            // paused one-shot for a finished one. Sounds already fading out are no longer listed,
            // so they finish their fade.
            entry.Paused = pause;
            if (AudioSource* s = entry.Source.Get()) pause ? s->Pause() : s->UnPause();
        }
}

// Both branches write the same scalar settings, since a source reused from the object's queue
// still has the values of the event it played before. Clip, volume, pitch, loop and mixer group
// are left to PlayRoutine.
void AudioManager::ApplyPreset(AudioSource& source, const AudioData& record) const {
    const GameObject* preset = record.Preset3D.Get();
    const AudioSource* from = preset ? preset->GetComponent<AudioSource>() : nullptr;
    // Having no preset is normal and stays quiet; only a preset object without an AudioSource
    // earns the warning. Both cases use the built-in settings below.
    if (preset && !from) Debug::LogWarning("[Sound] No AudioSource found in preset: " + preset->name());
    if (!from) {
        source.SetMute(false);
        source.SetBypassEffects(false);
        source.SetBypassListenerEffects(false);
        source.SetBypassReverbZones(false);
        source.SetPlayOnAwake(false);
        source.SetPriority(128);
        source.SetPanStereo(0.0f);
        source.SetSpatialBlend(1.0f);
        source.SetReverbZoneMix(1.0f);
        source.SetDopplerLevel(0.0f);
        source.SetSpread(0.0f);
        source.SetRolloffMode(engine::AudioRolloffMode::Custom);
        source.SetMinDistance(0.0f);
        source.SetMaxDistance(PRESET_AUDIO_SOURCE_MAX_DISTANCE);
        return;
    }
    source.SetMute(from->mute());
    source.SetBypassEffects(from->bypassEffects());
    source.SetBypassListenerEffects(from->bypassListenerEffects());
    source.SetBypassReverbZones(from->bypassReverbZones());
    // Not copied from the preset: a template set to play on awake must not make the source start
    // outside PlayRoutine.
    source.SetPlayOnAwake(false);
    source.SetPriority(from->priority());
    source.SetPanStereo(from->panStereo());
    source.SetSpatialBlend(from->spatialBlend());
    source.SetReverbZoneMix(from->reverbZoneMix());
    source.SetDopplerLevel(from->dopplerLevel());
    source.SetSpread(from->spread());
    source.SetRolloffMode(from->rolloffMode());
    for (auto curve : {engine::AudioSourceCurveType::CustomRolloff, engine::AudioSourceCurveType::ReverbZoneMix,
                       engine::AudioSourceCurveType::SpatialBlend, engine::AudioSourceCurveType::Spread})
        source.SetCustomCurve(curve, from->GetCustomCurve(curve));
    source.SetMinDistance(from->minDistance());
    source.SetMaxDistance(from->maxDistance());
}

void AudioManager::VisitFields(engine::FieldVisitor& v) {
    v("m_AudioEventFile", m_AudioEventFile);
    v("m_InitialSourceCount", m_InitialSourceCount);
    v("m_AudioMixer", m_AudioMixer);
    v("m_MainAudioMixer", m_MainAudioMixer);
    v("m_AmbienceAudioMixer", m_AmbienceAudioMixer);
    v("m_SoundEffectAudioMixer", m_SoundEffectAudioMixer);
}

// Without a manager there are no queues or entries to clear, so an object that outlives it just
// goes.
void AudioTransformLinker::OnDestroy() {
    if (AudioManager::IsCreated(false))
        if (AudioManager* manager = AudioManager::Instance()) manager->OnDestroyTransform(gameObject());
}

}  // namespace Corvane
