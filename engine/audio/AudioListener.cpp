/*
 * Forwards the static pause and volume calls to the current world's AudioSystem, and registers
 * each listener there while it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

bool AudioListener::pause() {
    World* world = World::TryCurrent();
    // Looks the service up without insisting on it, so a world that has none also reads as not
    // paused.
    const AudioSystem* system = world ? world->FindService<AudioSystem>() : nullptr;
    return system && system->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetPaused(paused);
}

float AudioListener::volume() {
    World* world = World::TryCurrent();
    const AudioSystem* system = world ? world->FindService<AudioSystem>() : nullptr;
    return system ? system->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(volume);
}

void AudioListener::OnEnable() {
    if (World* world = gameObject()->world()) world->Service<AudioSystem>().AddListener(*this);
}

// Tolerates a missing world or audio system, as there is then no registration to undo.
void AudioListener::OnDisable() {
    World* world = gameObject()->world();
    if (AudioSystem* system = world ? world->FindService<AudioSystem>() : nullptr) system->RemoveListener(*this);
}

}  // namespace engine
