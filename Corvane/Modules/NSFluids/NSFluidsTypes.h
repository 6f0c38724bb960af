#pragma once
// Registers the fluid components for content, with the kernels as "compute:NSFluids" and the
// dye shader as "shader:Corvane/NSFluidsDye", once, at start-up.
namespace Corvane {
void RegisterNSFluidsTypes();
}
