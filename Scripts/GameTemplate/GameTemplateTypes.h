#pragma once
// Registers the template's component and data asset types for content, once, at start-up.
namespace Hollowmere::GameTemplate {

void RegisterGameTemplateTypes();

}  // namespace Hollowmere::GameTemplate
