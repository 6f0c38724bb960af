#pragma once
// The clips a tween track takes: each says what its clip is called on the track.
#include <string>

namespace Corvane {

class ISwoopTimelineClip {
public:
    virtual std::string GetDisplayName() const = 0;

protected:
    ~ISwoopTimelineClip() = default;
};

}  // namespace Corvane
