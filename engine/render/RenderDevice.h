#pragma once
// The seam between the engine's renderer and a graphics back end.
//
// The front (cameras, Graphics, textures) decides what to draw and in which order; a device only
// carries it out. Two exist: `gles3` (OpenGL ES 3.0 through SDL2, windowed or offscreen) and
// `null` (records every draw and keeps render targets as CPU pixel arrays). Nothing above
// engine/render includes a back end's header; the app picks one through RenderDevices.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class PixelBuffer;
class RenderTexture;
class Shader;
class ShaderValues;
class Texture;
class Texture2D;

// What a draw sees of the camera and the light.
struct ViewState {
    Matrix4x4 view = Matrix4x4::identity;        // world to camera (camera looks down -z)
    Matrix4x4 projection = Matrix4x4::identity;  // GL clip space
    Vector3 cameraPosition;
    Vector3 lightDirection = Vector3(0.0f, 1.0f, 0.0f);  // unit, towards the light
    Color lightColor = Color::black;                     // colour times intensity
    bool lightOn = false;
    Color ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
    float time = 0.0f;
    int cameraId = 0;  // instance id of the camera, 0 for none
};

struct DrawCall {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    int pass = 0;
    const MaterialPropertyBlock* properties = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    int layer = 0;
    int sourceId = 0;  // instance id of the renderer that asked, 0 for none
};

// One run of a GLSL compute kernel: its source (GLSL ES 3.10, see ComputeShader.h), its thread
// group size and count, the shader's values and the kernel's textures by property id.
struct ComputeDispatch {
    const std::string* source = nullptr;
    std::string label;  // "shader/kernel", for messages
    Vector3Int groupSize = Vector3Int(8, 8, 1);
    Vector3Int groups = Vector3Int(1, 1, 1);
    const ShaderValues* values = nullptr;
    std::vector<std::pair<int, Texture*>> textures;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::string_view name() const = 0;
    // Pixels of the screen target (the window's drawable or the offscreen surface).
    virtual Vector2Int screenSize() const = 0;
    virtual void SetScreenSize(Vector2Int size) = 0;

    virtual bool CreateTarget(RenderTexture& target) = 0;
    virtual void ReleaseTarget(RenderTexture& target) = 0;
    // Brings a target's CPU copy up to date from the device.
    virtual void DownloadTarget(RenderTexture& target, PixelBuffer& into) = 0;
    // Makes the device copy of a texture current now (normally done at first use).
    virtual void UploadTexture(Texture2D& texture) = 0;

    // nullptr: the screen.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    virtual RenderTexture* renderTarget() const = 0;
    virtual void SetViewport(const RectInt& pixels) = 0;
    virtual void Clear(bool clearDepth, bool clearColor, Color background) = 0;
    virtual void SetView(const ViewState& view) = 0;
    virtual const ViewState& view() const = 0;
    virtual void Draw(const DrawCall& call) = 0;
    // Draws source over the whole of dest (nullptr: the screen) through material's pass (-1:
    // every pass); _MainTex is source and _MainTex_ST is (scale, offset).
    virtual void Blit(Texture* source, RenderTexture* dest, const Material& material, int pass, Vector2 scale,
                      Vector2 offset) = 0;
    // From `from` (nullptr: the screen), a block of pixels into a CPU buffer at (destX, destY).
    virtual void ReadPixels(RenderTexture* from, const RectInt& source, PixelBuffer& into, int destX, int destY) = 0;

    // Gets a shader ready to draw (compiles its passes) so its first use does not stall a frame.
    virtual void Prepare(const Shader& shader) { (void)shader; }

    // What the device runs on, for messages: the GL version string, or "null (no GPU)".
    virtual std::string graphicsDeviceVersion() const { return std::string(name()); }
    // Whether Dispatch can run GLSL compute kernels (OpenGL ES 3.1 and later).
    virtual bool supportsComputeShaders() const { return false; }
    // Runs a compute kernel; false (nothing run, an error logged once per kernel) when it cannot.
    virtual bool Dispatch(const ComputeDispatch& dispatch) {
        (void)dispatch;
        return false;
    }
    // Whether every pass of the shader can run here; when not, log says why (the compiler's words).
    virtual bool IsSupported(const Shader& shader, std::string& log);
    // Copies a target into another of the same size on the device. False: not done here (the
    // caller copies the CPU copies instead).
    virtual bool CopyTarget(RenderTexture& source, RenderTexture& dest) {
        (void)source;
        (void)dest;
        return false;
    }

    // Whether the draws of cameras look at the vertices they are handed. A device that only
    // counts them answers false, so geometry that renderers build anew for every camera and frame
    // (particle quads) is not built for it; what is drawn, in which order, and which renderers are
    // seen stay as they would be.
    virtual bool readsGeometry() const { return true; }

    // Shows the frame (windowed devices) and lets go of per-frame resources.
    virtual void Present() = 0;
    virtual std::uint64_t drawCallCount() const = 0;
};

}  // namespace engine
