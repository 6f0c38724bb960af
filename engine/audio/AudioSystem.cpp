/*
 * Keeps one record per sounding, waiting or paused voice and brings the audio device in line with
 * those records once a frame. Requests from sources mostly just edit records; only stopping
 * reaches the device at once. Update then advances clocks, drops finished voices, mixes each
 * remaining one, picks which get a device voice, and sends the differences. That order matters, as
 * each step reads what the one before wrote. Voices belong to a source through a handle, and the
 * source remembers only its main voice's id.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/backends/null/NullAudioDevice.h"
#include "engine/audio/detail/VoiceMix.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Gives a start frame inside the clip: 1.0 s into 48000 frames at 48000 Hz yields 47999, not
// 48000. The negated test also sends NaN to 0. Empty clips never get this far, because Update
// drops their voices first.
int OffsetSamples(double time, const AudioClip& clip) {
    const double frames = std::floor(time * static_cast<double>(clip.frequency()) + 1e-6);
    if (!(frames > 0.0)) return 0;
    return frames >= static_cast<double>(clip.samples()) ? clip.samples() - 1 : static_cast<int>(frames);
}

double LengthOf(const AudioClip& clip) {
    return static_cast<double>(clip.samples()) / static_cast<double>(clip.frequency());
}

}  // namespace

AudioSystem::AudioSystem(World& world) : m_world(world), m_device(std::make_unique<NullAudioDevice>(false)) {
    m_hook = world.phases().Add(FramePhase::ParticlesAndAudio, [this] { Update(m_world.time().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    // Stops the device voices while m_device still exists.
    for (auto& [id, v] : m_voices) Retire(id, v);
}

AudioSystem* AudioSystem::Current() {
    World* world = World::TryCurrent();
    return world ? &world->Service<AudioSystem>() : nullptr;
}

bool AudioSystem::Open(std::string_view backend, const OpenALSettings& settings) {
    if (backend == "null") {
        SetDevice(std::make_unique<NullAudioDevice>(true));
        return true;
    }
    if (backend != "openal") {
        Log::Error("[Audio] unknown audio backend '" + std::string(backend) + "' (openal or null)");
        return false;
    }
    std::string error;
    std::unique_ptr<OpenALDevice> device = OpenALDevice::Open(settings, error);
    if (!device) {
        Log::Warning("[Audio] " + error + "; the game goes on without sound");
        SetDevice(std::make_unique<NullAudioDevice>(false));
        m_silent = true;
        return false;
    }
    SetDevice(std::move(device));
    return true;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Has to run before m_device is replaced, since Retire stops voices on the current device. The
    // records survive with their clocks, so the next Sync plays the audible ones from where they
    // were.
    for (auto& [id, v] : m_voices) Retire(id, v);  // they start again on the new device
    // Read before the move below, which would leave the pointer null.
    m_silent = !device;
    m_device = device ? std::move(device) : std::make_unique<NullAudioDevice>(false);
}

void AudioSystem::SetVolume(float volume) { m_volume = volume != volume ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

// --- requests from AudioSource -------------------------------------------------------------

VoiceId AudioSystem::StartVoice(AudioSource& source, AudioClip& clip, double time, double delay, bool oneShot,
                                float volumeScale) {
    // Ids count up from 1 and are not reused, so 0 can mean no voice and a stale id finds nothing.
    // It also makes the map run in starting order.
    const VoiceId id = m_nextVoice++;
    Voice v;
    v.owner = &source;
    v.clip = &clip;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.time = time;
    v.delay = delay;
    if (m_spareVoices.empty()) {
        m_voices.emplace(id, v);
    } else {
        auto node = std::move(m_spareVoices.back());
        m_spareVoices.pop_back();
        // A spare node gets its new key while outside the map, then goes back in without an
        // allocation.
        node.key() = id;
        node.mapped() = v;
        m_voices.insert(std::move(node));
    }
    return id;
}

// Call Retire first: the reset wipes onDevice, and with it the knowledge that the device still has
// a voice to stop.
void AudioSystem::EraseVoice(std::map<VoiceId, Voice>::iterator it) {
    // The voice's handles are let go now, as an erase would; only the node's memory is kept.
    it->second = Voice{};
    m_spareVoices.push_back(m_voices.extract(it));
}

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    auto it = m_voices.find(source.m_run.mainVoice);
    return it == m_voices.end() ? nullptr : &it->second;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    auto it = m_voices.find(source.m_run.mainVoice);
    return it == m_voices.end() ? nullptr : &it->second;
}

void AudioSystem::PlayMain(AudioSource& source) {
    if (Voice* main = MainVoice(source)) {
        if (main->paused) {
            // Resumes everything the source has paused, one-shots included, and leaves the
            // position as it is.
            SetPausedAll(source, false);
        } else {
            main->time = 0.0;
            // Play on a source still waiting out a delay starts it now.
            main->delay = 0.0;
            main->fresh = true;
            // Without this flag Sync would see a voice already playing and leave it running from
            // its old position.
            main->restart = true;
        }
        return;
    }
    AudioClip* clip = source.clip();
    if (!clip) return;
    source.m_run.mainVoice = StartVoice(source, *clip, source.m_run.pendingTime, 0.0, false, 1.0f);
    source.m_run.pendingTime = 0.0f;
}

void AudioSystem::PlayMainDelayed(AudioSource& source, float delay) {
    // StopMain keeps the pending time, so a position set while stopped is still honoured by the
    // new voice.
    StopMain(source);
    AudioClip* clip = source.clip();
    if (!clip) return;
    source.m_run.mainVoice =
        StartVoice(source, *clip, source.m_run.pendingTime, delay > 0.0f ? delay : 0.0, false, 1.0f);
    source.m_run.pendingTime = 0.0f;
}

void AudioSystem::StopMain(AudioSource& source) {
    auto it = m_voices.find(source.m_run.mainVoice);
    if (it != m_voices.end()) {
        Retire(it->first, it->second);
        EraseVoice(it);
    }
    source.m_run.mainVoice = 0;
}

void AudioSystem::StopAll(AudioSource& source) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->second.owner.Id() == source.Id()) {
            Retire(it->first, it->second);
            // The iterator steps on before the node is taken out of the map; afterwards it could
            // no longer lead to the next voice.
            EraseVoice(it++);
        } else {
            ++it;
        }
    }
    source.m_run.mainVoice = 0;
    source.m_run.pendingTime = 0.0f;
}

// Only the flag changes here, so isPlaying reacts at once while the device follows at the next
// Update.
void AudioSystem::SetPausedAll(AudioSource& source, bool paused) {
    for (auto& [id, v] : m_voices)
        if (v.owner.Id() == source.Id()) v.paused = paused;
}

// A voice waiting out its delay counts as playing, and the service-wide pause is not considered.
bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const auto& [id, v] : m_voices)
        if (v.owner.Id() == source.Id() && !v.paused) return true;
    return false;
}

bool AudioSystem::IsVirtual(const AudioSource& source) const {
    // The real flag dates from the last update and starts out true, so a voice just started isn't
    // reported as virtual.
    for (const auto& [id, v] : m_voices)
        if (v.owner.Id() == source.Id() && !v.paused && v.delay <= 0.0 && !v.real) return true;
    return false;
}

// The caller clamps the time. A delay still running is kept, so seeking a waiting voice changes
// where it will start, not when.
void AudioSystem::Seek(AudioSource& source, double time) {
    if (Voice* main = MainVoice(source)) {
        main->time = time;
        main->fresh = true;
        main->restart = true;
    } else {
        source.m_run.pendingTime = static_cast<float>(time);
    }
}

// --- listeners -----------------------------------------------------------------------------

void AudioSystem::AddListener(AudioListener& listener) {
    m_listeners.push_back(&listener);
    std::erase_if(m_listeners, [](const Handle<AudioListener>& h) { return !h; });
    // Warns only when the count passes the highest one already reported: at the second listener,
    // then the third. Falling back to one or none re-arms it.
    if (m_listeners.size() > m_warnedListeners) {
        Log::Warning("[Audio] " + std::to_string(m_listeners.size()) +
                         " AudioListeners are enabled; only the first one enabled hears the scene",
                     &listener);
        m_warnedListeners = m_listeners.size();
    }
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(m_listeners, [&](const Handle<AudioListener>& h) { return !h || h.Get() == &listener; });
    if (m_listeners.size() <= 1) m_warnedListeners = 1;
    // The next position read may come from another listener; forgetting the old one keeps the jump
    // between them from being taken for speed.
    m_hasListenerPosition = false;
}

// --- the frame -----------------------------------------------------------------------------

void AudioSystem::Advance(Voice& v, const AudioSource& owner, float dt, bool held, bool& ended) {
    if (v.paused || held) return;
    if (v.delay > 0.0) {
        // With a delay of 0.05 s and frames of 0.016 s, the fourth update crosses zero. The voice
        // starts in that same update at its set time, and the overshoot is dropped.
        v.delay -= dt;
        if (v.delay <= 0.0) {
            v.delay = 0.0;
            v.fresh = true;
        }
        return;
    }
    // A voice just started or moved holds its clock for this update, so it is first heard exactly
    // at its set time. Update clears the flag after syncing.
    if (v.fresh) return;
    const AudioClip& clip = *v.clip.Get();
    const double length = LengthOf(clip);
    v.time += static_cast<double>(dt) * static_cast<double>(owner.pitch());
    const bool loop = !v.oneShot && owner.loop();
    // A negative pitch runs the clock backwards, so falling below 0 is an end too. At pitch 0 the
    // clock stands still and the voice doesn't end by itself.
    if (v.time >= length || v.time < 0.0) {
        if (!loop) {
            ended = true;
            return;
        }
        // On a 2 s clip, 2.5 wraps to 0.5, and -0.5 keeps its sign in fmod and becomes 1.5. The
        // last check catches a tiny negative that rounds up to the full length when added.
        v.time = std::fmod(v.time, length);
        if (v.time < 0.0) v.time += length;
        if (v.time >= length) v.time = 0.0;
    }
}

detail::ListenerFrame AudioSystem::CurrentListener(float dt) {
    detail::ListenerFrame listener;
    listener.volume = m_volume;
    // The first enabled listener in the order they were added wins. With none, the frame keeps its
    // default position and carries only the volume.
    for (const Handle<AudioListener>& h : m_listeners) {
        AudioListener* l = h.Get();
        if (!l || !l->isActiveAndEnabled()) continue;
        const Transform* t = l->transform();
        listener.position = t->position();
        listener.right = t->right();
        if (m_hasListenerPosition && dt > 0.0f) listener.velocity = (listener.position - m_lastListenerPosition) / dt;
        m_lastListenerPosition = listener.position;
        m_hasListenerPosition = true;
        break;
    }
    return listener;
}

void AudioSystem::Mix(Voice& v, const detail::ListenerFrame& listener, float dt) {
    AudioSource& s = *v.owner.Get();
    // A source's velocity, once per frame however many voices it has; none in its first frame.
    if (s.m_run.velocityFrame != m_frame) {
        const Vector3 position = s.transform()->position();
        // Speed needs a position from the frame directly before; after a gap it would be spread
        // over the wrong time. Moving 0.5 units in 0.02 s gives 25 units per second.
        const bool tracked = s.m_run.velocityFrame != 0 && s.m_run.velocityFrame + 1 == m_frame;
        s.m_run.velocity = tracked && dt > 0.0f ? (position - s.m_run.lastPosition) / dt : Vector3();
        s.m_run.lastPosition = position;
        s.m_run.velocityFrame = m_frame;
    }
    detail::SourceFrame f;
    f.position = s.m_run.lastPosition;
    f.velocity = s.m_run.velocity;
    f.volume = s.volume();
    f.volumeScale = v.volumeScale;
    f.mixerGain = s.outputAudioMixerGroup() ? s.outputAudioMixerGroup()->EffectiveGain() : 1.0f;
    f.pitch = s.pitch();
    f.mute = s.mute();
    f.ignoreListenerVolume = s.ignoreListenerVolume();
    f.panStereo = s.panStereo();
    f.spatialBlend = s.spatialBlend();
    f.spread = s.spread();
    f.dopplerLevel = s.dopplerLevel();
    f.rolloffMode = s.rolloffMode();
    f.minDistance = s.minDistance();
    f.maxDistance = s.maxDistance();
    f.rolloffCurve = &s.m_CustomRolloffCurve;
    f.spatialBlendCurve = &s.m_SpatialBlendCurve;
    f.spreadCurve = &s.m_SpreadCurve;
    // Matches Advance: a one-shot plays once even on a looping source.
    f.loop = !v.oneShot && s.loop();
    v.params = detail::MixVoice(f, listener);
}

void AudioSystem::Update(float dt) {
    // Counting before use makes the first frame 1, leaving 0 free to mean that a source has no
    // recorded position.
    ++m_frame;
    const detail::ListenerFrame listener = CurrentListener(dt);

    std::vector<VoiceId>& ended = m_ended;
    ended.clear();
    for (auto& [id, v] : m_voices) {
        AudioSource* owner = v.owner.Get();
        AudioClip* clip = v.clip.Get();
        // Later steps use owner and clip without null checks and divide by the clip's length, so
        // voices failing this test must be gone before them.
        if (!owner || !owner->isActiveAndEnabled() || !clip || clip->samples() == 0) {
            // Ids are gathered and erased after the loop, since erasing here would break the
            // iteration.
            ended.push_back(id);
            continue;
        }
        bool done = false;
        Advance(v, *owner, dt, m_paused && !owner->ignoreListenerPause(), done);
        if (done) ended.push_back(id);
    }
    for (VoiceId id : ended) {
        auto it = m_voices.find(id);
        Retire(id, it->second);
        // The ended voice may be a one-shot, whose end must not clear the id of a main clip still
        // playing.
        if (AudioSource* owner = it->second.owner.Get(); owner && owner->m_run.mainVoice == id)
            owner->m_run.mainVoice = 0;
        EraseVoice(it);
    }

    // All voices are mixed before any is chosen, because the choice compares their gains.
    for (auto& [id, v] : m_voices) Mix(v, listener, dt);
    ChooseRealVoices();
    for (auto& [id, v] : m_voices) {
        Sync(id, v);
        const bool held = m_paused && !v.owner.Get()->ignoreListenerPause();
        // A paused, held or waiting voice stays fresh, so its clock also holds on the update where
        // it finally sounds.
        if (!v.paused && !held && v.delay <= 0.0) v.fresh = false;
    }
    m_device->RenderFrame(dt);
}

bool AudioSystem::Audible(const Voice& v) const {
    // Gain is not tested, so a muted voice still competes for a device voice. One with no positive
    // pitch doesn't, though its clock runs on.
    return !v.paused && v.delay <= 0.0 && v.params.pitch > 0.0f && !(m_paused && !v.owner.Get()->ignoreListenerPause());
}

void AudioSystem::ChooseRealVoices() {
    std::vector<std::pair<VoiceId, Voice*>>& wanted = m_wanted;
    wanted.clear();
    for (auto& [id, v] : m_voices) {
        v.real = true;
        if (Audible(v)) wanted.emplace_back(id, &v);
    }
    if (wanted.size() <= static_cast<std::size_t>(m_maxRealVoices)) return;
    // Lower priority numbers come first, then louder voices, then older ones, as the sort is
    // stable. With room for two, priority 10 and priority 128 at gain 0.8 stay real, while
    // priority 128 at gain 0.3 goes virtual.
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) {
        const int pa = a.second->owner.Get()->priority();
        const int pb = b.second->owner.Get()->priority();
        if (pa != pb) return pa < pb;
        return a.second->params.gain > b.second->params.gain;
    });
    for (std::size_t i = static_cast<std::size_t>(m_maxRealVoices); i < wanted.size(); ++i)
        wanted[i].second->real = false;
}

void AudioSystem::Sync(VoiceId id, Voice& v) {
    using OnDevice = Voice::OnDevice;
    const bool audible = Audible(v);
    OnDevice want = OnDevice::None;
    // A virtual voice gives up its device voice altogether and is later played afresh from its
    // clock. A paused or held one keeps it, to be resumed in place.
    if (audible)
        want = v.real ? OnDevice::Playing : OnDevice::None;
    else if (v.onDevice != OnDevice::None)
        want = OnDevice::Paused;

    // A seek while paused makes the device's position stale, so its voice is dropped. The restart
    // flag stays set until the voice is next played at the new time.
    if (v.restart && v.onDevice != OnDevice::None && want != OnDevice::Playing) {
        m_device->Stop(id);
        v.onDevice = OnDevice::None;
        want = OnDevice::None;
    }
    const AudioClip& clip = *v.clip.Get();
    switch (want) {
        case OnDevice::None:
            if (v.onDevice != OnDevice::None) m_device->Stop(id);
            break;
        case OnDevice::Playing:
            if (v.onDevice == OnDevice::None || v.restart) {
                m_device->Play(id, clip, OffsetSamples(v.time, clip), v.params);
            } else {
                if (v.onDevice == OnDevice::Paused) m_device->Resume(id);
                // Parameters go out only when they differ from the last ones sent, which also
                // catches changes made while the voice was paused.
                if (v.params != v.sent) m_device->SetParams(id, v.params);
            }
            v.sent = v.params;
            v.restart = false;
            break;
        case OnDevice::Paused:
            if (v.onDevice == OnDevice::Playing) m_device->Pause(id);
            break;
    }
    v.onDevice = want;
}

// Touches only the device: the record stays in the map and the source keeps its id, both left to
// the caller. A second call does nothing.
void AudioSystem::Retire(VoiceId id, Voice& v) {
    if (v.onDevice != Voice::OnDevice::None) m_device->Stop(id);
    v.onDevice = Voice::OnDevice::None;
}

}  // namespace engine
