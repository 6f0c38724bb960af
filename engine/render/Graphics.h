#pragma once
// The render front's entry points: the installed device, blits, texture copies and immediate
// draws into the active render target.
//
// - Until the app installs a device (SetDevice), a null device stands in, so CPU-side work and
//   tests run without a GPU. Shutdown frees temporaries and the device; the app calls it before
//   closing its window.
// - Immediate draws (DrawMeshNow, DrawTexture, GL::Clear) go to RenderTexture::active (the screen
//   when none) with the matrices set by GL::LoadPixelMatrix / LoadOrtho / LoadProjectionMatrix.
//   That is how the UI layer submits textured quads: a mesh of quads in pixel coordinates, its
//   material, and a property block carrying "_MainTex".
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderDevice;
class RenderTexture;
class Texture;

class Graphics {
public:
    static RenderDevice& device();
    static bool hasDevice();
    // Installs a device (nullptr: back to the stand-in null device on next use).
    static void SetDevice(std::unique_ptr<RenderDevice> device);
    // Installs a device still being made elsewhere: the first call that needs it (device(),
    // SetDevice, Shutdown) takes it from `take`, waiting for it; when `take` gives none, the null
    // device stands in. hasDevice() is true meanwhile.
    static void SetPendingDevice(std::function<std::unique_ptr<RenderDevice>()> take);
    static void Shutdown();

    // Copies source into dest (nullptr: the screen) through the blit shader.
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset);
    // Through a material: pass -1 runs every pass in order.
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    // Through a material whose pass 0 reads _MainTex at several texel offsets (one tap each, at
    // most four): the offsets go to the material as "_BlitTapCount" (float) and "_BlitTap0"...
    // (vec4, xy in texels of the input texture), for the pass to read with _MainTex_TexelSize.
    static void BlitMultiTap(Texture* source, RenderTexture* dest, Material* material,
                             const std::vector<Vector2>& offsets);
    // Same size and compatible formats; copies the CPU copies too where both have one. Two
    // render textures are copied on the device where it can.
    static bool CopyTexture(Texture* source, Texture* dest);

    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, const Material& material,
                            const MaterialPropertyBlock* properties = nullptr, int submesh = 0);
    // A textured quad over screenRect (pixels, with GL::LoadPixelMatrix) tinted by color.
    static void DrawTexture(const Rect& screenRect, Texture* texture, Material* material = nullptr,
                            Color color = Color::white, const Rect& sourceRect = Rect(0, 0, 1, 1));

    // End of a frame's rendering: presents and reaps temporaries unused for a few frames.
    static void EndFrame();
    static int frameCount();
};

// Immediate-mode state of the active target.
class GL {
public:
    static void Clear(bool clearDepth, bool clearColor, Color background, float depth = 1.0f);
    // Pixel coordinates of the active target: (0, 0) bottom-left, (width, height) top-right.
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // (0, 0) to (1, 1) over the target.
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void PushMatrix();
    static void PopMatrix();
    static const Matrix4x4& projection();
    // Restricts immediate draws to a pixel rectangle of the active target.
    static void Viewport(const Rect& pixelRect);
};

}  // namespace engine
