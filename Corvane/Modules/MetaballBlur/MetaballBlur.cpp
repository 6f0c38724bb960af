/*
 * Blurs the rendered image by shrinking it to a quarter of its width and height, spreading it over
 * repeated four-tap passes, and stretching the result onto the destination. One material, built on
 * demand from the blur shader, serves all instances. Start switches the effect off when the shader
 * is absent or unsupported.
 */
#include "Corvane/Modules/MetaballBlur/MetaballBlur.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {

// Kept for the run: the material must not be freed after the object table at exit.
std::unique_ptr<engine::Material>& SharedMaterial() {
    static auto* material = new std::unique_ptr<engine::Material>();
    return *material;
}

}  // namespace

bool MetaballBlur::HasSharedMaterial() { return SharedMaterial() != nullptr; }

// Returns null while there is neither a material nor a shader to build one from, so OnRenderImage
// tests the result.
engine::Material* MetaballBlur::material() {
    std::unique_ptr<engine::Material>& m = SharedMaterial();
    if (!m && blurShader) {
        m = std::make_unique<engine::Material>(blurShader.Get());
        m->SetName("MetaballBlur (not saved)");
    }
    return m.get();
}

void MetaballBlur::Start() {
    if (!blurShader) {
        engine::Log::Warning("[MetaballBlur] '" + name() + "' has no blur shader; the effect is off");
        SetEnabled(false);
        return;
    }
    engine::Material* m = material();
    if (!m->shader()->isSupported()) {
        engine::Log::Warning("[MetaballBlur] shader '" + m->shader()->name() + "' does not run here (" +
                             m->shader()->supportLog() + "); the effect is off");
        SetEnabled(false);
    }
}

// The material is shared, so another instance that is still enabled builds a new one from its own
// shader at its next use.
void MetaballBlur::OnDisable() { SharedMaterial().reset(); }

void MetaballBlur::FourTapCone(engine::RenderTexture* source, engine::RenderTexture* dest, int iteration) {
    // The taps move outwards with each pass: a blurSpread of 0.6 gives offsets of 0.5, 1.1 and
    // 1.7.
    const float s = static_cast<float>(iteration) * blurSpread + 0.5f;
    engine::Graphics::BlitMultiTap(source, dest, material(), {{-s, -s}, {-s, s}, {s, s}, {s, -s}});
}

void MetaballBlur::DownSample4x(engine::RenderTexture* source, engine::RenderTexture* dest) {
    engine::Graphics::BlitMultiTap(source, dest, material(), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
}

void MetaballBlur::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!source) return;
    // Integer division gives 0 for a side under 4 pixels, and the image is then copied unblurred.
    const int w = source->width() / 4, h = source->height() / 4;
    if (!material() || w < 1 || h < 1) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::RenderTexture* buffer = engine::RenderTexture::GetTemporary(w, h, 0);
    DownSample4x(source, buffer);
    for (int i = 0; i < iterations; ++i) {
        engine::RenderTexture* next = engine::RenderTexture::GetTemporary(w, h, 0);
        FourTapCone(buffer, next, i);
        // Released only after the pass has read it, so at most two temporaries are held at once.
        // With zero iterations the downsampled image is used directly.
        engine::RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    engine::Graphics::Blit(buffer, destination);
    engine::RenderTexture::ReleaseTemporary(buffer);
}

}  // namespace Corvane
