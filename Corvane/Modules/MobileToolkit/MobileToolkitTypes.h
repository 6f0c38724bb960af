#pragma once
// Registers the toolkit's components for content, once, at start-up.
namespace Corvane {
void RegisterMobileToolkitTypes();
}
