/*
 * Clears render targets and stamps a turned, tinted brush into them. Both operations switch the
 * global active target, but only the clear restores the one that was active before, so code that
 * draws a brush has to set its own target again.
 */
#include "Corvane/Modules/Extensions/TextureExtensions.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace Corvane {

using engine::GL;
using engine::Matrix4x4;
using engine::RenderTexture;
using engine::Vector3;

void TextureExtensions::ClearRT(RenderTexture* renderTexture) {
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(renderTexture);
    // The clear acts on whichever target is active, which is why the target is switched just
    // before it and switched back after.
    GL::Clear(true, true, engine::Color::clear);
    RenderTexture::SetActive(previous);
}

Matrix4x4 TextureExtensions::BrushMatrix(int width, int height, engine::Vector2 centre, float angle) {
    // Passing the height as bottom and 0 as top makes y grow downwards.
    const Matrix4x4 pixels =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 100.0f);
    const Vector3 pivot(centre.x, centre.y, 0.0f);
    // Applied from right to left: the centre moves to the origin, the turn happens there, and the
    // centre moves back, so it stays fixed at every angle.
    const Matrix4x4 turn = Matrix4x4::Translate(pivot) *
                           Matrix4x4::Rotate(engine::Quaternion::Euler(0.0f, 0.0f, angle)) *
                           Matrix4x4::Translate(-pivot);
    return pixels * turn;
}

void TextureExtensions::DrawBrushAtUV(RenderTexture* rt, engine::Texture* brush, engine::Vector2 uv, float brushSize,
                                      engine::Color color, float angle) {
    RenderTexture::SetActive(rt);
    const float w = static_cast<float>(rt->width()), h = static_cast<float>(rt->height());
    // A uv of (0.5, 0.25) on a 512 x 256 target gives the pixel (256, 64).
    const engine::Vector2 centre(uv.x * w, uv.y * h);
    GL::PushMatrix();
    // The turn is part of the projection, so the rectangle drawn below can stay axis-aligned.
    GL::LoadProjectionMatrix(BrushMatrix(rt->width(), rt->height(), centre, angle));
    engine::Graphics::DrawTexture(
        engine::Rect(centre.x - brushSize / 2.0f, centre.y - brushSize / 2.0f, brushSize, brushSize), brush, nullptr,
        color);
    GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
}

}  // namespace Corvane
