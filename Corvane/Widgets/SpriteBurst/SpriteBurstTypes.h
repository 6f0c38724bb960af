#pragma once
// Registers the sprite burst spawner for content, once, at start-up.
namespace Corvane {
void RegisterSpriteBurstTypes();
}
