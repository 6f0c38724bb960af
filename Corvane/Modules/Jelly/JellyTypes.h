#pragma once
// Registers the jelly components for content, once, at start-up.
namespace Corvane {
void RegisterJellyTypes();
}
