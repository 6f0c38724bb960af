/*
 * Plays voices through OpenAL, either on a sound card or into a WAV file. Open sets up the device,
 * context and optional file; Play then ties a voice id to a source and a shared sample buffer, and
 * the other calls look the id up and ignore unknown ones. A voice that runs out by itself keeps
 * its source and its hold on the buffer until Stop or a new Play. In file mode time advances only
 * through RenderFrame.
 */
#include "engine/audio/backends/openal/OpenALDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/WavFileWriter.h"
#include "engine/core/Log.h"

namespace engine {

// Owns the OpenAL objects. A Source refers to its buffer by index, so slots in buffers are emptied
// and reused but never erased, and users counts the voices attached to a slot.
struct OpenALDevice::Impl {
    struct Buffer {
        ALuint id = 0;
        ObjectId clip;
        std::uint64_t revision = 0;
        int users = 0;
    };
    struct Source {
        ALuint id = 0;
        std::size_t buffer = 0;  // index into buffers
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatBuffers = false;
    int frequency = 0;
    std::vector<Buffer> buffers;  // id 0 marks a free slot
    std::map<VoiceId, Source> voices;
    // Sources of ended voices, already detached from their buffers and ready for NewSource to hand
    // out again.
    std::vector<ALuint> idleSources;
    bool warnedSources = false;
    bool warnedBuffer = false;
    // File output: a loopback device mixed on the game's clock.
    detail::WavFileWriter wave;
    int channels = 0;
    // Part of a frame left over from earlier RenderFrame calls.
    double pendingFrames = 0.0;
    std::vector<float> scratch;
    bool warnedWave = false;

    // The order matters: OpenAL calls need a current context, a buffer cannot be deleted while a
    // source still holds it, and the context has to go before its device. The same code cleans up
    // after an Open that failed halfway, hence the null checks.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [voice, source] : voices) {
                alSourceStop(source.id);
                alDeleteSources(1, &source.id);
            }
            if (!idleSources.empty()) alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
            for (Buffer& b : buffers)
                if (b.id) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        std::string error;
        if (!wave.Close(error)) Log::Error("[Audio] " + error);
    }

    // OpenAL calls act on whichever context is current, so each device method that makes them goes
    // through here first.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // A buffer holding clip's current samples, or SIZE_MAX when it cannot be made.
    std::size_t BufferFor(const AudioClip& clip) {
        for (std::size_t i = 0; i < buffers.size(); ++i)
            if (buffers[i].id && buffers[i].clip == clip.Id() && buffers[i].revision == clip.revision()) return i;
        // Stale buffers go first, which returns memory and frees slots before a new one is made.
        DropUnused();
        ALuint id = 0;
        // Clears any older error, so that the check after the upload sees only this buffer's.
        alGetError();
        alGenBuffers(1, &id);
        const bool stereo = clip.channels() == 2;
        const ALsizei rate = clip.frequency();
        if (floatBuffers) {
            const ALenum format = alGetEnumValue(stereo ? "AL_FORMAT_STEREO_FLOAT32" : "AL_FORMAT_MONO_FLOAT32");
            alBufferData(id, format, clip.data().data(), static_cast<ALsizei>(clip.data().size() * sizeof(float)),
                         rate);
        } else {
            // Without float support the samples become 16-bit: 1.0 gives 32767 and -0.5 gives
            // -16384. Samples must lie in -1 to 1 to fit.
            std::vector<std::int16_t> pcm(clip.data().size());
            for (std::size_t i = 0; i < pcm.size(); ++i)
                pcm[i] = static_cast<std::int16_t>(std::lround(clip.data()[i] * 32767.0f));
            alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
        }
        if (alGetError() != AL_NO_ERROR) {
            if (id) alDeleteBuffers(1, &id);
            if (!warnedBuffer) Log::Warning("[Audio] OpenAL could not take the samples of clip '" + clip.name() + "'");
            warnedBuffer = true;
            return SIZE_MAX;
        }
        // The count starts at 0; Play raises it once the voice is attached.
        Buffer b{id, clip.Id(), clip.revision(), 0};
        for (std::size_t i = 0; i < buffers.size(); ++i)
            if (!buffers[i].id) {
                buffers[i] = b;
                return i;
            }
        buffers.push_back(b);
        return buffers.size() - 1;
    }

    // Frees buffers no voice plays whose clip is gone or has newer samples.
    void DropUnused() {
        for (Buffer& b : buffers) {
            if (!b.id || b.users > 0) continue;
            const auto* clip = static_cast<const AudioClip*>(Object::Resolve(b.clip));
            if (clip && clip->revision() == b.revision) continue;
            alDeleteBuffers(1, &b.id);
            // The slot is emptied, not erased, because erasing would shift the indices that live
            // sources hold.
            b = Buffer{};
        }
    }

    ALuint NewSource() {
        // A reused source keeps the fixed settings made below; Apply sets the rest on each Play.
        if (!idleSources.empty()) {
            ALuint id = idleSources.back();
            idleSources.pop_back();
            return id;
        }
        ALuint id = 0;
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedSources) Log::Warning("[Audio] OpenAL has no more sources; further sounds stay silent");
            warnedSources = true;
            // 0 is not a valid source name, so it can mean failure.
            return 0;
        }
        // The module does distance and doppler itself; the position only pans.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
        // The default maximum of 1 would cap amplified sounds, such as +6 dB, a gain of about 2.
        alSourcef(id, AL_MAX_GAIN, 16.0f);
        return id;
    }

    // Stops the source first, since OpenAL refuses to change the buffer of a playing or paused
    // one. Setting the index to SIZE_MAX keeps a second call from lowering the user count again.
    void Detach(Source& s) {
        alSourceStop(s.id);
        alSourcei(s.id, AL_BUFFER, 0);
        if (s.buffer < buffers.size()) --buffers[s.buffer].users;
        s.buffer = SIZE_MAX;
    }

    static void Apply(ALuint id, const VoiceParams& p) {
        // Clamping keeps the square root's argument from going negative. A pan of 0.6 gives the
        // position (0.6, 0, -0.8): to the right and ahead, at distance 1.
        const float pan = p.pan < -1.0f ? -1.0f : (p.pan > 1.0f ? 1.0f : p.pan);
        alSource3f(id, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        // Negative or NaN gain becomes silence; zero, negative or NaN pitch becomes normal speed.
        alSourcef(id, AL_GAIN, p.gain > 0.0f ? p.gain : 0.0f);
        alSourcef(id, AL_PITCH, p.pitch > 0.0f ? p.pitch : 1.0f);
        alSourcei(id, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
OpenALDevice::~OpenALDevice() = default;

// Opens the device, then the context, then the file. On an early return the Impl destructor
// releases whatever was made so far.
std::unique_ptr<OpenALDevice> OpenALDevice::Open(const OpenALSettings& settings, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::vector<ALCint> attributes;
    if (settings.waveFile.empty()) {
        impl->device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
        if (!impl->device) {
            error = settings.deviceName.empty() ? "no audio output device could be opened"
                                                : "the audio device '" + settings.deviceName + "' could not be opened";
            return nullptr;
        }
    } else {
        // A stale file from an earlier run must not pass for this run's.
        std::error_code ec;
        // The error_code form does not throw, and its result is not looked at; a missing file is
        // the normal case.
        std::filesystem::remove(settings.waveFile, ec);
        const ALCenum channels = settings.waveChannels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
        impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!impl->device ||
            !alcIsRenderFormatSupportedSOFT(impl->device, settings.waveFrequency, channels, ALC_FLOAT_SOFT)) {
            error =
                "OpenAL cannot render float samples at " + std::to_string(settings.waveFrequency) + " Hz into memory";
            return nullptr;
        }
        // The file holds the mix as computed (no limiter, no head-related filtering), so tests can
        // measure it.
        attributes = {ALC_FREQUENCY,
                      settings.waveFrequency,
                      ALC_FORMAT_CHANNELS_SOFT,
                      channels,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE,
                      0};
    }
    impl->context = alcCreateContext(impl->device, attributes.empty() ? nullptr : attributes.data());
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the audio device opened but gave no context";
        return nullptr;
    }
    // These settings belong to the context, so they come after it is made current.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    impl->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    ALCint rate = 0;
    // The rate is read back because the device may run at another one than requested; the file
    // header and RenderFrame's frame count both depend on it.
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    impl->frequency = rate;
    if (!settings.waveFile.empty()) {
        if (!impl->wave.Open(settings.waveFile, rate, settings.waveChannels, error)) return nullptr;
        impl->channels = settings.waveChannels;
    }
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

// Does nothing when output goes to a sound card, because no wave file is open then, or when the
// time is zero, negative or NaN.
void OpenALDevice::RenderFrame(double seconds) {
    Impl& m = *m_impl;
    if (!m.wave.isOpen() || !(seconds > 0.0)) return;
    // Fractions carry over: at 44100 Hz a frame of 1/144 s is 306.25 samples, so three calls
    // render 306 and the fourth 307.
    m.pendingFrames += seconds * m.frequency;
    // A hair of slack keeps 1/60 s in float at 48 kHz at 800 frames rather than 799.
    const auto frames = static_cast<std::size_t>(m.pendingFrames + 1e-3);
    m.pendingFrames = m.pendingFrames - static_cast<double>(frames);
    // The slack can round up past what was pending, which would leave a tiny negative rest.
    if (m.pendingFrames < 0.0) m.pendingFrames = 0.0;
    constexpr std::size_t kChunk = 4096;
    m.scratch.resize(kChunk * static_cast<std::size_t>(m.channels));
    m.MakeCurrent();
    // Renders in pieces that fit scratch: 4800 frames become 4096 and then 704.
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = std::min(kChunk, frames - done);
        alcRenderSamplesSOFT(m.device, m.scratch.data(), static_cast<ALCsizei>(n));
        if (!m.wave.Write(m.scratch.data(), n)) {
            if (!m.warnedWave) Log::Warning("[Audio] the wave file stopped taking samples; it ends here");
            m.warnedWave = true;
            // The rest of this frame is dropped; later calls try again, but the warning comes only
            // once.
            return;
        }
        done += n;
    }
}

int OpenALDevice::frequency() const { return m_impl->frequency; }

void OpenALDevice::Play(VoiceId voice, const AudioClip& clip, int offsetSamples, const VoiceParams& params) {
    Impl& m = *m_impl;
    m.MakeCurrent();
    // An empty clip ends whatever the voice was playing. It also keeps the offset clamp below from
    // yielding -1.
    if (clip.samples() == 0) {
        Stop(voice);
        return;
    }
    auto it = m.voices.find(voice);
    if (it != m.voices.end()) {
        // A live voice keeps its source. Detaching before BufferFor lets the old buffer count as
        // unused, so it can be freed there if it is stale.
        m.Detach(it->second);
    } else {
        const ALuint id = m.NewSource();
        // The voice is not entered in the map, so later calls for this id are ignored.
        if (!id) return;
        it = m.voices.emplace(voice, Impl::Source{id, SIZE_MAX}).first;
    }
    Impl::Source& s = it->second;
    const std::size_t buffer = m.BufferFor(clip);
    if (buffer == SIZE_MAX) {
        // The id is saved before the erase, because s refers into the map entry.
        m.idleSources.push_back(s.id);
        m.voices.erase(it);
        return;
    }
    s.buffer = buffer;
    ++m.buffers[buffer].users;
    alSourcei(s.id, AL_BUFFER, static_cast<ALint>(m.buffers[buffer].id));
    Impl::Apply(s.id, params);
    // Keeps the start inside the clip: with 1000 samples, 1500 becomes 999 and -5 becomes 0.
    const int offset = offsetSamples < 0 ? 0 : (offsetSamples >= clip.samples() ? clip.samples() - 1 : offsetSamples);
    alSourcei(s.id, AL_SAMPLE_OFFSET, offset);
    alSourcePlay(s.id);
}

void OpenALDevice::SetParams(VoiceId voice, const VoiceParams& params) {
    auto it = m_impl->voices.find(voice);
    if (it == m_impl->voices.end()) return;
    m_impl->MakeCurrent();
    Impl::Apply(it->second.id, params);
}

void OpenALDevice::Pause(VoiceId voice) {
    auto it = m_impl->voices.find(voice);
    if (it == m_impl->voices.end()) return;
    m_impl->MakeCurrent();
    alSourcePause(it->second.id);
}

void OpenALDevice::Resume(VoiceId voice) {
    auto it = m_impl->voices.find(voice);
    if (it == m_impl->voices.end()) return;
    m_impl->MakeCurrent();
    ALint state = 0;
    alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
    // alSourcePlay on a playing source would restart it from the beginning, and on a finished one
    // would play it again, so only a paused source is started.
    if (state == AL_PAUSED) alSourcePlay(it->second.id);
}

void OpenALDevice::Stop(VoiceId voice) {
    auto it = m_impl->voices.find(voice);
    if (it == m_impl->voices.end()) return;
    m_impl->MakeCurrent();
    m_impl->Detach(it->second);
    // The source is kept for the next voice instead of being deleted.
    m_impl->idleSources.push_back(it->second.id);
    m_impl->voices.erase(it);
}

}  // namespace engine
