#pragma once
// The fluid's GPU programs, registered once (also as content "compute:NSFluids" and
// "shader:Corvane/NSFluidsDye"):
//
// - "NSFluids", six GLSL compute kernels in the order of NSFluids::Kernels, on square grids of
//   velocity (rgba16f, xy used) and pressure (r32f) images; every kernel reads the sampler
//   "Obstacles" (red below 0.5 is solid; solid cells hold no velocity or pressure):
//   Advect (semi-Lagrangian, bilinear reads of "U_in" into "W_out"), Force (exponential splat
//   of "ForceVector" around "ForceOrigin", in −0.5…0.5 grid coordinates, "W_in" to "W_out"),
//   PSetup (divergence of "W_in" into "DivW_out", pressure "P_out" zeroed), PFinish ("U_out" =
//   "W_in" minus the gradient of "P_in"), Jacobi1 / Jacobi2 (one scalar / vector Jacobi step,
//   ("X_in" neighbours + "Alpha" × "B_in") / "Beta"). Velocities are in grid widths per second.
// - "Corvane/NSFluidsDye", two passes: 0 advects the dye (_MainTex) along "_VelocityField" over
//   "_DeltaTime" and mixes in "_DyeColor" around "_ForceOrigin" with "_ForceExponent"; 1 shows
//   the dye, solid cells darkened.
#include <memory>

namespace engine {
class ComputeShader;
}

namespace Corvane {

void RegisterNSFluidsShaders();
// A fresh copy of the kernels (tests; content uses the registered one).
std::unique_ptr<engine::ComputeShader> MakeNSFluidsKernels();

}  // namespace Corvane
