/*
 * Holds the render device and the immediate-mode state, and turns blits, texture copies and quad
 * draws into calls on that device. What they share sits in one State reached through S(): the
 * device or a pending one, the frame counter, the projection with its stack, the viewport and a
 * few resources built on first use. device() settles which device is in use, so the drawing code
 * goes through it. The GL setters only record state, which reaches the device when a later draw or
 * clear binds the active target.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<RenderDevice> device;
    std::function<std::unique_ptr<RenderDevice>()> pending;  // a device still being made
    int frame = 0;
    Matrix4x4 projection = Matrix4x4::identity;
    std::vector<Matrix4x4> stack;
    std::optional<RectInt> viewport;
    std::unique_ptr<Mesh> quad;
    std::unique_ptr<Material> blit;
    std::unique_ptr<Material> textured;
};

// Kept for the run: resources may be freed during exit and still ask for the device.
State& S() {
    static State* state = new State();
    return *state;
}

Material& BlitMaterial() {
    State& s = S();
    if (!s.blit) s.blit = std::make_unique<Material>(Shader::Find("Hidden/Blit"));
    return *s.blit;
}

Vector2Int TargetSize(RenderTexture* target) {
    if (target) return {target->width(), target->height()};
    return Graphics::device().screenSize();
}

// Runs before each immediate draw, since the active target, projection or viewport may have
// changed since the last one. With no viewport set, the rectangle spans the target: 1920x1080
// gives (0, 0, 1920, 1080).
void BindImmediate() {
    State& s = S();
    RenderDevice& d = Graphics::device();
    RenderTexture* target = RenderTexture::active();
    d.SetRenderTarget(target);
    const Vector2Int size = TargetSize(target);
    d.SetViewport(s.viewport ? *s.viewport : RectInt(0, 0, size.x, size.y));
    ViewState v;
    v.projection = s.projection;
    d.SetView(v);
}

// Both buffers must already have the same size, which CopyTexture checks first. Equal formats copy
// the bytes whole; otherwise each pixel goes through Get and Set, which is slower but converts
// between formats.
void CopyPixels(const PixelBuffer& from, PixelBuffer& to) {
    if (from.format() == to.format()) {
        to.bytes() = from.bytes();
        return;
    }
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) to.Set(x, y, from.Get(x, y));
}

}  // namespace

namespace {

// Waits for a pending device and installs it.
void TakePending(State& s) {
    if (!s.pending) return;
    auto take = std::move(s.pending);
    // Emptied before the call, because a moved-from function has unspecified content and a nested
    // device() call from inside take must not start it again.
    s.pending = nullptr;
    s.device = take();
}

}  // namespace

RenderDevice& Graphics::device() {
    State& s = S();
    if (!s.device) {
        TakePending(s);
        if (!s.device) s.device = std::make_unique<NullDevice>();
    }
    return *s.device;
}

bool Graphics::hasDevice() { return S().device != nullptr || S().pending; }

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
    State& s = S();
    // A pending device is collected even though it is about to be replaced, so that its maker has
    // finished and the result is destroyed here.
    TakePending(s);
    s.device.reset();  // the old device goes first: it may still own GPU objects
    s.device = std::move(device);
}

void Graphics::SetPendingDevice(std::function<std::unique_ptr<RenderDevice>()> take) {
    // Clears out the current device and any earlier pending one. Storing take before this step
    // would make SetDevice run it at once.
    SetDevice(nullptr);
    S().pending = std::move(take);
}

void Graphics::Shutdown() {
    // Temporaries are released and the active target is cleared while the device still exists. A
    // later device() call would bring up a null device.
    RenderTexture::FreeAllTemporaries();
    RenderTexture::SetActive(nullptr);
    State& s = S();
    TakePending(s);
    s.device.reset();
}

void Graphics::Blit(Texture* source, RenderTexture* dest) { Blit(source, dest, Vector2(1, 1), Vector2(0, 0)); }

void Graphics::Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset) {
    device().Blit(source, dest, BlitMaterial(), 0, scale, offset);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    if (!material) {
        Blit(source, dest);
        return;
    }
    // Only the upper end is checked, so -1 goes through to the device. A material with two passes
    // accepts 0 and 1 and logs an error for 2.
    if (pass >= material->passCount()) {
        Log::Error("Graphics.Blit: material '" + material->name() + "' has no pass " + std::to_string(pass));
        return;
    }
    const Vector2 scale = material->GetTextureScale("_MainTex");
    const Vector2 offset = material->GetTextureOffset("_MainTex");
    device().Blit(source, dest, *material, pass, scale, offset);
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* dest, Material* material,
                            const std::vector<Vector2>& offsets) {
    if (!material) {
        Log::Error("Graphics.BlitMultiTap: no material");
        return;
    }
    static constexpr int kMaxTaps = 4;
    if (offsets.size() > static_cast<std::size_t>(kMaxTaps))
        Log::Error("Graphics.BlitMultiTap: " + std::to_string(offsets.size()) + " taps; the first " +
                   std::to_string(kMaxTaps) + " are used");
    const int count = static_cast<int>(std::min(offsets.size(), static_cast<std::size_t>(kMaxTaps)));
    static const int kTapIds[kMaxTaps] = {Shader::PropertyToID("_BlitTap0"), Shader::PropertyToID("_BlitTap1"),
                                          Shader::PropertyToID("_BlitTap2"), Shader::PropertyToID("_BlitTap3")};
    material->SetFloat("_BlitTapCount", static_cast<float>(count));
    // Writes all four slots, since the material keeps its values between calls: with two offsets,
    // slots 2 and 3 get a default vector instead of offsets left by an earlier blit.
    for (int i = 0; i < kMaxTaps; ++i) {
        const Vector2 o = i < count ? offsets[static_cast<std::size_t>(i)] : Vector2();
        material->SetVector(kTapIds[i], Vector4(o.x, o.y, 0.0f, 0.0f));
    }
    Blit(source, dest, material, 0);
}

bool Graphics::CopyTexture(Texture* source, Texture* dest) {
    if (!source || !dest) {
        Log::Error("Graphics.CopyTexture: source or destination is null");
        return false;
    }
    if (source->width() != dest->width() || source->height() != dest->height()) {
        Log::Error("Graphics.CopyTexture: sizes differ (" + std::to_string(source->width()) + "x" +
                   std::to_string(source->height()) + " into " + std::to_string(dest->width()) + "x" +
                   std::to_string(dest->height()) + ")");
        return false;
    }
    // When CopyTarget returns false, the copy carries on through the CPU pixels below.
    if (source->kind() == Texture::Kind::RenderTexture && dest->kind() == Texture::Kind::RenderTexture &&
        device().CopyTarget(*static_cast<RenderTexture*>(source), *static_cast<RenderTexture*>(dest)))
        return true;
    const PixelBuffer* from = nullptr;
    if (source->kind() == Texture::Kind::RenderTexture) {
        from = &static_cast<RenderTexture*>(source)->ReadCpu();
    } else {
        auto* t = static_cast<Texture2D*>(source);
        if (!t->isReadable()) {
            Log::Error("Graphics.CopyTexture: source '" + t->name() + "' is not readable");
            return false;
        }
        from = &t->pixels();
    }
    if (dest->kind() == Texture::Kind::RenderTexture) {
        CopyPixels(*from, static_cast<RenderTexture*>(dest)->WriteCpu());
    } else {
        auto* t = static_cast<Texture2D*>(dest);
        if (!t->isReadable()) {
            Log::Error("Graphics.CopyTexture: destination '" + t->name() + "' is not readable");
            return false;
        }
        CopyPixels(*from, t->pixels());
        t->Apply(false);
    }
    return true;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, const Material& material,
                           const MaterialPropertyBlock* properties, int submesh) {
    BindImmediate();
    DrawCall call;
    call.mesh = &mesh;
    call.submesh = submesh;
    call.material = &material;
    call.properties = properties;
    call.localToWorld = matrix;
    device().Draw(call);
}

void Graphics::DrawTexture(const Rect& r, Texture* texture, Material* material, Color color, const Rect& src) {
    State& s = S();
    // The quad and the default material are made together, so testing the quad covers both. The
    // mesh is then refilled on each call.
    if (!s.quad) {
        s.quad = std::make_unique<Mesh>("Immediate Quad");
        s.textured = std::make_unique<Material>(Shader::Find("UI/Default"));
    }
    // Corners run bottom-left, top-left, top-right, bottom-right, and the UVs keep that order. A
    // rectangle with x 10 to 110 and y 20 to 70 gives (10, 20), (10, 70), (110, 70), (110, 20);
    // the two triangles share the edge from corner 0 to corner 2.
    s.quad->SetVertices(
        {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}});
    s.quad->SetUVs(
        0, {{src.xMin(), src.yMin()}, {src.xMin(), src.yMax()}, {src.xMax(), src.yMax()}, {src.xMax(), src.yMin()}});
    s.quad->SetColors({color, color, color, color});
    s.quad->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", texture);
    DrawMeshNow(*s.quad, Matrix4x4::identity, material ? *material : *s.textured, &block);
}

void Graphics::EndFrame() {
    State& s = S();
    device().Present();
    RenderTexture::ReapTemporaries(3);
    // Advanced last, so frameCount() still gives the finished frame's number during Present and
    // the reaping.
    ++s.frame;
}

int Graphics::frameCount() { return S().frame; }

void GL::Clear(bool clearDepth, bool clearColor, Color background, float) {
    RenderDevice& d = Graphics::device();
    RenderTexture* target = RenderTexture::active();
    d.SetRenderTarget(target);
    const Vector2Int size = TargetSize(target);
    State& s = S();
    d.SetViewport(s.viewport ? *s.viewport : RectInt(0, 0, size.x, size.y));
    d.Clear(clearDepth, clearColor, background);
}

// Uses the size of the target active now; after a switch to a target of another size it has to be
// called again.
void GL::LoadPixelMatrix() {
    const Vector2Int size = TargetSize(RenderTexture::active());
    LoadPixelMatrix(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    // The depth range of -1 to 100 keeps flat geometry at z = 0, such as DrawTexture's quad,
    // inside the volume.
    S().projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
}

void GL::LoadOrtho() { S().projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f); }
void GL::LoadProjectionMatrix(const Matrix4x4& projection) { S().projection = projection; }

void GL::PushMatrix() {
    State& s = S();
    s.stack.push_back(s.projection);
}

void GL::PopMatrix() {
    State& s = S();
    if (s.stack.empty()) {
        Log::Error("GL.PopMatrix: matrix stack is empty");
        return;
    }
    s.projection = s.stack.back();
    s.stack.pop_back();
    // The viewport is not on the stack: a pop drops the restriction, and later draws cover the
    // whole target until Viewport is called again.
    s.viewport.reset();
}

const Matrix4x4& GL::projection() { return S().projection; }

void GL::Viewport(const Rect& r) {
    S().viewport = RectInt(Mathf::RoundToInt(r.x), Mathf::RoundToInt(r.y), Mathf::RoundToInt(r.width),
                           Mathf::RoundToInt(r.height));
}

}  // namespace engine
