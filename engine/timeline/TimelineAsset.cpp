/*
 * Computes a sequence's length as the latest clip end over its tracks, or 0 without tracks.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace engine {

double TimelineAsset::duration() const {
    double end = 0.0;
    for (const auto& track : m_tracks) end = std::max(end, track->duration());
    return end;
}

}  // namespace engine
