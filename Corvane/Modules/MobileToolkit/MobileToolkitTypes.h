#pragma once
// Registers the toolkit's components for content, once, at start-up.
namespace Corvane {
void RegisterMobileToolkitTypes();
// The build's analytics platforms and plug-in platforms, in their order (part of the above; again
// after a test cleared the registries: a second registration of one is ignored).
void RegisterMobileToolkitPlatforms();
}  // namespace Corvane
