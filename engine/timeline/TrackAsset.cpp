/*
 * Adds clips to a track and measures how far they reach. CreateClip checks the asset, fills in the
 * defaults and lets the track type adjust them before storing the clip.
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>
#include <typeinfo>

#include "engine/assets/InvalidCastError.h"
#include "engine/core/TypeName.h"

namespace engine {

// The returned reference points into the clip vector, so adding another clip may invalidate it.
TimelineClip& TrackAsset::CreateClip(std::unique_ptr<PlayableAsset> asset, double start) {
    if (!asset) throw InvalidCastError("a clip needs an asset");
    if (!Accepts(*asset))
        throw InvalidCastError("a " + Demangle(typeid(*this).name()) + " takes no clip of type " +
                               Demangle(typeid(*asset).name()));
    TimelineClip clip;
    clip.start = start;
    clip.duration = asset->defaultDuration();
    clip.asset = std::move(asset);
    OnCreateClip(clip);
    m_clips.push_back(std::move(clip));
    return m_clips.back();
}

double TrackAsset::duration() const {
    double end = 0.0;
    for (const TimelineClip& clip : m_clips) end = std::max(end, clip.end());
    return end;
}

}  // namespace engine
