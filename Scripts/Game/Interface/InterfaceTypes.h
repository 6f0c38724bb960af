#pragma once
// Registers the interface's components, the widgets its screens use, and the operations that
// screen buttons name in content, once, at start-up (after the render types).
void RegisterInterfaceTypes();
