#pragma once
// Registers the small UI components for content, once, at start-up.
namespace Corvane {
void RegisterUIComponentTypes();
}
