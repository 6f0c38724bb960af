#pragma once
// Start and Update order of the game scene's components, where the frame depends on it (lower
// runs first; everything else keeps the default 0).
namespace GameExecutionOrder {

// Components that subscribe to state changes in Start (the interface manager, the tutorial,
// the level label): their Start must come before the game manager's, which enters the
// starting state, or they miss it.
inline constexpr int kStateListener = -200;

// The game manager: enters the starting state in Start, and pumps the controls in Update
// ahead of the run's components (default order), which act on this frame's input.
inline constexpr int kGameManager = -100;

}  // namespace GameExecutionOrder
