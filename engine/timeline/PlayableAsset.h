#pragma once
// A clip's asset: the data one clip of a sequence holds, and the factory of the behaviour that
// acts it out. A clip asset type lists its fields with VisitFields and registers with
// TimelineTypes::RegisterClip.
#include <memory>

#include "engine/core/Object.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/Playable.h"

namespace engine {

// What a clip supports beyond playing between its start and end.
enum class ClipCaps : unsigned {
    None = 0,
    Looping = 1,
    Extrapolation = 2,
    ClipIn = 4,
    SpeedMultiplier = 8,
    Blending = 16
};

class PlayableAsset : public Object {
public:
    // The behaviour for one graph of a director; scene references resolve through its bindings.
    // owner is the director's object. Null plays nothing for this clip.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(const IExposedPropertyTable& resolver,
                                                              GameObject* owner) = 0;
    // The length a new clip of this asset gets, before its track has its say.
    virtual double defaultDuration() const { return 5.0; }
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }
};

}  // namespace engine
