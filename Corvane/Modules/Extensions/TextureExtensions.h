#pragma once
// Render-target helpers: clearing a target and stamping a brush texture into it.
//
// The engine has no custom (shader-initialised) render textures, so only the plain target form
// of ClearRT exists.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace Corvane {

class TextureExtensions {
public:
    // Clears colour to transparent black and depth, then gives the previously active target back.
    static void ClearRT(engine::RenderTexture* renderTexture);
    // Draws the whole brush, tinted by color, in a brushSize x brushSize square centred on
    // (uv.x * width, uv.y * height) of rt, in pixels from the top-left corner (y down), turned by
    // angle degrees about the brush centre. No target is active afterwards.
    static void DrawBrushAtUV(engine::RenderTexture* rt, engine::Texture* brush, engine::Vector2 uv, float brushSize,
                              engine::Color color, float angle);
    // The projection DrawBrushAtUV draws with: the y-down pixel matrix of a width x height target
    // times the turn about centre.
    static engine::Matrix4x4 BrushMatrix(int width, int height, engine::Vector2 centre, float angle);
};

}  // namespace Corvane
