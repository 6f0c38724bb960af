#pragma once
// A camera image effect that blurs the frame cheaply: a quarter-size 4-tap downsample, then
// `iterations` four-tap cone passes whose tap distance grows by `blurSpread` texels each pass,
// then a plain blit to the destination. Rendered blobs blurred this way and cut off at a
// threshold by whatever shows the result merge into metaballs.
//
// - One material, made from the first user's blur shader, is shared by every instance; it is
//   destroyed as soon as any instance is disabled and made again on next use.
// - Without a blur shader, or one the device cannot run, the effect disables itself at start
//   and the frame passes unchanged. A source under 4 pixels on a side is blitted plainly.
// - Every temporary target it takes is given back within the frame.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MetaballBlur : public engine::Component {
public:
    int iterations = 3;
    float blurSpread = 0.6f;
    engine::Handle<engine::Shader> blurShader;

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    // One multi-tap blit each, through the shared material.
    void FourTapCone(engine::RenderTexture* source, engine::RenderTexture* dest, int iteration);
    void DownSample4x(engine::RenderTexture* source, engine::RenderTexture* dest);

    // The shared material, made from this instance's shader when there is none (nullptr without
    // a shader).
    engine::Material* material();
    static bool HasSharedMaterial();

    void VisitFields(engine::FieldVisitor& v) {
        v("iterations", iterations);
        v("blurSpread", blurSpread);
        v("blurShader", blurShader);
    }
};

}  // namespace Corvane
