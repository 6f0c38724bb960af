#pragma once

namespace Corvane::Templates::Core {

// The template's components and its sample ones, for content (once at start-up).
void RegisterCoreTemplateTypes();

}  // namespace Corvane::Templates::Core
