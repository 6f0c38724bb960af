/*
 * Turns a sequence's JSON document into a TimelineAsset with its tracks and clips, and registers
 * the engine's own timeline types. Load makes the sequence, then each track, then that track's
 * clips, and every level goes through the same pair of steps: Make creates the object from "$type"
 * and ReadFields fills it. Errors go to the shared LoadContext with the path of the field, while a
 * null or false result travels up and drops the half-built sequence.
 */
#include "engine/timeline/TimelineTypes.h"

#include <exception>
#include <string_view>

#include "engine/assets/InvalidCastError.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {
namespace {

// Makes the registered type named by entry's "$type" as a T; nullptr (with an error naming the
// field) when there is none of that kind.
template <class T>
std::unique_ptr<T> Make(const Json& entry, const std::string& where, std::string_view kind, LoadContext& context) {
    // Checked before the find below, so a list or a number in place of an entry is reported by its
    // path.
    if (!entry.is_object()) {
        context.FileError("field '" + where + "': must be an object");
        return nullptr;
    }
    const auto type = entry.find("$type");
    if (type == entry.end() || !type->is_string()) {
        context.FileError("field '" + where + ".$type': a " + std::string(kind) + " needs \"$type\": \"TypeName\"");
        return nullptr;
    }
    const std::string& name = type->get_ref<const std::string&>();
    // An unknown name, a type without a factory and an object of another kind all end in the same
    // error below, because dynamic_cast of a null pointer is null too.
    const TypeInfo* info = TypeRegistry::Find(name);
    std::unique_ptr<Object> object = info && info->factory ? info->factory() : nullptr;
    if (!dynamic_cast<T*>(object.get())) {
        context.FileError("field '" + where + ".$type': \"" + name + "\" is no registered " + std::string(kind) +
                          " type");
        return nullptr;
    }
    // Ownership is released only after the kind check, so an object of the wrong kind is destroyed
    // by its unique_ptr on the early return.
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

// Fills object from the members of entry. Members in ignored are the ones the caller handles
// itself, such as "$type" or "clips"; without that list they would be reported as unknown.
void ReadFields(Object& object, const Json& entry, std::span<const std::string_view> ignored, const std::string& where,
                const AssetSource& source, LoadContext& context) {
    JsonReadOptions options;
    options.ignoredMembers = ignored;
    options.reportUnknownMembers = true;
    options.references = source.assets;
    // The path is set only around the read, so messages raised there name this object and later
    // ones don't inherit it.
    context.SetObjectPath(where);
    ReadJsonFields(
        entry, [&](FieldVisitor& v) { SerializedTypes::VisitFields(object, v); }, context, options);
    context.SetObjectPath({});
    // Runs after the fields are in place, so the object's restore step sees the loaded values.
    SerializedTypes::AfterRestore(object);
}

// A time member of a clip: absent keeps fallback; otherwise a number of at least 0.
bool ReadTime(const Json& entry, const char* member, const std::string& where, double& value, LoadContext& context) {
    // True with value untouched means the member is absent, which is how a clip keeps its default
    // duration. On false, value is untouched as well and the error is already reported.
    const auto it = entry.find(member);
    if (it == entry.end()) return true;
    if (!it->is_number() || it->get<double>() < 0.0) {
        context.FileError("field '" + where + "." + member + "': must be a number of seconds, at least 0");
        return false;
    }
    value = it->get<double>();
    return true;
}

// Null has two meanings told apart by ok: an absent member leaves ok as it was, a member that is
// not a list sets it to false. The text in where is put directly before the member name, so a
// caller with a path passes its trailing dot.
const Json* ListMember(const Json& entry, const char* member, const std::string& where, LoadContext& context,
                       bool& ok) {
    const auto it = entry.find(member);
    if (it == entry.end()) return nullptr;
    if (!it->is_array()) {
        context.FileError("field '" + where + member + "': must be a list");
        ok = false;
        return nullptr;
    }
    return &*it;
}

// Adds the clips of one track entry in document order and stops at the first that fails. An absent
// "clips" member is a valid empty track.
bool LoadClips(TrackAsset& track, const Json& entry, const std::string& trackWhere, const AssetSource& source,
               LoadContext& context) {
    bool ok = true;
    const Json* clips = ListMember(entry, "clips", trackWhere + ".", context, ok);
    if (!clips) return ok;
    static constexpr std::string_view kIgnored[] = {"$type", "start", "duration", "displayName"};
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const std::string where = trackWhere + ".clips[" + std::to_string(i) + "]";
        const Json& clipEntry = (*clips)[i];
        std::unique_ptr<PlayableAsset> asset = Make<PlayableAsset>(clipEntry, where, "clip", context);
        if (!asset) return false;
        ReadFields(*asset, clipEntry, kIgnored, where, source, context);
        // CreateClip makes the same check but throws; testing first turns a refused clip into a
        // load error that names its field.
        if (!track.Accepts(*asset)) {
            context.FileError("field '" + where + ".$type': this track takes no clip of type \"" +
                              clipEntry["$type"].get<std::string>() + "\"");
            return false;
        }
        // The asset's fields are already read here, so a default duration that depends on them is
        // right. The times come afterwards and overwrite the defaults only where the entry gives
        // them: a clip type defaulting to 2 seconds, with only "start": 1, runs from 1 to 3.
        TimelineClip& clip = track.CreateClip(std::move(asset));
        if (!ReadTime(clipEntry, "start", where, clip.start, context) ||
            !ReadTime(clipEntry, "duration", where, clip.duration, context))
            return false;
        // The name is optional, and one that is not a string is passed over without failing the
        // clip.
        if (const auto name = clipEntry.find("displayName"); name != clipEntry.end() && name->is_string())
            clip.displayName = name->get<std::string>();
    }
    return true;
}

}  // namespace

std::unique_ptr<TimelineAsset> TimelineTypes::Load(const Json& document, const AssetSource& source,
                                                   LoadContext& context) {
    std::unique_ptr<TimelineAsset> sequence = Make<TimelineAsset>(document, "", "sequence", context);
    if (!sequence) return nullptr;
    sequence->SetName(source.name);
    static constexpr std::string_view kSequenceIgnored[] = {"$type", "tracks"};
    ReadFields(*sequence, document, kSequenceIgnored, "", source, context);

    bool ok = true;
    const Json* tracks = ListMember(document, "tracks", "", context, ok);
    if (!ok) return nullptr;
    static constexpr std::string_view kTrackIgnored[] = {"$type", "clips"};
    // The null test lets a document without "tracks" load as an empty sequence.
    for (std::size_t i = 0; tracks && i < tracks->size(); ++i) {
        const std::string where = "tracks[" + std::to_string(i) + "]";
        std::unique_ptr<TrackAsset> track = Make<TrackAsset>((*tracks)[i], where, "track", context);
        if (!track) return nullptr;
        ReadFields(*track, (*tracks)[i], kTrackIgnored, where, source, context);
        if (!LoadClips(*track, (*tracks)[i], where, source, context)) return nullptr;
        // A track joins the sequence only once its fields and all its clips have loaded.
        sequence->tracks().push_back(std::move(track));
    }
    return sequence;
}

// The loader that RegisterSequence attaches to each sequence type's name; it hands Load's result
// over with its ownership.
LoadedAsset TimelineTypes::LoadDocument(const Json& document, const AssetSource& source, LoadContext& context) {
    return LoadedAsset::Own(Load(document, source, context));
}

// Calls after the first do nothing, so the types are registered once.
void RegisterTimelineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TimelineTypes::RegisterSequence<TimelineAsset>("Engine.TimelineAsset", CORVANE_MODULE);
    TimelineTypes::RegisterTrack<PlayableTrack>("Engine.PlayableTrack", CORVANE_MODULE);
    SerializedTypes::Register<PlayableDirector>("Engine.PlayableDirector", CORVANE_MODULE);
}

}  // namespace engine
