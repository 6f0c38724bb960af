#pragma once
// Registers the small UI animations for content, once, at start-up.
namespace Corvane {
void RegisterUIAnimationTypes();
}
