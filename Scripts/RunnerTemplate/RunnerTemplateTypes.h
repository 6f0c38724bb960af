#pragma once
// Registers the runner template's components (and the sample managers and the bezier paths they
// play with), once.
namespace Hollowmere::RunnerTemplate {

void RegisterRunnerTemplateTypes();

}  // namespace Hollowmere::RunnerTemplate
