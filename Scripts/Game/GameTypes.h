#pragma once
// Registers the game frame's component types (and the template's) for content, once, at
// start-up, in a fixed order.
void RegisterGameTypes();
