#pragma once
// Registers the effect for content, with its shaders as "shader:Hidden/MetaballBlur" and
// "shader:Corvane/MetaballCutoff", once, at start-up.
namespace Corvane {
void RegisterMetaballBlurTypes();
}
