#pragma once

namespace Corvane::Templates::Level {

// The level template's components and its sample ones, for content (once at start-up; the
// core template's come with them).
void RegisterLevelTemplateTypes();

}  // namespace Corvane::Templates::Level
