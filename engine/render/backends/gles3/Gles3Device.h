#pragma once
// The OpenGL ES 3.0 device: draws into an SDL window's surface (a real window or the offscreen
// driver's) and into render targets (framebuffers).
//
// GPU copies of meshes, textures and targets are made at first use and kept by object id; a
// copy is rebuilt when its object's revision moves on and freed once its object is gone.
// Shader passes are compiled on first use; a pass that fails to compile logs the compiler's words
// once and draws in magenta.
//
// On an OpenGL ES 3.1 (or later) context it also runs compute kernels: random-write targets get
// immutable storage (R32F for one channel, RGBA16F / RGBA32F / RGBA8 for four) so kernels can
// load and store them as images, and every dispatch ends with a memory barrier.
#include <GLES3/gl3.h>
#include <GLES3/gl32.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/backends/gles3/GlProgram.h"

struct SDL_Window;

namespace engine {

class Gles3Device : public RenderDevice {
public:
    // window: made with SDL_WINDOW_OPENGL; ownsWindow: destroy it (and quit SDL video) with the
    // device. Check ok() afterwards; error() says why it failed.
    Gles3Device(SDL_Window* window, bool ownsWindow, bool vsync);
    ~Gles3Device() override;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }
    // The GL context is current on one thread at a time: a device made on one thread lets go of
    // it there and takes it again on the thread that draws.
    void ReleaseContext();
    void TakeContext();

    std::string_view name() const override { return "gles3"; }
    Vector2Int screenSize() const override;
    void SetScreenSize(Vector2Int) override {}

    bool CreateTarget(RenderTexture& target) override;
    void ReleaseTarget(RenderTexture& target) override;
    void DownloadTarget(RenderTexture& target, PixelBuffer& into) override;
    void UploadTexture(Texture2D& texture) override;

    void SetRenderTarget(RenderTexture* target) override;
    RenderTexture* renderTarget() const override { return m_targetIsScreen ? nullptr : m_target.Get(); }
    void SetViewport(const RectInt& pixels) override;
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    void SetView(const ViewState& view) override { m_view = view; }
    const ViewState& view() const override { return m_view; }
    void Draw(const DrawCall& call) override;
    void Blit(Texture* source, RenderTexture* dest, const Material& material, int pass, Vector2 scale,
              Vector2 offset) override;
    void ReadPixels(RenderTexture* from, const RectInt& source, PixelBuffer& into, int destX, int destY) override;
    void Prepare(const Shader& shader) override;
    std::string graphicsDeviceVersion() const override { return m_version; }
    bool supportsComputeShaders() const override { return m_hasCompute; }
    bool Dispatch(const ComputeDispatch& dispatch) override;
    bool IsSupported(const Shader& shader, std::string& log) override;
    bool CopyTarget(RenderTexture& source, RenderTexture& dest) override;
    void Present() override;
    std::uint64_t drawCallCount() const override { return m_drawCalls; }

private:
    struct MeshCopy {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t revision = 0;
    };
    struct TextureCopy {
        GLuint texture = 0;
        std::uint64_t revision = 0;
    };
    struct TargetCopy {
        GLuint framebuffer = 0, color = 0, depth = 0;
        std::uint64_t revision = 0;
        bool floatColor = false;
        GLenum internalFormat = GL_RGBA8;
    };
    struct ComputeUniform {
        GLint location = -1;
        GLenum type = 0;
        int nameId = 0;
        int unit = -1;  // image binding or texture unit
    };
    struct ComputeProgram {
        GLuint id = 0;
        bool failed = false;
        std::vector<ComputeUniform> uniforms;
    };
    static std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

    MeshCopy* MeshFor(const Mesh& mesh);
    GLuint TextureFor(Texture* texture);
    TargetCopy* TargetFor(RenderTexture& target);
    gles3::Program* ProgramFor(const Shader& shader, int pass);
    ComputeProgram* ComputeProgramFor(const ComputeDispatch& dispatch);
    void ApplyPassState(const ShaderPass& pass);
    void SetUniforms(const gles3::Program& program, const Shader& shader, const Material& material,
                     const MaterialPropertyBlock* block, const Matrix4x4& model);
    void BindFramebuffer(RenderTexture* target);
    void Prune();

    SDL_Window* m_window = nullptr;
    bool m_ownsWindow = false;
    void* m_context = nullptr;
    std::string m_error;

    std::unordered_map<std::uint64_t, MeshCopy> m_meshes;
    std::unordered_map<std::uint64_t, TextureCopy> m_textures;
    std::unordered_map<std::uint64_t, TargetCopy> m_targets;
    std::unordered_map<std::uint64_t, gles3::Program> m_programs;       // key: shader id * 8 + pass
    std::unordered_map<std::string, ComputeProgram> m_computePrograms;  // key: the full source
    std::string m_version;
    bool m_hasCompute = false;
    bool m_hasCopyImage = false;
    GLuint m_blitVao = 0, m_blitVbo = 0, m_blitIbo = 0;

    Handle<RenderTexture> m_target;
    bool m_targetIsScreen = true;
    RectInt m_viewport;
    ViewState m_view;
    std::uint64_t m_drawCalls = 0;
    int m_frames = 0;
};

}  // namespace engine
