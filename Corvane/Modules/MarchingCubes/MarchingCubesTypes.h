#pragma once
// Registers the marching-cubes grid for content, once, at start-up.
namespace Corvane {
void RegisterMarchingCubesTypes();
}
