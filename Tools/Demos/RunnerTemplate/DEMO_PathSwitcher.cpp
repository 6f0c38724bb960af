/*
 * Decides from the character's side position whether a path switch goes ahead, and with which
 * paths. Both overrides read that position through SideOf and leave the switch itself to the base
 * class, which isn't called when the character keeps its paths.
 */
#include "Tools/Demos/RunnerTemplate/DEMO_PathSwitcher.h"

#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"
#include "Tools/Demos/RunnerTemplate/DEMO_DoublePathSwitcher.h"

namespace Hollowmere::Demos {

namespace {

// The side position of the follower's character; 0 (the middle) without one.
float SideOf(const Corvane::PathFollower& follower) {
    const DEMO_Character* character = follower.GetComponent<DEMO_Character>();
    return character ? character->CurrentXLocalPosition() : 0.0f;
}

}  // namespace

void DEMO_PathSwitcher::SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                                   Corvane::PathFollower& pathFollower) {
    if (Switches(SideOf(pathFollower))) PathSwitcher::SwitchPath(paths, pathFollower);
}

// Both comparisons are strict, so the limits themselves keep the paths. With limits -1 and 1, a
// side of 1.5 gives Second, -1.5 gives Third and exactly 1 gives Keep.
DEMO_DoublePathSwitcher::Way DEMO_DoublePathSwitcher::WayFor(float side) const {
    if (side > m_MiddlePosition.y) return Way::Second;
    if (side < m_MiddlePosition.x) return Way::Third;
    return Way::Keep;
}

void DEMO_DoublePathSwitcher::SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                                         Corvane::PathFollower& pathFollower) {
    switch (WayFor(SideOf(pathFollower))) {
        case Way::Second: PathSwitcher::SwitchPath(paths, pathFollower); break;
        // The paths passed in are ignored here in favour of the switcher's own.
        case Way::Third: PathSwitcher::SwitchPath(m_ThirdPaths, pathFollower); break;
        case Way::Keep: break;
    }
}

}  // namespace Hollowmere::Demos
