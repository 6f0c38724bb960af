#pragma once
// Registers the sample managers' component types, their buttons' handlers and the sample's
// "Set current level" cheat (under the template's namespace, which the cheat menu skips), once.
namespace Hollowmere::GameTemplate::Snippets {

void RegisterSnippetTypes();

}  // namespace Hollowmere::GameTemplate::Snippets
