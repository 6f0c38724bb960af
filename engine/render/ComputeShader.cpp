/*
 * Runs named compute kernels either on the graphics device or as ordinary functions on the CPU. A
 * shader holds its kernels, each with an optional GLSL source, an optional function and its own
 * texture and buffer bindings, plus one set of values shared by them all. Kernels are added first,
 * then bound and dispatched by index; Dispatch resolves the bindings and picks the route. On the
 * CPU route the function sees everything through ComputeArgs, whose lookups by name give neutral
 * results for whatever is not bound. Registered shaders live in a library searched by name.
 */
#include "engine/render/ComputeShader.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Sizes of zero or below become 0, so a bad request yields an empty buffer and an error: count 4
// with stride 16 holds 64 bytes, count -1 holds none. m_bytes is sized from m_count and m_stride,
// so both must be declared before it in the class. The product is taken in size_t to keep large
// buffers from overflowing int.
ComputeBuffer::ComputeBuffer(int count, int stride)
    : m_count(count > 0 ? count : 0),
      m_stride(stride > 0 ? stride : 0),
      m_bytes(static_cast<std::size_t>(m_count) * static_cast<std::size_t>(m_stride)) {
    if (count <= 0 || stride <= 0) Log::Error("ComputeBuffer: count and stride must be positive");
}

// Data that is too large is refused whole, with nothing written. Shorter data replaces the start
// of the buffer and leaves the rest as it was.
bool ComputeBuffer::SetBytes(const void* data, std::size_t size) {
    if (size > m_bytes.size()) {
        Log::Error("ComputeBuffer.SetData: " + std::to_string(size) + " bytes do not fit in " +
                   std::to_string(m_bytes.size()));
        return false;
    }
    std::memcpy(m_bytes.data(), data, size);
    return true;
}

int ComputeImage::width() const { return m_pixels ? m_pixels->width() : 0; }
int ComputeImage::height() const { return m_pixels ? m_pixels->height() : 0; }
// An unbound image and a position outside the pixels both read as clear, so a kernel can sample
// past an edge without its own bounds check.
Color ComputeImage::Load(int x, int y) const {
    if (!m_pixels || !m_pixels->Contains(x, y)) return Color::clear;
    return m_pixels->Get(x, y);
}
void ComputeImage::Store(int x, int y, Color value) {
    if (m_pixels) m_pixels->Set(x, y, value);
}
Color ComputeImage::Sample(float u, float v) const { return m_pixels ? m_pixels->Sample(u, v, true) : Color::clear; }

// A scalar is kept in the x component of the value's vector. An unset name reads as 0, so a kernel
// cannot tell it from a value set to 0.
float ComputeArgs::Float(std::string_view name) const {
    const ShaderValue* v = m_values ? m_values->Find(Shader::PropertyToID(name)) : nullptr;
    return v ? v->vector.x : 0.0f;
}
Vector4 ComputeArgs::Vector(std::string_view name) const {
    const ShaderValue* v = m_values ? m_values->Find(Shader::PropertyToID(name)) : nullptr;
    return v ? v->vector : Vector4();
}
Matrix4x4 ComputeArgs::Matrix(std::string_view name) const {
    const ShaderValue* v = m_values ? m_values->Find(Shader::PropertyToID(name)) : nullptr;
    return v ? v->matrix : Matrix4x4::identity;
}
// An absent name gives an image without pixels, whose size is 0 and whose reads are clear. This
// also happens for a bound texture that is not readable, although BoundTexture still returns it.
ComputeImage ComputeArgs::Image(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    for (const auto& [k, p] : m_images)
        if (k == id) return ComputeImage(p);
    return ComputeImage();
}
Texture* ComputeArgs::BoundTexture(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    for (const auto& [k, t] : m_textures)
        if (k == id) return t;
    return nullptr;
}

ComputeBuffer* ComputeArgs::Buffer(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    for (const auto& [k, b] : m_buffers)
        if (k == id) return b;
    return nullptr;
}

ComputeShader::ComputeShader(std::string name) : m_name(std::move(name)) {}

// Copies kernels with their code and bindings, and the shared values. The handles in the copy
// refer to the same textures and buffers, but rebinding one shader leaves the other alone. The
// copy is not registered in the library.
std::unique_ptr<ComputeShader> ComputeShader::Clone() const {
    auto c = std::make_unique<ComputeShader>(m_name);
    c->m_kernels = m_kernels;
    c->m_values = m_values;
    return c;
}

int ComputeShader::Id(std::string_view name) { return Shader::PropertyToID(name); }

// Each group dimension is raised to at least 1, so (8, 8, 0) becomes (8, 8, 1). The returned index
// is the kernel's place in the list, which stays valid because kernels are only appended here.
// Names may repeat; FindKernel then returns the first.
int ComputeShader::AddKernel(std::string name, Kernel kernel, Vector3Int groupSize) {
    m_kernels.push_back(
        KernelEntry{std::move(name),
                    std::move(kernel),
                    Vector3Int(Mathf::Max(groupSize.x, 1), Mathf::Max(groupSize.y, 1), Mathf::Max(groupSize.z, 1)),
                    {},
                    false,
                    {},
                    {}});
    return static_cast<int>(m_kernels.size() - 1);
}

// The function is left empty, so this kernel runs only on a device with compute support.
int ComputeShader::AddGlslKernel(std::string name, std::string source, Vector3Int groupSize) {
    const int k = AddKernel(std::move(name), Kernel(), groupSize);
    m_kernels[static_cast<std::size_t>(k)].source = std::move(source);
    return k;
}

// Giving a source to a kernel that has a function makes the function its fallback: Dispatch
// prefers the source where the device can run it.
void ComputeShader::SetKernelSource(int kernel, std::string source) {
    if (!CheckKernel(kernel, "SetKernelSource")) return;
    m_kernels[static_cast<std::size_t>(kernel)].source = std::move(source);
}

// Every kernel needs either a function or a source that this device can run; a shader without
// kernels passes. The reason names the first kernel that fails and is left untouched on success.
bool ComputeShader::isSupported(std::string* reason) const {
    RenderDevice& device = Graphics::device();
    const bool gpu = device.supportsComputeShaders();
    for (const KernelEntry& k : m_kernels) {
        if (k.function || (gpu && !k.source.empty())) continue;
        if (reason)
            *reason = "kernel '" + k.name + "' of '" + m_name +
                      (k.source.empty()
                           ? "' has no code"
                           : "' needs compute shaders (OpenGL ES 3.1); this device: " + device.graphicsDeviceVersion());
        return false;
    }
    return true;
}

int ComputeShader::FindKernel(std::string_view name) const {
    for (std::size_t i = 0; i < m_kernels.size(); ++i)
        if (m_kernels[i].name == name) return static_cast<int>(i);
    Log::Error("ComputeShader.FindKernel: '" + m_name + "' has no kernel '" + std::string(name) + "'");
    return -1;
}

// The quiet way to ask: unlike FindKernel, a missing name is not logged.
bool ComputeShader::HasKernel(std::string_view name) const {
    for (const KernelEntry& k : m_kernels)
        if (k.name == name) return true;
    return false;
}

bool ComputeShader::CheckKernel(int kernel, const char* what) const {
    if (kernel >= 0 && kernel < kernelCount()) return true;
    Log::Error(std::string("ComputeShader.") + what + ": kernel index " + std::to_string(kernel) +
               " is not valid in '" + m_name + "'");
    return false;
}

void ComputeShader::GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y, std::uint32_t& z) const {
    // Set before the check, so a caller with a bad index still gets sizes it can divide by.
    x = y = z = 1;
    if (!CheckKernel(kernel, "GetKernelThreadGroupSizes")) return;
    const Vector3Int s = m_kernels[static_cast<std::size_t>(kernel)].groupSize;
    x = static_cast<std::uint32_t>(s.x);
    y = static_cast<std::uint32_t>(s.y);
    z = static_cast<std::uint32_t>(s.z);
}

// Replaces the binding for a known name and appends otherwise, so a name occurs once per kernel
// and lookups that stop at the first match see the latest binding.
void ComputeShader::SetTexture(int kernel, std::string_view name, Texture* texture) {
    if (!CheckKernel(kernel, "SetTexture")) return;
    auto& list = m_kernels[static_cast<std::size_t>(kernel)].textures;
    const int id = Id(name);
    for (auto& [k, t] : list)
        if (k == id) {
            t = Handle<Texture>(texture);
            return;
        }
    list.emplace_back(id, Handle<Texture>(texture));
}

void ComputeShader::SetBuffer(int kernel, std::string_view name, ComputeBuffer* buffer) {
    if (!CheckKernel(kernel, "SetBuffer")) return;
    auto& list = m_kernels[static_cast<std::size_t>(kernel)].buffers;
    const int id = Id(name);
    for (auto& [k, b] : list)
        if (k == id) {
            b = Handle<ComputeBuffer>(buffer);
            return;
        }
    list.emplace_back(id, Handle<ComputeBuffer>(buffer));
}

// Tries the GLSL source first, then the function, and reports an error when neither can run.
void ComputeShader::Dispatch(int kernel, int gx, int gy, int gz) {
    if (!CheckKernel(kernel, "Dispatch")) return;
    if (gx <= 0 || gy <= 0 || gz <= 0) {
        Log::Error("ComputeShader.Dispatch: thread group counts must be positive");
        return;
    }
    KernelEntry& k = m_kernels[static_cast<std::size_t>(kernel)];
    RenderDevice& device = Graphics::device();
    if (!k.source.empty() && device.supportsComputeShaders()) {
        ComputeDispatch d;
        d.source = &k.source;
        d.label = m_name + "/" + k.name;
        d.groupSize = k.groupSize;
        d.groups = Vector3Int(gx, gy, gz);
        d.values = &m_values;
        // Handles are resolved at dispatch, and a texture that no longer resolves is left out.
        for (auto& [id, handle] : k.textures)
            if (Texture* t = handle.Get()) d.textures.emplace_back(id, t);
        ++m_dispatches;
        device.Dispatch(d);
        return;
    }
    if (!k.function) {
        // Logged once per kernel, since a dispatch repeated every frame would otherwise flood the
        // log.
        if (!k.reported)
            Log::Error("ComputeShader.Dispatch: kernel '" + k.name + "' of '" + m_name +
                       "' needs compute shaders (OpenGL ES 3.1); this device: " + device.graphicsDeviceVersion());
        k.reported = true;
        return;
    }
    ComputeArgs args;
    args.m_values = &m_values;
    args.threadGroups = Vector3Int(gx, gy, gz);
    args.threadGroupSize = k.groupSize;
    for (auto& [id, handle] : k.textures) {
        Texture* t = handle.Get();
        if (!t) continue;
        args.m_textures.emplace_back(id, t);
        // Sorts out which textures offer pixels to the CPU: a render texture through WriteCpu, a
        // Texture2D only when readable. Any other kind is cast to Texture2D, so a new kind of
        // texture needs its own branch here.
        if (t->kind() == Texture::Kind::RenderTexture) {
            args.m_images.emplace_back(id, &static_cast<RenderTexture*>(t)->WriteCpu());
        } else {
            auto* t2 = static_cast<Texture2D*>(t);
            if (t2->isReadable()) args.m_images.emplace_back(id, &t2->pixels());
        }
    }
    for (auto& [id, handle] : k.buffers)
        if (ComputeBuffer* b = handle.Get()) args.m_buffers.emplace_back(id, b);
    ++m_dispatches;
    // Called once for the whole dispatch, so the function itself must loop over the groups: 4 by 4
    // groups of 8 by 8 cover 32 by 32 points. It must not add kernels to this shader, because k
    // refers into m_kernels and growth could move the function while it runs.
    if (k.function) k.function(args);
}

namespace {
// Allocated once and never deleted, so registered shaders outlive the destruction of static
// objects at exit.
std::vector<std::unique_ptr<ComputeShader>>& ComputeLibrary() {
    static auto* library = new std::vector<std::unique_ptr<ComputeShader>>();
    return *library;
}
}  // namespace

// Searches from the newest entry, so registering a second shader under a name hides the first
// without destroying it.
ComputeShader* ComputeShader::Find(std::string_view name) {
    auto& lib = ComputeLibrary();
    for (auto it = lib.rbegin(); it != lib.rend(); ++it)
        if ((*it)->name() == name) return it->get();
    return nullptr;
}

// Takes ownership. The returned pointer stays valid as the library grows, because the vector moves
// the owning pointers and not the shaders.
ComputeShader* ComputeShader::Register(std::unique_ptr<ComputeShader> shader) {
    if (!shader) return nullptr;
    auto& lib = ComputeLibrary();
    lib.push_back(std::move(shader));
    return lib.back().get();
}

}  // namespace engine
