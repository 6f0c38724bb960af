#pragma once
// The sequence, track and clip types content may name, registered once at start-up in a fixed
// order (after RegisterTimelineTypes, which adds the engine's own):
//
//   TimelineTypes::RegisterSequence<IntroTimeline>("Game.IntroTimeline", CORVANE_MODULE);
//   TimelineTypes::RegisterTrack<FadeTrack>("Game.FadeTrack", CORVANE_MODULE);
//   TimelineTypes::RegisterClip<FadeClip>("Game.FadeClip", CORVANE_MODULE);
//
// A sequence document is loaded through its "$type". A clip entry holds its asset's fields beside
// "start" and "duration" (seconds; a missing duration is the new clip's default). A sequence
// that names an unknown type, a type of the wrong kind or a clip its track does not take, or
// whose times are not numbers of at least 0, fails to load as a whole: the error names the file
// and the field ("tracks[1].clips[0].$type"), and no sequence is made. A field of the wrong
// shape inside a sequence, track or clip is a warning and keeps its default.
#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

class TimelineTypes {
public:
    template <class T> static void RegisterSequence(std::string fullName, std::string module) {
        static_assert(std::is_base_of_v<TimelineAsset, T>, "a sequence type derives from TimelineAsset");
        const std::string name = fullName;
        SerializedTypes::Register<T>(std::move(fullName), std::move(module));
        AssetTypes::RegisterDocument(name, &LoadDocument);
    }
    template <class T> static void RegisterTrack(std::string fullName, std::string module) {
        static_assert(std::is_base_of_v<TrackAsset, T>, "a track type derives from TrackAsset");
        SerializedTypes::Register<T>(std::move(fullName), std::move(module));
    }
    template <class T> static void RegisterClip(std::string fullName, std::string module) {
        static_assert(std::is_base_of_v<PlayableAsset, T>, "a clip type derives from PlayableAsset");
        SerializedTypes::Register<T>(std::move(fullName), std::move(module));
    }

    // A sequence from its document; null when it fails (the errors are in context).
    static std::unique_ptr<TimelineAsset> Load(const Json& document, const AssetSource& source, LoadContext& context);

private:
    static LoadedAsset LoadDocument(const Json& document, const AssetSource& source, LoadContext& context);
};

// The engine's own: Engine.TimelineAsset, Engine.PlayableTrack and the Engine.PlayableDirector
// component.
void RegisterTimelineTypes();

}  // namespace engine
