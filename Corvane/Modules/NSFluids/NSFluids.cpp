/*
 * Advances the fluid on the GPU and keeps its textures and shader copies between steps. Init
 * builds them, ManualUpdate solves the velocity and then carries the dye along it, and Clear takes
 * the component back to a state from which Init can run again. Velocity enters a step in V1,
 * passes through V2 and V3 and ends in V1, while pressure is solved afresh in P1 and P2. The dye
 * pair swaps on each step, so m_colorRT1 holds the newest picture.
 */
#include "Corvane/Modules/NSFluids/NSFluids.h"

#include <cmath>
#include <string>
#include <utility>

#include "Corvane/Modules/Core/VectorExtensions.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Corvane {

std::unique_ptr<engine::RenderTexture> NSFluids::AllocateBuffer(int componentCount, int width, int height,
                                                                const char* name) {
    if (width == 0) width = ResolutionX();
    if (height == 0) height = ResolutionY();
    auto rt = std::make_unique<engine::RenderTexture>(
        width, height, 0, engine::RenderTexture::LoadStoreFormat(componentCount == 1 ? 1 : 4));
    rt->SetName(name);
    rt->SetEnableRandomWrite(true);
    rt->Create();  // created cleared to zero
    return rt;
}

void NSFluids::DiscardBuffer(std::unique_ptr<engine::RenderTexture>& buffer) {
    if (!buffer) return;
    buffer->DiscardContents();
    buffer->Release();
    buffer.reset();
}

void NSFluids::Init() {
    if (initialized()) return;
    if (!m_ComputeShader || !m_Shader) {
        engine::Log::Error("[NSFluids] '" + name() + "' needs its compute shader and its dye shader");
        SetEnabled(false);
        return;
    }
    std::string reason;
    if (!m_ComputeShader->isSupported(&reason)) {
        engine::Log::Error("[NSFluids] compute shaders need OpenGL ES 3.1; this device: " +
                           engine::Graphics::device().graphicsDeviceVersion());
        SetEnabled(false);
        return;
    }
    // initialized() tests this pointer, so the failed checks above leave the component
    // uninitialised and a later Init tries again.
    m_computeShaderSheet = m_ComputeShader->Clone();
    // The white fallback reads red 1, above the 0.5 limit, so no cell is solid.
    engine::Texture* obstacles =
        m_ObstacleTexture ? static_cast<engine::Texture*>(m_ObstacleTexture.Get()) : engine::Texture2D::whiteTexture();
    for (int k = Kernels::Advect; k <= Kernels::Jacobi2; ++k)
        m_computeShaderSheet->SetTexture(k, "Obstacles", obstacles);

    m_shaderSheet = std::make_unique<engine::Material>(m_Shader.Get());
    m_shaderSheet->SetName("NSFluids dye");
    m_shaderSheet->SetTexture("_Obstacles", obstacles);

    // Zero sizes pick the padded grid: a resolution of 500 gives 63 groups and 504 cells a side,
    // while the dye stays at 500.
    m_vfb.V1 = AllocateBuffer(2, 0, 0, "NSFluids V1");
    m_vfb.V2 = AllocateBuffer(2, 0, 0, "NSFluids V2");
    m_vfb.V3 = AllocateBuffer(2, 0, 0, "NSFluids V3");
    m_vfb.P1 = AllocateBuffer(1, 0, 0, "NSFluids P1");
    m_vfb.P2 = AllocateBuffer(1, 0, 0, "NSFluids P2");
    m_colorRT1 = AllocateBuffer(4, m_Resolution, m_Resolution, "NSFluids Dye 1");
    m_colorRT2 = AllocateBuffer(4, m_Resolution, m_Resolution, "NSFluids Dye 2");
    ShowDyeOnRenderer();
}

void NSFluids::ShowDyeOnRenderer() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    renderer->sharedMaterial()->SetMainTexture(m_colorRT1.get());
}

void NSFluids::Clear() {
    m_shaderSheet.reset();
    // Dropping this copy lets Init run again, as Reset needs; m_currentForce, m_dxSquared and
    // m_Direction keep their values.
    m_computeShaderSheet.reset();
    DiscardBuffer(m_vfb.V1);
    DiscardBuffer(m_vfb.V2);
    DiscardBuffer(m_vfb.V3);
    DiscardBuffer(m_vfb.P1);
    DiscardBuffer(m_vfb.P2);
    DiscardBuffer(m_colorRT1);
    DiscardBuffer(m_colorRT2);
}

void NSFluids::ManualUpdate() {
    if (!initialized() || !enabled()) return;
    const float dt = engine::Time::deltaTime();
    // A frame without time moves nothing; the injection waits for the next step.
    if (!(dt > 0.0f)) return;
    engine::ComputeShader& cs = *m_computeShaderSheet;
    VFB& b = m_vfb;
    const int groups = ThreadCountX();
    const engine::Vector2 input = m_nextInput;

    cs.SetFloat("Time", engine::Time::time());
    cs.SetFloat("DeltaTime", dt);

    engine::Vector4 forceVector;
    const float cell = 1.0f / static_cast<float>(ResolutionX());
    if (m_addFluid) {
        m_currentForce = engine::Mathf::Lerp(m_currentForce, m_Force, std::pow(0.1f, dt));
        // The injection point itself tilts the push: input (0.25, 0) with direction (1, 0) and
        // force 300 gives (375, 0).
        const engine::Vector2 f = (input + m_Direction) * m_currentForce;
        forceVector = engine::Vector4(f.x, f.y, 0.0f, 0.0f);
        m_dxSquared = engine::Mathf::Lerp(m_dxSquared, cell * cell, std::pow(0.1f, dt));
    } else {
        m_currentForce = 0.0f;
        m_dxSquared = engine::Mathf::Lerp(m_dxSquared, 0.0f, std::pow(0.4f, dt));
    }

    cs.SetTexture(Kernels::Advect, "U_in", b.V1.get());
    cs.SetTexture(Kernels::Advect, "W_out", b.V2.get());
    cs.Dispatch(Kernels::Advect, groups, groups, 1);

    if (m_Viscosity > 0.0f) {
        // With m_dxSquared settled at 1/512², dt 1/60 and viscosity 1e-6, alpha is about 229 and
        // beta 233.
        const float alpha = m_dxSquared / (dt * m_Viscosity);
        cs.SetFloat("Alpha", alpha);
        cs.SetFloat("Beta", alpha + 4.0f);
        // V1 is free once Advect has read it, so it holds the fixed right-hand side while V2 and
        // V3 alternate. The copy also brings the openings that Jacobi2 reads from z.
        engine::Graphics::CopyTexture(b.V2.get(), b.V1.get());
        cs.SetTexture(Kernels::Jacobi2, "B2_in", b.V1.get());
        // Sweeps run in pairs so that the result lands in V2, where Advect leaves it when
        // diffusion is skipped.
        for (int i = 0; i < kDiffusionPairs; ++i) {
            cs.SetTexture(Kernels::Jacobi2, "X2_in", b.V2.get());
            cs.SetTexture(Kernels::Jacobi2, "X2_out", b.V3.get());
            cs.Dispatch(Kernels::Jacobi2, groups, groups, 1);
            cs.SetTexture(Kernels::Jacobi2, "X2_in", b.V3.get());
            cs.SetTexture(Kernels::Jacobi2, "X2_out", b.V2.get());
            cs.Dispatch(Kernels::Jacobi2, groups, groups, 1);
        }
    }

    cs.SetVector("ForceOrigin", engine::Vector4(input.x, input.y, 0.0f, 0.0f));
    cs.SetFloat("ForceExponent", m_Exponent);
    // Runs without an injection too, since the pressure passes read the velocity from V3.
    cs.SetTexture(Kernels::Force, "W_in", b.V2.get());
    cs.SetTexture(Kernels::Force, "W_out", b.V3.get());
    // forceVector is already computed, so the turned direction counts from the next step.
    m_Direction = VectorExtensions::Rotate(m_Direction, m_RotationSpeed * dt);
    cs.SetVector("ForceVector", forceVector);
    cs.Dispatch(Kernels::Force, groups, groups, 1);

    cs.SetTexture(Kernels::PSetup, "W_in", b.V3.get());
    // The divergence may overwrite V2 because the velocity now lives in V3, which PFinish still
    // needs. P1 is zeroed here, so no pressure carries over between steps.
    cs.SetTexture(Kernels::PSetup, "DivW_out", b.V2.get());
    cs.SetTexture(Kernels::PSetup, "P_out", b.P1.get());
    cs.Dispatch(Kernels::PSetup, groups, groups, 1);

    // Jacobi1 shares these uniform names with the diffusion, so they must be set again before the
    // pressure solve.
    cs.SetFloat("Alpha", -m_dxSquared);
    cs.SetFloat("Beta", 4.0f);
    cs.SetTexture(Kernels::Jacobi1, "B1_in", b.V2.get());
    // Each pass is two sweeps and ends in P1; with a count of 0, P1 stays zero and PFinish
    // subtracts nothing.
    for (int i = 0; i < m_JacobiIterations; ++i) {
        cs.SetTexture(Kernels::Jacobi1, "X1_in", b.P1.get());
        cs.SetTexture(Kernels::Jacobi1, "X1_out", b.P2.get());
        cs.Dispatch(Kernels::Jacobi1, groups, groups, 1);
        cs.SetTexture(Kernels::Jacobi1, "X1_in", b.P2.get());
        cs.SetTexture(Kernels::Jacobi1, "X1_out", b.P1.get());
        cs.Dispatch(Kernels::Jacobi1, groups, groups, 1);
    }

    cs.SetTexture(Kernels::PFinish, "W_in", b.V3.get());
    cs.SetTexture(Kernels::PFinish, "P_in", b.P1.get());
    cs.SetTexture(Kernels::PFinish, "U_out", b.V1.get());
    cs.Dispatch(Kernels::PFinish, groups, groups, 1);

    // Without an injection the splat centre moves 1e7 away on both axes, where its falloff is
    // practically zero, so the pass only carries existing dye along.
    const engine::Vector2 origin = input + engine::Vector2(1, 1) * (m_addFluid ? 0.0f : kFarAway);
    m_shaderSheet->SetVector("_ForceOrigin", engine::Vector4(origin.x, origin.y, 0.0f, 0.0f));
    m_shaderSheet->SetFloat("_ForceExponent", m_Exponent);
    m_shaderSheet->SetTexture("_VelocityField", b.V1.get());
    m_shaderSheet->SetColor("_DyeColor", m_DyeColor);
    m_shaderSheet->SetFloat("_DeltaTime", dt);
    engine::Graphics::Blit(m_colorRT1.get(), m_colorRT2.get(), m_shaderSheet.get(), 0);
    std::swap(m_colorRT1, m_colorRT2);
    // The renderer follows the swap, so it always shows the newest dye.
    ShowDyeOnRenderer();

    m_previousInput = input;
    // One InjectDyeAt call feeds one step; a lasting stream needs a call before each.
    m_addFluid = false;
}

void NSFluids::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!initialized()) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::Graphics::Blit(m_colorRT1.get(), destination, m_shaderSheet.get(), 1);
}

}  // namespace Corvane
