#pragma once
// A world with the audio service on the recording null device, a one-second clip at 1 kHz, and
// helpers to make sources and run frames of a fixed length.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/null/NullAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine::testing {

inline std::unique_ptr<AudioClip> SilentClip(std::string name, float seconds, int frequency = 1000) {
    return AudioClip::Create(std::move(name), static_cast<int>(seconds * static_cast<float>(frequency)), 1, frequency);
}

class AudioWorld : public ::testing::Test {
protected:
    using Kind = AudioDeviceCall::Kind;

    void SetUp() override {
        ASSERT_TRUE(audio.Open("null"));
        device = static_cast<NullAudioDevice*>(&audio.device());
    }

    AudioSource* MakeSource(const std::string& name = "Source", AudioClip* withClip = nullptr) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(withClip ? withClip : clip.get());
        return source;
    }
    AudioListener* MakeListener(Vector3 position = {}) {
        GameObject* go = GameObject::Create("Listener");
        go->transform()->SetPosition(position);
        return go->AddComponent<AudioListener>();
    }
    void Frames(int n, float dt = 0.25f) { world.RunFrames(n, dt); }
    // The parameters the device holds for the voice that plays clip `name` (nullptr if none).
    const VoiceParams* Params(const std::string& name) const {
        for (const auto& [id, v] : device->voices())
            if (v.clip == name) return &v.params;
        return nullptr;
    }

    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioClip> clip = SilentClip("beep", 1.0f);
};

}  // namespace engine::testing
