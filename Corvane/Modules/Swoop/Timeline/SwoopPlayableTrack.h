#pragma once
// The track of tween, audio and particle clips. A clip made on it lasts 0.25 s; when a graph is
// built each clip shows its asset's name ("Scale", "Audio", ...). A clip of another kind found
// there then is an InvalidCastError (the director builds no graph).
#include <vector>

#include "engine/timeline/TrackAsset.h"

namespace Corvane {

class SwoopPlayableTrack : public engine::TrackAsset {
public:
    static constexpr double kClipDuration = 0.25;

    bool Accepts(const engine::PlayableAsset& asset) const override;
    void OnCreateClip(engine::TimelineClip& clip) override;
    void OnBuildGraph(std::vector<engine::TimelineClip>& clips) override;
};

}  // namespace Corvane
