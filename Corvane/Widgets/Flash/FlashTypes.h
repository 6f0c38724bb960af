#pragma once
// Registers the screen flash for content, once, at start-up.
namespace Corvane {
void RegisterFlashTypes();
}
