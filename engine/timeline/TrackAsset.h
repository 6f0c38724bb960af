#pragma once
// A track of a sequence: clips in time, each holding a clip asset. A track type says which clip
// assets it takes (Accepts), may shape new clips (OnCreateClip: the default duration) and sees
// its clips when a director builds its graph (OnBuildGraph: shown names, checks; an exception
// there leaves the director without a graph).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableAsset.h"

namespace engine {

struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::string displayName;
    std::unique_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
};

class TrackAsset : public Object {
public:
    std::string m_Name;
    bool m_Muted = false;  // a muted track makes no behaviours

    std::vector<TimelineClip>& clips() { return m_clips; }
    const std::vector<TimelineClip>& clips() const { return m_clips; }

    // Adds a clip of asset at start, lasting the asset's default duration as shaped by
    // OnCreateClip. A clip this track does not take is an InvalidCastError.
    TimelineClip& CreateClip(std::unique_ptr<PlayableAsset> asset, double start = 0.0);
    template <class T> T& CreateClip(double start = 0.0) {
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        CreateClip(std::move(asset), start);
        return ref;
    }
    // The latest clip end (0 without clips).
    double duration() const;

    virtual bool Accepts(const PlayableAsset& asset) const {
        (void)asset;
        return true;
    }
    virtual void OnCreateClip(TimelineClip& clip) { (void)clip; }
    virtual void OnBuildGraph(std::vector<TimelineClip>& clips) { (void)clips; }

    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Muted", m_Muted);
    }

private:
    std::vector<TimelineClip> m_clips;
};

}  // namespace engine
