#pragma once
// Mixer groups and exposed parameters.
//
// A mixer is a tree of groups under "Master". Each group has a volume in dB (0 by default,
// clamped to [-80, 20]); a source routed to a group is scaled by the gains of that group and of
// every group above it. Volumes are reached from code through exposed parameters: a name bound
// to a group's volume, e.g. "MusicVolume" -> Master/Music.
//
//   AudioMixer mixer("Main");
//   AudioMixerGroup& music = mixer.AddGroup("Music");
//   mixer.ExposeVolume("MusicVolume", music);
//   mixer.SetFloat("MusicVolume", -12.0f);  // 10^(-12/20), about 0.25 of full level
//
// SetFloat overrides the group's authored value until ClearFloat restores it. Unknown names
// give false and change nothing, as does a value that is not a number.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    const std::string& name() const { return m_name; }
    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }
    // "Master/Music/Jingles"
    std::string path() const;

    // The authored volume, used while no exposed parameter overrides it.
    float volumeDecibels() const;
    void SetVolumeDecibels(float decibels);

    // The product of this group's gain and its parents'.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name)
        : m_mixer(mixer), m_parent(parent), m_name(std::move(name)) {}

    AudioMixer* m_mixer;
    AudioMixerGroup* m_parent;
    std::string m_name;
    float m_volume = 0.0f;          // authored, dB
    float m_overrideVolume = 0.0f;  // set through an exposed parameter, dB
    bool m_overridden = false;
};

class AudioMixer : public Object {
public:
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");
    ~AudioMixer() override;

    const std::string& name() const { return m_name; }
    AudioMixerGroup& master() { return *m_groups.front(); }
    const AudioMixerGroup& master() const { return *m_groups.front(); }

    // A new group under parent (under Master when parent is null). Names need not be unique.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path ends with subPath (whole names; "" or "Master" alone gives Master), in
    // creation order. "Music" matches Master/Music and Master/UI/Music.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return m_groups; }

    // Binds name to group's volume. False (with an error) when the name is taken or empty, or the
    // group belongs to another mixer.
    bool ExposeVolume(std::string name, AudioMixerGroup& group);
    std::vector<std::string> exposedParameters() const;

    // Sets an exposed parameter in dB (clamped to [-80, 20]).
    bool SetFloat(std::string_view name, float value);
    // The current value of an exposed parameter (the override, else the authored one).
    bool GetFloat(std::string_view name, float& value) const;
    // Drops the override; the authored value applies again.
    bool ClearFloat(std::string_view name);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* FindExposed(std::string_view name) const;

    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<Exposed> m_exposed;
};

}  // namespace engine
