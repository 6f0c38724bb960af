/*
 * Limits a track to clips that implement ISwoopTimelineClip and labels them from their assets.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopPlayableTrack.h"

#include "Corvane/Modules/Swoop/Timeline/ISwoopTimelineClip.h"
#include "engine/assets/InvalidCastError.h"

namespace Corvane {

// A cross-cast: the asset's dynamic type must also derive from the clip interface.
bool SwoopPlayableTrack::Accepts(const engine::PlayableAsset& asset) const {
    return dynamic_cast<const ISwoopTimelineClip*>(&asset) != nullptr;
}

void SwoopPlayableTrack::OnCreateClip(engine::TimelineClip& clip) { clip.duration = kClipDuration; }

void SwoopPlayableTrack::OnBuildGraph(std::vector<engine::TimelineClip>& clips) {
    for (engine::TimelineClip& clip : clips) {
        // A clip without an asset also gives null here and throws. Clips earlier in the list keep
        // the names already set.
        const auto* swoopClip = dynamic_cast<const ISwoopTimelineClip*>(clip.asset.get());
        if (!swoopClip) throw engine::InvalidCastError("[SwoopTimeline] A tween track holds a clip of another kind");
        clip.displayName = swoopClip->GetDisplayName();
    }
}

}  // namespace Corvane
