#pragma once
// Registers the runner demo's components and their buttons' handlers, once.
namespace Hollowmere::Demos {

void RegisterRunnerTemplateDemoTypes();

}  // namespace Hollowmere::Demos
