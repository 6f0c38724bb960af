#pragma once
// A sequence: tracks of clips, a data asset. In content it is a JSON document whose "$type" is a
// registered sequence type (see TimelineTypes.h):
//
//   {"$type": "Engine.TimelineAsset",
//    "tracks": [{"$type": "Engine.PlayableTrack", "m_Name": "Panel",
//                "clips": [{"$type": "Game.FadeClip", "start": 0, "duration": 0.5,
//                           "m_Target": {"exposedName": "Panel"}}]}]}
//
// Sequence types may add fields of their own (VisitFields, base first).
#include <memory>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/timeline/TrackAsset.h"

namespace engine {

class TimelineAsset : public ScriptableObject {
public:
    std::vector<std::unique_ptr<TrackAsset>>& tracks() { return m_tracks; }
    const std::vector<std::unique_ptr<TrackAsset>>& tracks() const { return m_tracks; }

    template <class T> T& CreateTrack(std::string name = {}) {
        auto track = std::make_unique<T>();
        track->m_Name = std::move(name);
        T& ref = *track;
        m_tracks.push_back(std::move(track));
        return ref;
    }
    // The latest clip end over every track.
    double duration() const;

    void VisitFields(FieldVisitor& v) { (void)v; }

private:
    std::vector<std::unique_ptr<TrackAsset>> m_tracks;
};

// The plain track: takes every clip asset.
class PlayableTrack : public TrackAsset {};

}  // namespace engine
