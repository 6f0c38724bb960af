/*
 * Connects the audio classes to the engine's type and asset registries, and builds clips and
 * mixers from their sources. RegisterAudioTypes hands LoadClip and LoadMixer over as function
 * pointers and loads nothing itself. LoadMixer works in two passes: the JSON is read into plain
 * records first, then a live mixer is built from them in document order. Problems go to the
 * LoadContext; a failed clip load gives an empty asset, while a bad mixer entry costs only that
 * entry.
 */
#include "engine/audio/AudioTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// The defaults stand in for members an entry leaves out: 0 dB is unity gain, and an empty m_Parent
// puts the group under Master.
struct GroupRecord {
    std::string m_Name;
    std::string m_Parent;
    float m_Volume = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Parent", m_Parent);
        v("m_Volume", m_Volume);
    }
};

struct ExposedRecord {
    std::string m_Name;
    std::string m_Group;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Group", m_Group);
    }
};

struct MixerDocument {
    float m_MasterVolume = 0.0f;
    std::vector<GroupRecord> m_Groups;
    std::vector<ExposedRecord> m_Exposed;
    void VisitFields(FieldVisitor& v) {
        v("m_MasterVolume", m_MasterVolume);
        v("m_Groups", m_Groups);
        v("m_Exposed", m_Exposed);
    }
};

LoadedAsset LoadClip(const AssetSource& source, LoadContext& context) {
    AudioClipLoad load = AudioClip::Load(source.path);
    if (!load) {
        context.FileError(load.error);
        // An empty LoadedAsset is the failure result; the reason has already gone to the context.
        return {};
    }
    // The name is set before the move, because load.clip no longer owns the clip afterwards.
    load.clip->SetName(source.name);
    return LoadedAsset::Own(std::move(load.clip));
}

LoadedAsset LoadMixer(const Json& document, const AssetSource& source, LoadContext& context) {
    MixerDocument doc;
    // Unknown members are reported, so "$type", which no record field reads, has to be listed here
    // or it would be reported too.
    static constexpr std::string_view kIgnored[] = {"$type"};
    JsonReadOptions options;
    options.ignoredMembers = kIgnored;
    options.reportUnknownMembers = true;
    ReadJsonFields(
        document, [&](FieldVisitor& v) { doc.VisitFields(v); }, context, options);

    auto mixer = std::make_unique<AudioMixer>(source.name);
    mixer->master().SetVolumeDecibels(doc.m_MasterVolume);
    // Groups are added one at a time, so a parent is found only if it came earlier: "Music"
    // followed by "Jingles" with parent "Music" nests, the reverse order reports a problem and
    // puts "Jingles" under Master.
    for (const GroupRecord& g : doc.m_Groups) {
        if (g.m_Name.empty()) {
            context.FieldProblem("m_Groups", "a group without m_Name is skipped");
            continue;
        }
        AudioMixerGroup* parent = nullptr;
        if (!g.m_Parent.empty()) {
            const auto matches = mixer->FindMatchingGroups(g.m_Parent);
            if (matches.empty()) {
                context.FieldProblem("m_Groups", "group '" + g.m_Name + "': parent '" + g.m_Parent +
                                                     "' is not an earlier group; it goes under Master");
            } else {
                // When several groups match, the first match is used.
                parent = matches.front();
            }
        }
        mixer->AddGroup(g.m_Name, parent).SetVolumeDecibels(g.m_Volume);
    }
    for (const ExposedRecord& e : doc.m_Exposed) {
        const auto matches = mixer->FindMatchingGroups(e.m_Group);
        // The check for empty matches also guards the matches.front() call below.
        if (e.m_Name.empty() || e.m_Group.empty() || matches.empty()) {
            context.FieldProblem("m_Exposed", "parameter '" + e.m_Name + "' needs m_Name and an existing m_Group ('" +
                                                  e.m_Group + "'); skipped");
            continue;
        }
        if (!mixer->ExposeVolume(e.m_Name, *matches.front()))
            context.FieldProblem("m_Exposed", "parameter '" + e.m_Name + "' is exposed twice; skipped");
    }
    return LoadedAsset::Own(std::move(mixer));
}

}  // namespace

void RegisterAudioTypes() {
    SerializedTypes::Register<AudioSource>("Engine.AudioSource", CORVANE_MODULE);
    SerializedTypes::Register<AudioListener>("Engine.AudioListener", CORVANE_MODULE);
    TypeRegistry::Register<AudioClip>("Engine.AudioClip", CORVANE_MODULE);
    TypeRegistry::Register<AudioMixer>("Engine.AudioMixer", CORVANE_MODULE);
    TypeRegistry::Register<AudioMixerGroup>("Engine.AudioMixerGroup", CORVANE_MODULE);
    // Clips are chosen by file extension, mixers by the document's type name.
    AssetTypes::Register({"AudioClip", {".wav", ".ogg"}, &LoadClip});
    AssetTypes::RegisterDocument("AudioMixer", &LoadMixer);
}

}  // namespace engine
