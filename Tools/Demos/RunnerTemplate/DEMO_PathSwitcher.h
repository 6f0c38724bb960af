#pragma once
// Switches the character to the given paths only while it stands in the left half of the track
// (its side position below 0); on the right it keeps its paths.
#include "Scripts/Run/Level/PathSwitcher.h"

namespace Hollowmere::Demos {

class DEMO_PathSwitcher : public Run::PathSwitcher {
public:
    void SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                    Corvane::PathFollower& pathFollower) override;

    // Whether a character at side position `side` is switched.
    static bool Switches(float side) { return side < 0.0f; }
};

}  // namespace Hollowmere::Demos
