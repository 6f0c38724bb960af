#pragma once
// Registers the line drawer for content, once, at start-up.
namespace Corvane {
void RegisterDrawLineTypes();
}
