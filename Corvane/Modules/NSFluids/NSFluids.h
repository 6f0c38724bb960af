#pragma once
// A 2D incompressible fluid on the GPU (stable fluids: advection, viscous diffusion by Jacobi
// steps, a force splat, pressure projection) in compute kernels on square render textures, and
// a dye advected through it by a material pass. NSFluidsControls feeds it pointer input.
//
// - Velocity and pressure grids are padded to whole 8 × 8 thread groups ((resolution + 7) / 8
//   groups a side); the dye pair is exactly resolution × resolution.
// - One step (ManualUpdate) per call with the frame's delta; the component has no update of
//   its own. A step with dt <= 0 does nothing (the injection waits for the next), and a
//   viscosity <= 0 skips the diffusion, so nothing ever divides by zero.
// - On a mesh renderer's object, the renderer's material shows the current dye after every
//   step; on a camera's object, the camera's final image is the dye (pass 1).
// - A device that cannot run the kernels (compute needs OpenGL ES 3.1) gets one error naming it
//   and the component turns itself off.
#include <memory>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Corvane {

class NSFluids : public engine::Component {
public:
    struct Kernels {
        static constexpr int Advect = 0;
        static constexpr int Force = 1;
        static constexpr int PSetup = 2;
        static constexpr int PFinish = 3;
        static constexpr int Jacobi1 = 4;
        static constexpr int Jacobi2 = 5;
    };
    // The simulation buffers: velocity V1 (current), V2, V3; pressure P1, P2.
    struct VFB {
        std::unique_ptr<engine::RenderTexture> V1, V2, V3, P1, P2;
    };
    static constexpr int kDiffusionPairs = 20;
    static constexpr int kMinResolution = 8;
    static constexpr float kFarAway = 10000000.0f;

    int m_Resolution = 512;
    int m_JacobiIterations = 20;
    float m_Viscosity = 1e-6f;
    float m_Force = 300.0f;
    float m_RotationSpeed = 45.0f;
    float m_Exponent = 200.0f;
    engine::Handle<engine::Texture2D> m_ObstacleTexture;
    engine::Color m_DyeColor = engine::Color(1, 0, 0, 1);
    engine::Handle<engine::ComputeShader> m_ComputeShader;
    engine::Handle<engine::Shader> m_Shader;

    void Start() override { Init(); }
    void OnDestroy() override { Clear(); }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    void Init();
    void Clear();
    void Reset() {
        Clear();
        Init();
    }
    void InjectDyeAt(engine::Vector2 position) {
        m_addFluid = true;
        m_nextInput = position;
    }
    void ManualUpdate();

    // At least kMinResolution; takes effect at the next Init.
    void SetResolution(int resolution) { m_Resolution = resolution < kMinResolution ? kMinResolution : resolution; }
    engine::RenderTexture* ColorRT() const { return m_colorRT1.get(); }
    int ThreadCountX() const { return (m_Resolution + 7) / 8; }
    int ThreadCountY() const { return (m_Resolution + 7) / 8; }
    int ResolutionX() const { return ThreadCountX() * 8; }
    int ResolutionY() const { return ThreadCountY() * 8; }

    bool initialized() const { return m_computeShaderSheet != nullptr; }
    const VFB& buffers() const { return m_vfb; }
    engine::ComputeShader* computeSheet() const { return m_computeShaderSheet.get(); }
    engine::Material* shaderSheet() const { return m_shaderSheet.get(); }
    engine::Vector2 direction() const { return m_Direction; }
    float currentForce() const { return m_currentForce; }
    float dxSquared() const { return m_dxSquared; }
    engine::Vector2 previousInput() const { return m_previousInput; }
    bool addFluid() const { return m_addFluid; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Resolution", m_Resolution);
        v("m_JacobiIterations", m_JacobiIterations);
        v("m_Viscosity", m_Viscosity);
        v("m_Force", m_Force);
        v("m_RotationSpeed", m_RotationSpeed);
        v("m_Exponent", m_Exponent);
        v("m_ObstacleTexture", m_ObstacleTexture);
        v("m_DyeColor", m_DyeColor);
        v("m_ComputeShader", m_ComputeShader);
        v("m_Shader", m_Shader);
    }

private:
    // width / height 0: the padded resolution.
    std::unique_ptr<engine::RenderTexture> AllocateBuffer(int componentCount, int width, int height, const char* name);
    static void DiscardBuffer(std::unique_ptr<engine::RenderTexture>& buffer);
    void ShowDyeOnRenderer();

    engine::Vector2 m_nextInput;
    engine::Vector2 m_previousInput;
    bool m_addFluid = false;
    std::unique_ptr<engine::ComputeShader> m_computeShaderSheet;
    std::unique_ptr<engine::Material> m_shaderSheet;
    engine::Vector2 m_Direction = engine::Vector2(1, 0);
    float m_currentForce = 0.0f;
    float m_dxSquared = 0.0f;
    VFB m_vfb;
    std::unique_ptr<engine::RenderTexture> m_colorRT1, m_colorRT2;
};

}  // namespace Corvane
