/*
 * Keeps a tree of volume groups and the names through which code can override their volumes. Each
 * group holds an authored and an override value in dB, with a flag choosing between them. SetFloat
 * and ClearFloat work on the override alone, and EffectiveGain turns the chosen value into a
 * linear factor and multiplies it up to Master.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN fails both comparisons and would come back as is, so callers reject it first.
float ClampDecibels(float db) {
    return db < kSilentDecibels ? kSilentDecibels : (db > AudioMixer::kMaxDecibels ? AudioMixer::kMaxDecibels : db);
}

}  // namespace

std::string AudioMixerGroup::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

float AudioMixerGroup::volumeDecibels() const { return m_volume; }

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    if (std::isnan(decibels)) {
        Log::Error("[Audio] mixer group '" + path() + "': volume is not a number", this);
        return;
    }
    m_volume = ClampDecibels(decibels);
}

// An override replaces only this group's own volume; parents still count. A group at -20 dB under
// a Master at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(m_overridden ? m_overrideVolume : m_volume);
    return m_parent ? gain * m_parent->EffectiveGain() : gain;
}

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
    // Master has to stay the first entry, since master() and FindMatchingGroups take the front.
    // Plain new is used because the constructor is private and std::make_unique is no friend.
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, nullptr, "Master")));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (!parent || parent->m_mixer != this) {
        if (parent)
            Log::Error("[Audio] mixer '" + m_name + "': parent group belongs to another mixer; added under Master",
                       this);
        parent = &master();
    }
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, parent, std::move(name))));
    // Groups are held by pointer, so this reference survives later growth of the vector.
    return *m_groups.back();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    if (subPath.empty()) {
        out.push_back(m_groups.front().get());
        return out;
    }
    for (const auto& g : m_groups) {
        const std::string p = g->path();
        // The length test comes first because the subtraction would wrap around for a subPath
        // longer than the path.
        if (p.size() < subPath.size() || p.compare(p.size() - subPath.size(), subPath.size(), subPath) != 0) continue;
        // Accepts whole names only. For "Music" in "Master/Music" the character at 12 - 5 - 1 = 6
        // is '/', while "Master/GameMusic" has an 'e' there and is skipped.
        if (p.size() == subPath.size() || p[p.size() - subPath.size() - 1] == '/') out.push_back(g.get());
    }
    return out;
}

bool AudioMixer::ExposeVolume(std::string name, AudioMixerGroup& group) {
    // Only the name must be unique: a group may be exposed under several names, which then share
    // one override.
    if (name.empty() || FindExposed(name) || group.m_mixer != this) {
        Log::Error("[Audio] mixer '" + m_name + "': cannot expose '" + name +
                       (group.m_mixer != this ? "': the group belongs to another mixer" : "': empty or taken"),
                   this);
        return false;
    }
    m_exposed.push_back({std::move(name), &group});
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const Exposed& e : m_exposed) out.push_back(e.name);
    return out;
}

// The pointer leads into m_exposed, so a later ExposeVolume may invalidate it.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const Exposed& e : m_exposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e || std::isnan(value)) return false;
    e->group->m_overrideVolume = ClampDecibels(value);
    e->group->m_overridden = true;
    return true;
}

// On false, value is left as the caller had it.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    value = e->group->m_overridden ? e->group->m_overrideVolume : e->group->m_volume;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // Only the flag is cleared, so this also succeeds when no override was active.
    e->group->m_overridden = false;
    return true;
}

}  // namespace engine
