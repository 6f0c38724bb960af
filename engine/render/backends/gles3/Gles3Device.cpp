/*
 * Keeps GPU copies of meshes, textures, render targets and shader programs, makes each one on
 * first use, and turns draw, blit, clear, read-back and compute requests into OpenGL ES 3 calls.
 * The caches are keyed by object id, and a stored revision tells when a mesh or texture must be
 * uploaded again. A draw gets its program, then its mesh copy, sets pass state and uniforms, and
 * uploads textures while binding them. The current target, viewport and view are shared by these
 * calls, so helpers that bind another framebuffer put the current target back before they return.
 * The GL context must be current on the calling thread throughout.
 */
#include "engine/render/backends/gles3/Gles3Device.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MipChain.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The value order in MeshFor and its attribute size table must add up to this number. 3+3+4+4+2+2
// gives 18 floats, or 72 bytes per vertex, with the attributes starting at bytes 0, 12, 24, 40, 56
// and 64.
constexpr int kFloatsPerVertex = 18;  // position 3, normal 3, tangent 4, colour 4, uv0 2, uv1 2

// Decides whether a target's colour moves between CPU and GPU as floats or as bytes. TargetFor may
// still clear the resulting flag when the device cannot render to float storage.
bool IsFloatTarget(RenderTextureFormat f) {
    return f == RenderTextureFormat::ARGBHalf || f == RenderTextureFormat::ARGBFloat ||
           f == RenderTextureFormat::RHalf || f == RenderTextureFormat::RFloat;
}

// Sets filter and wrap on the given texture and leaves it bound to the active unit. Pass hasMips
// as true only when every smaller level has been uploaded: a mipmap filter on a texture with
// missing levels makes it incomplete, and it then samples as black.
void SetSampling(GLuint texture, const Texture& t, bool hasMips) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const bool point = t.filterMode() == FilterMode::Point;
    GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
    // Both filters blend texels inside a level; trilinear also blends between two levels, while
    // the other picks the nearest level and can show a visible step where levels change.
    if (hasMips && !point)
        minFilter = t.filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = GL_REPEAT;
    if (t.wrapMode() == TextureWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
    if (t.wrapMode() == TextureWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Uploads the pixels as the bound texture's level 0, and with `mips` every smaller level too,
// made on the CPU (see MipChain.h).
void UploadPixels(const PixelBuffer& p, bool mips) {
    // These defaults describe plain RGBA bytes, so the RGBA32 and fallback cases below only have
    // to choose where the data comes from.
    GLint internal = GL_RGBA8;
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    int channels = 4;
    std::vector<std::uint8_t> converted;
    const std::uint8_t* data = nullptr;
    switch (p.format()) {
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            // Half and full formats share this path: the CPU bytes are handed over as 32-bit
            // floats and GL narrows them to 16-bit storage.
            internal = GL_RGBA16F;
            type = GL_FLOAT;
            data = p.bytes().data();
            break;
        case TextureFormat::RHalf:
        case TextureFormat::RFloat:
            internal = GL_R16F;
            format = GL_RED;
            type = GL_FLOAT;
            channels = 1;
            data = p.bytes().data();
            break;
        case TextureFormat::RGBA32:
            data = p.bytes().data();  // already the bytes GL takes: no copy of a large atlas page
            break;
        default:
            // The vector is declared outside the switch because data points into it until the
            // upload below has finished.
            converted = p.ToRGBA8();
            data = converted.data();
            break;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = p.width(), h = p.height();
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, data);
    if (!mips) return;
    // `level` is level 1; each one after it is made from the one before.
    auto chain = [&](auto level) {
        // NextLevel needs the size of the level it reads, so w and h shrink only after it has run.
        // The caller has already made level 1 from the full-size pixels, which is why the first
        // round skips that step. The lambda is generic because levels are float or byte vectors
        // depending on the format.
        const int levels = MipChain::LevelCount(w, h);
        for (int i = 1; i < levels; ++i) {
            if (i > 1) level = MipChain::NextLevel(level.data(), w, h, channels);
            w = MipChain::Below(w);
            h = MipChain::Below(h);
            glTexImage2D(GL_TEXTURE_2D, i, internal, w, h, 0, format, type, level.data());
        }
    };
    if (type == GL_FLOAT) {
        // The pixels arrive as raw bytes, so they are copied into a real float array before being
        // averaged as floats. The empty check keeps memcpy from being given null pointers for a
        // zero-sized image.
        std::vector<float> first(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                 static_cast<std::size_t>(channels));
        if (!first.empty()) std::memcpy(first.data(), data, first.size() * sizeof(float));
        chain(MipChain::NextLevel(first.data(), w, h, channels));
    } else {
        chain(MipChain::NextLevel(data, w, h, channels));
    }
}

// The storage of a random-write target: formats kernels can load and store as images.
GLenum RandomWriteFormat(RenderTextureFormat f) {
    // One-channel half targets get 32-bit storage because ES 3.1 has no 16-bit single-channel
    // image format. The same value is later passed to glBindImageTexture, so storage and binding
    // agree.
    switch (f) {
        case RenderTextureFormat::RHalf:
        case RenderTextureFormat::RFloat: return GL_R32F;
        case RenderTextureFormat::ARGBHalf: return GL_RGBA16F;
        case RenderTextureFormat::ARGBFloat: return GL_RGBA32F;
        default: return GL_RGBA8;
    }
}

// Uploads a target's CPU copy into its colour texture (RGBA, or R for one-channel storage).
void UploadTargetPixels(const PixelBuffer& p, bool floatColor, GLenum internalFormat = GL_RGBA8) {
    // The target's colour texture must already be bound. The pixels replace the contents and not
    // the storage, since random-write targets have immutable storage that glTexImage2D may not
    // redefine.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (internalFormat == GL_R32F) {
        const std::vector<float> f = p.ToRGBAFloat();
        std::vector<float> r(f.size() / 4);
        // Keeps red out of each group of four: pixel 5 comes from f[20].
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = f[i * 4];
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width(), p.height(), GL_RED, GL_FLOAT, r.data());
    } else if (floatColor) {
        std::vector<float> f = p.ToRGBAFloat();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width(), p.height(), GL_RGBA, GL_FLOAT, f.data());
    } else {
        std::vector<std::uint8_t> b = p.ToRGBA8();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width(), p.height(), GL_RGBA, GL_UNSIGNED_BYTE, b.data());
    }
}

// Finds a value by precedence: the per-draw block wins over the material, and the material over
// the shader globals. Null means none of them has the id, and the caller then falls back to
// declared or built-in defaults.
const ShaderValue* Lookup(int id, const Material& material, const MaterialPropertyBlock* block) {
    if (block)
        if (const ShaderValue* v = block->values().Find(id)) return v;
    if (const ShaderValue* v = material.values().Find(id)) return v;
    return Shader::globals().Find(id);
}

}  // namespace

// Makes the context, checks its version, sets the fixed state and builds the quad used by Blit and
// Prepare. On failure it fills m_error and leaves m_context null, which the destructor,
// ReleaseContext and TakeContext test before touching GL.
Gles3Device::Gles3Device(SDL_Window* window, bool ownsWindow, bool vsync) : m_window(window), m_ownsWindow(ownsWindow) {
    if (!window) {
        m_error = "no window to draw into";
        return;
    }
    // One more hold on the GL driver for the rest of the process: SDL would otherwise unload Mesa
    // when the last window goes, and leak checkers could no longer tell whose memory is left.
    SDL_GL_LoadLibrary(nullptr);
    m_context = SDL_GL_CreateContext(window);
    if (!m_context) {
        m_error = std::string("no OpenGL ES 3.0 context could be made (") + SDL_GetError() +
                  "); run with --headless to render offscreen";
        return;
    }
    SDL_GL_MakeCurrent(window, m_context);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // ES drivers begin this string with "OpenGL ES" and the version, so a desktop context, or a
    // context of ES 2, is turned away here before any ES 3 call is made.
    if (!version || std::strstr(version, "OpenGL ES 3") == nullptr) {
        m_error = std::string("the GL context is not OpenGL ES 3 (") + (version ? version : "none") +
                  "); run with --headless to render offscreen";
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
        return;
    }
    // "OpenGL ES 3.2 Mesa ...": compute needs 3.1, texture-to-texture copies 3.2.
    int major = 0, minor = 0;
    std::sscanf(version, "OpenGL ES %d.%d", &major, &minor);
    // With "OpenGL ES 3.1" compute is on and direct image copies are off, so CopyTarget takes its
    // framebuffer path. With 3.0 both are off and Dispatch returns false.
    m_hasCompute = major > 3 || (major == 3 && minor >= 1);
    m_hasCopyImage = major > 3 || (major == 3 && minor >= 2);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_version = std::string(version) + (renderer ? std::string(" (") + renderer + ")" : std::string());
    // Meshes wind clockwise seen from the front, in a left-handed world the camera flips into GL's.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a second pass over the same triangles is not rejected by the depth
    // the first one wrote.
    glDepthFunc(GL_LEQUAL);
    const Vector2Int size = screenSize();
    m_viewport = RectInt(0, 0, size.x, size.y);

    // The blit quad: position 3, then uv 2 (other attributes take constants).
    const GLuint idx[] = {0, 1, 2, 0, 2, 3};
    // The two triangles 0-1-2 and 0-2-3 run clockwise from the bottom left corner, matching the
    // front-face setting above. Each corner carries its own uv, so (-1,-1) has uv (0,0) and (1,1)
    // has uv (1,1).
    glGenVertexArrays(1, &m_blitVao);
    glBindVertexArray(m_blitVao);
    glGenBuffers(1, &m_blitVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_blitVbo);
    // Laid out as x y z u v per corner.
    const float corners[] = {-1, -1, 0, 0, 0, -1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, -1, 0, 1, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glGenBuffers(1, &m_blitIbo);
    // The index buffer binding is stored in the bound vertex array, so this has to happen while
    // m_blitVao is bound. Drawing then needs nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_blitIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    // Slot 4 is uv0 in the mesh layout too, so one shader can draw both meshes and this quad. The
    // uv starts 3 floats, or 12 bytes, into each 20-byte corner.
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

// Frees the GPU copies first, then the context, then the window if it is owned. GL deletes act on
// the current context, so this one is made current before anything is deleted. If construction
// failed there is no context and only the window part runs.
Gles3Device::~Gles3Device() {
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        for (auto& [k, m] : m_meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [k, t] : m_textures) glDeleteTextures(1, &t.texture);
        for (auto& [k, t] : m_targets) {
            glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteTextures(1, &t.color);
            if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        }
        for (auto& [k, p] : m_programs) gles3::DestroyProgram(p);
        for (auto& [k, p] : m_computePrograms)
            if (p.id) glDeleteProgram(p.id);
        glDeleteVertexArrays(1, &m_blitVao);
        glDeleteBuffers(1, &m_blitVbo);
        glDeleteBuffers(1, &m_blitIbo);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_ownsWindow && m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Detaches the context from the calling thread. A context can be current on one thread at a time,
// so the thread giving it up calls this before another one calls TakeContext.
void Gles3Device::ReleaseContext() {
    if (m_context) SDL_GL_MakeCurrent(m_window, nullptr);
}

void Gles3Device::TakeContext() {
    if (m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

// Measured in pixels of the drawable, which can be more than the window's own size on high-density
// displays. Viewports and pixel reads need this measure.
Vector2Int Gles3Device::screenSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

// Returns the GPU copy of a mesh and uploads it again when its revision has changed. A new map
// entry has vao 0, which is how first use is recognised. Building rebinds the vertex array and
// leaves it at 0, so Draw binds the result afterwards.
Gles3Device::MeshCopy* Gles3Device::MeshFor(const Mesh& mesh) {
    MeshCopy& c = m_meshes[Key(mesh.Id())];
    if (c.vao && c.revision == mesh.revision()) return &c;
    if (!c.vao) {
        glGenVertexArrays(1, &c.vao);
        glGenBuffers(1, &c.vbo);
        glGenBuffers(1, &c.ibo);
    }
    const std::size_t n = mesh.vertices().size();
    std::vector<float> v(n * kFloatsPerVertex);
    // An optional stream is used only if it has exactly one entry per vertex. A mesh with 4
    // vertices and 3 normals gets the default normal on all four, so the loop never reads past a
    // shorter array.
    const bool hasN = mesh.normals().size() == n, hasT = mesh.tangents().size() == n;
    const bool hasC = mesh.colors().size() == n, hasUV = mesh.uv().size() == n, hasUV2 = mesh.uv2().size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        float* o = v.data() + i * kFloatsPerVertex;
        const Vector3 p = mesh.vertices()[i];
        const Vector3 nn = hasN ? mesh.normals()[i] : Vector3::back;
        const Vector4 t = hasT ? mesh.tangents()[i] : Vector4(1, 0, 0, 1);
        const Color col = hasC ? mesh.colors()[i] : Color::white;
        const Vector2 uv = hasUV ? mesh.uv()[i] : Vector2();
        const Vector2 uv2 = hasUV2 ? mesh.uv2()[i] : Vector2();
        const float values[kFloatsPerVertex] = {p.x, p.y,   p.z,   nn.x,  nn.y,  nn.z, t.x,  t.y,   t.z,
                                                t.w, col.r, col.g, col.b, col.a, uv.x, uv.y, uv2.x, uv2.y};
        std::memcpy(o, values, sizeof values);
    }
    glBindVertexArray(c.vao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_DYNAMIC_DRAW);
    // Bound while the vertex array is bound, so that the array remembers it. Uploading it before
    // binding the array would attach the indices to whichever array was current.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_DYNAMIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 4, 4, 2, 2};
    // Counts floats already passed in the vertex. For attribute 3, the colour, it has reached
    // 3+3+4 = 10, so the pointer is 40 bytes.
    std::size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    glBindVertexArray(0);
    c.revision = mesh.revision();
    return &c;
}

// Returns the GL name for any texture, creating or refreshing its copy first. Null stands for the
// white texture, and 0 comes back when a render target could not be made. An up-to-date copy is
// returned without being bound, while an upload binds on the active unit, so callers must choose
// the unit before the call and bind the result themselves.
GLuint Gles3Device::TextureFor(Texture* texture) {
    if (!texture) texture = Texture2D::whiteTexture();
    if (texture->kind() == Texture::Kind::RenderTexture) {
        auto& rt = static_cast<RenderTexture&>(*texture);
        TargetCopy* t = TargetFor(rt);
        if (!t) return 0;
        // Writes made on the CPU since the last upload go to the device here, so sampling a target
        // sees them.
        if (rt.TakeCpuChanges()) {
            glBindTexture(GL_TEXTURE_2D, t->color);
            UploadTargetPixels(rt.cpuStorage(), t->floatColor, t->internalFormat);
        }
        return t->color;
    }
    auto& t2 = static_cast<Texture2D&>(*texture);
    TextureCopy& c = m_textures[Key(t2.Id())];
    if (c.texture && c.revision == t2.revision()) return c.texture;
    const bool fresh = c.texture == 0;
    if (fresh) glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    // Point filtering reads level 0 alone, so the smaller levels are not built for it.
    const bool mips = t2.mipChain() && t2.filterMode() != FilterMode::Point;
    if (t2.isReadable()) {
        UploadPixels(t2.pixels(), mips);
    } else if (fresh) {
        // Nothing to upload: a texture made unreadable before its first use shows white.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    SetSampling(c.texture, t2, mips && t2.isReadable());
    c.revision = t2.revision();
    return c.texture;
}

void Gles3Device::UploadTexture(Texture2D& texture) { TextureFor(&texture); }

// Finds a target's device copy or builds it: colour texture, framebuffer and optional depth
// buffer. On an existing copy a changed revision refreshes the sampling settings and leaves the
// contents alone. A failed build returns null and stores nothing, so the next call tries again. It
// does not take pending CPU writes for a copy that already exists; TextureFor does that.
Gles3Device::TargetCopy* Gles3Device::TargetFor(RenderTexture& rt) {
    auto it = m_targets.find(Key(rt.Id()));
    if (it != m_targets.end()) {
        if (it->second.revision != rt.revision()) {
            SetSampling(it->second.color, rt, false);
            it->second.revision = rt.revision();
        }
        return &it->second;
    }
    TargetCopy t;
    t.floatColor = IsFloatTarget(rt.format());
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // Binding a texture as a compute image in ES 3.1 requires immutable storage, so random-write
    // targets take the glTexStorage2D path. Where compute is missing they are made like ordinary
    // targets.
    const bool immutable = rt.enableRandomWrite() && m_hasCompute;
    if (immutable) {
        t.internalFormat = RandomWriteFormat(rt.format());
        glTexStorage2D(GL_TEXTURE_2D, 1, t.internalFormat, rt.width(), rt.height());
    } else if (t.floatColor) {
        // One-channel float targets also get four channels of 16-bit float on this path, so
        // uploads and read-backs use RGBA floats for all of them.
        t.internalFormat = GL_RGBA16F;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, rt.width(), rt.height(), 0, GL_RGBA, GL_FLOAT, nullptr);
    } else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(t.color, rt, false);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (rt.depth() > 0) {
        // The value of depth() only switches the buffer on or off; a target asking for 16 bits
        // gets 24.
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // ES 3.0 does not promise that float textures can be rendered to, so the framebuffer is tested
    // and the colour storage replaced with bytes if needed. Immutable storage cannot be redefined,
    // which keeps random-write targets out of this retry.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && t.floatColor && !immutable) {
        Log::Warning("[Render] float render targets are not supported here; '" + rt.name() + "' uses 8-bit colour");
        t.floatColor = false;
        t.internalFormat = GL_RGBA8;
        // The texture stays attached to the framebuffer while its storage changes, so the check
        // below judges the new storage.
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[Render] render target '" + rt.name() + "' could not be made on the device");
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return nullptr;
    }
    // New targets start transparent black, like their CPU copy.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, and a pass without depth writes leaves it off. Without this
    // line the new depth buffer could keep undefined contents.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    t.revision = rt.revision();
    rt.MarkCreated(true);
    // The CPU copy may hold contents written before the target reached the device.
    if (rt.TakeCpuChanges()) UploadTargetPixels(rt.cpuStorage(), t.floatColor, t.internalFormat);
    // Building left the new framebuffer bound, so the current one is put back. When
    // SetRenderTarget triggers the build, the new entry is not in m_targets yet and this binds 0;
    // SetRenderTarget then binds the right framebuffer as its last step.
    BindFramebuffer(renderTarget());
    return &m_targets.emplace(Key(rt.Id()), t).first->second;
}

bool Gles3Device::CreateTarget(RenderTexture& target) { return TargetFor(target) != nullptr; }

// Frees the device copy and forgets it, so a later use builds a fresh, cleared one. A target with
// no copy is left untouched.
void Gles3Device::ReleaseTarget(RenderTexture& target) {
    auto it = m_targets.find(Key(target.Id()));
    if (it == m_targets.end()) return;
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteTextures(1, &it->second.color);
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    m_targets.erase(it);
    target.MarkCreated(false);
}

// Reads a target's colour back into a CPU buffer, creating the target if needed. If it cannot be
// made, the buffer is left as it was.
void Gles3Device::DownloadTarget(RenderTexture& target, PixelBuffer& into) {
    TargetCopy* t = TargetFor(target);
    if (!t) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The flag reflects the storage really in use, so a float target that fell back to bytes is
    // read as bytes. RGBA floats can be read from one-channel float storage too: green and blue
    // come back as 0 and alpha as 1.
    if (t->floatColor) {
        std::vector<float> f(static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height()) * 4);
        glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_FLOAT, f.data());
        into.FromRGBAFloat(f.data());
    } else {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(target.width()) *
                                    static_cast<std::size_t>(target.height()) * 4);
        glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, b.data());
        into.FromRGBA8(b.data());
    }
    BindFramebuffer(renderTarget());
}

// Binds without creating anything. Null means the screen, and a target with no device copy also
// binds framebuffer 0, so callers that need its contents run TargetFor first.
void Gles3Device::BindFramebuffer(RenderTexture* target) {
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    auto it = m_targets.find(Key(target->Id()));
    glBindFramebuffer(GL_FRAMEBUFFER, it != m_targets.end() ? it->second.framebuffer : 0);
}

void Gles3Device::SetRenderTarget(RenderTexture* target) {
    // The flag is kept beside the handle to tell two empty cases apart. An empty handle with the
    // flag set is the screen; an empty handle with the flag clear is a target that has since gone,
    // and Clear and Draw then do nothing rather than paint the screen.
    m_target = Handle<RenderTexture>(target);
    m_targetIsScreen = target == nullptr;
    if (target) {
        TargetFor(*target);
        TextureFor(target);  // takes pending CPU writes first
        target->MarkDeviceWritten();
    }
    BindFramebuffer(target);
}

void Gles3Device::SetViewport(const RectInt& r) {
    // Remembered because Clear uses it as its scissor and Blit saves and restores it.
    m_viewport = r;
    glViewport(r.x, r.y, r.width, r.height);
}

void Gles3Device::Clear(bool clearDepth, bool clearColor, Color c) {
    if (!m_targetIsScreen && !m_target) return;
    GLbitfield bits = 0;
    if (clearColor) {
        // Write masks also limit glClear, so each one is opened before its buffer is cleared. The
        // depth mask then stays open until ApplyPassState sets it for the next draw.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (!bits) return;
    // glClear ignores the viewport but obeys the scissor. With a viewport of 320x480 at the left
    // of a 640x480 target, this clears the left half and keeps the right.
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    if (RenderTexture* t = renderTarget()) t->MarkDeviceWritten();
}

gles3::Program* Gles3Device::ProgramFor(const Shader& shader, int pass) {
    // The lowest three bits hold the pass and the rest the shader's id, so pass numbers must lie
    // between 0 and 7 to stay distinct. Key 5 with pass 2 gives 42, and Prune gets 5 back by
    // dividing by 8.
    const std::uint64_t key = Key(shader.Id()) * 8 + static_cast<std::uint64_t>(pass & 7);
    auto it = m_programs.find(key);
    if (it != m_programs.end()) return &it->second;
    std::string error;
    gles3::Program p = gles3::BuildProgram(shader, shader.pass(pass), error);
    p.log = error;
    if (p.failed)
        Log::Error("[Render] shader '" + shader.name() + "' pass " + std::to_string(pass) +
                   " does not compile: " + error);
    // Failed programs are cached as well, so a broken shader is compiled and logged once and not
    // on every draw.
    return &m_programs.emplace(key, std::move(p)).first->second;
}

// Sets blending, depth and culling from the pass without relying on what the previous draw left
// behind. The blend function is skipped for opaque passes, since it has no effect while blending
// is off.
void Gles3Device::ApplyPassState(const ShaderPass& pass) {
    if (pass.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (pass.blend) {
            case BlendMode::Alpha:
                // Alpha has its own factors so that coverage adds up. Source alpha 0.5 over 0.5
                // gives 0.5 + 0.5*0.5 = 0.75; the colour factors would give 0.25 + 0.25 = 0.5 and
                // make the target more transparent than what was drawn.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
            case BlendMode::Opaque: break;
        }
    }
    glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
    // Turning the test off in GL also stops depth writes, so zWrite has an effect only together
    // with zTest.
    if (pass.zTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Walks the program's uniform list and sends each one its value: engine values first, then
// textures, texel sizes, and values from the block, material, globals or declared defaults.
// glUniform calls act on the program in use, so glUseProgram must come before this. It may upload
// textures or create targets on the way.
void Gles3Device::SetUniforms(const gles3::Program& program, const Shader& shader, const Material& material,
                              const MaterialPropertyBlock* block, const Matrix4x4& model) {
    // The size of what is being drawn into, for ScreenParams. The 1x1 fallback for a target that
    // has gone keeps the divisions below away from zero.
    const Vector2Int screen = m_targetIsScreen
                                  ? screenSize()
                                  : (m_target ? Vector2Int(m_target->width(), m_target->height()) : Vector2Int(1, 1));
    // A value counts only if it is a texture and not empty; otherwise the property's declared
    // default is used, and black for a name the shader does not declare. Samplers pass their
    // property index, while texel sizes pass -1 and make it look the property up by id.
    auto resolveTexture = [&](int id, int propertyIndex) -> Texture* {
        const ShaderValue* v = Lookup(id, material, block);
        if (v && v->type == ShaderValueType::Texture && v->texture) return v->texture.Get();
        if (propertyIndex >= 0) return Shader::DefaultTexture(shader.GetPropertyTextureDefaultName(propertyIndex));
        const int declared = shader.FindPropertyIndex(id);
        return declared >= 0 ? Shader::DefaultTexture(shader.GetPropertyTextureDefaultName(declared))
                             : Texture2D::blackTexture();
    };
    for (const gles3::UniformSlot& u : program.uniforms) {
        if (u.location < 0) continue;
        if (u.engine != gles3::EngineUniform::None) {
            Matrix4x4 m;
            Vector4 v;
            bool isMatrix = true;
            switch (u.engine) {
                case gles3::EngineUniform::ObjectToWorld: m = model; break;
                case gles3::EngineUniform::WorldToObject: m = model.inverse(); break;
                case gles3::EngineUniform::MatrixV: m = m_view.view; break;
                case gles3::EngineUniform::MatrixP: m = m_view.projection; break;
                // The view is applied first and the projection second, as the product multiplies
                // column vectors from the left.
                case gles3::EngineUniform::MatrixVP: m = m_view.projection * m_view.view; break;
                default: isMatrix = false; break;
            }
            if (isMatrix) {
                glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                continue;
            }
            switch (u.engine) {
                case gles3::EngineUniform::CameraPosition:
                    v = Vector4(m_view.cameraPosition.x, m_view.cameraPosition.y, m_view.cameraPosition.z, 1);
                    break;
                case gles3::EngineUniform::LightDirection:
                    // The fourth component tells the shader whether there is a light at all: 1
                    // when on, 0 when off.
                    v = Vector4(m_view.lightDirection.x, m_view.lightDirection.y, m_view.lightDirection.z,
                                m_view.lightOn ? 1.0f : 0.0f);
                    break;
                case gles3::EngineUniform::LightColor: v = Vector4(m_view.lightColor); break;
                case gles3::EngineUniform::AmbientColor: v = Vector4(m_view.ambient); break;
                case gles3::EngineUniform::Time:
                    // The same clock at four speeds: after 10 seconds the vector is (0.5, 10, 20,
                    // 30).
                    v = Vector4(m_view.time / 20.0f, m_view.time, m_view.time * 2.0f, m_view.time * 3.0f);
                    break;
                case gles3::EngineUniform::ScreenParams: {
                    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
                    // The last two are one plus the size of a pixel, so a shader gets the pixel
                    // size by subtracting 1. For a width of 800 that is 1.00125.
                    v = Vector4(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
                    break;
                }
                default: break;
            }
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
            continue;
        }
        if (u.type == GL_SAMPLER_2D) {
            // The unit is selected before TextureFor runs, because an upload in there binds to the
            // active unit. In the other order it would replace the texture just bound for the
            // previous sampler.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            glBindTexture(GL_TEXTURE_2D, TextureFor(resolveTexture(u.nameId, u.propertyIndex)));
            continue;
        }
        Vector4 value;
        Matrix4x4 matrix = Matrix4x4::identity;
        if (u.textureOf) {
            // Uses the same lookup as the sampler, so the size belongs to the texture that is
            // really bound, defaults included. A 256x128 texture gives (0.00390625, 0.0078125,
            // 256, 128).
            Texture* t = resolveTexture(u.textureOf, -1);
            const float w = static_cast<float>(t ? t->width() : 1), h = static_cast<float>(t ? t->height() : 1);
            value = Vector4(1.0f / w, 1.0f / h, w, h);
        } else if (const ShaderValue* v = Lookup(u.nameId, material, block)) {
            // Both forms are taken, and the uniform's GL type below decides which one is sent.
            value = v->vector;
            matrix = v->matrix;
        } else if (u.propertyIndex >= 0) {
            value = shader.GetPropertyDefaultVectorValue(u.propertyIndex);
        } else if (u.isScaleOffset) {
            // A tiling of 1 and an offset of 0 leave uvs unchanged when nothing has set them.
            value = Vector4(1, 1, 0, 0);
        }
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, value.x, value.y, value.z, value.w); break;
            case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, matrix.m); break;
            case GL_INT:
            // The fraction is cut off, so 2.9 arrives as 2.
            case GL_BOOL: glUniform1i(u.location, static_cast<int>(value.x)); break;
            default: break;
        }
    }
    // Later uploads bind to the active unit, so it is returned to 0 and not left on the last
    // sampler's unit.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one submesh with one pass into the current target. Empty meshes, empty submeshes and a
// target that has gone are skipped without counting as a draw call.
void Gles3Device::Draw(const DrawCall& call) {
    if (!call.mesh || !call.material || call.mesh->vertexCount() == 0) return;
    if (!m_targetIsScreen && !m_target) return;
    const SubMeshDescriptor& sub = call.mesh->GetSubMesh(call.submesh);
    if (sub.indexCount == 0) return;
    const Material& material = *call.material;
    const Shader* shader = material.shader();
    gles3::Program* program = ProgramFor(*shader, call.pass);
    bool magenta = false;
    // A failed program or a material without a shader is shown in solid magenta with the built-in
    // colour shader, so the object stays visible. If that shader fails too, nothing is drawn.
    if (program->failed || !material.hasShader()) {
        shader = Shader::Find("Unlit/Color");
        program = ProgramFor(*shader, 0);
        magenta = true;
        if (program->failed) return;
    }
    MeshCopy* mesh = MeshFor(*call.mesh);
    glUseProgram(program->id);
    ApplyPassState(shader->pass(magenta ? 0 : call.pass));
    SetUniforms(*program, *shader, material, call.properties, call.localToWorld);
    if (magenta) {
        // This has to follow SetUniforms, which would otherwise write the material's own _Color
        // over the magenta.
        const GLint loc = glGetUniformLocation(program->id, "_Color");
        glUniform4f(loc, 1, 0, 1, 1);
    }
    glBindVertexArray(mesh->vao);
    // With a buffer bound, the last argument is a byte offset and not a pointer: an indexStart of
    // 6 becomes 24.
    glDrawElements(sub.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    ++m_drawCalls;
    if (RenderTexture* t = renderTarget()) t->MarkDeviceWritten();
}

// Draws a full-target quad that samples source through the material's shader, into dest or the
// screen when dest is null. A negative pass runs every pass in order, except -2, which means a
// plain copy. The target, viewport and view are saved first and restored at the end, so a blit can
// happen in the middle of a frame.
void Gles3Device::Blit(Texture* source, RenderTexture* dest, const Material& material, int pass, Vector2 scale,
                       Vector2 offset) {
    RenderTexture* temp = nullptr;
    if (source && dest && source == dest) {
        // Reading and writing one texture at once is undefined in GL: read from a copy.
        temp = RenderTexture::GetTemporary(dest->width(), dest->height(), 0, dest->format());
        // The inner call writes to the temporary, so its source and destination differ and it goes
        // no deeper. The material is passed along but not used for pass -2.
        Blit(source, temp, material, -2, Vector2(1, 1), Vector2(0, 0));
        source = temp;
    }
    const Handle<RenderTexture> previousTarget = m_target;
    const bool previousScreen = m_targetIsScreen;
    const RectInt previousViewport = m_viewport;
    const ViewState previousView = m_view;

    SetRenderTarget(dest);
    const Vector2Int size = dest ? Vector2Int(dest->width(), dest->height()) : screenSize();
    SetViewport(RectInt(0, 0, size.x, size.y));
    // The quad's corners already span the clip range from -1 to 1, so the camera's view is set
    // aside while it is drawn.
    m_view = ViewState();
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", source);
    block.SetVector("_MainTex_ST", Vector4(scale.x, scale.y, offset.x, offset.y));

    // pass -2: a plain copy with the built-in blit shader (for the copy above).
    const Material* use = &material;
    std::unique_ptr<Material> plain;
    if (pass == -2) {
        plain = std::make_unique<Material>(Shader::Find("Hidden/Blit"));
        use = plain.get();
        pass = 0;
    }
    const Shader& shader = *use->shader();
    // For a shader with 3 passes, -1 gives the range 0 to 2, and 1 gives just pass 1. Every pass
    // reads the same source, and later ones draw over or blend with earlier results.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? shader.passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        gles3::Program* program = ProgramFor(shader, p);
        if (program->failed) continue;
        glUseProgram(program->id);
        ApplyPassState(shader.pass(p));
        // These override the pass and so must follow ApplyPassState. Old depth in the target or
        // the pass's cull mode could otherwise hide the quad.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetUniforms(*program, shader, *use, &block, Matrix4x4::identity);
        glBindVertexArray(m_blitVao);
        // The quad's vertex array has no colour or normal stream, so GL feeds these constants to
        // every corner: white, and a normal of (0,0,-1).
        glVertexAttrib4f(3, 1, 1, 1, 1);
        glVertexAttrib3f(1, 0, 0, -1);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        ++m_drawCalls;
    }
    m_view = previousView;
    SetRenderTarget(previousScreen ? nullptr : previousTarget.Get());
    SetViewport(previousViewport);
    // Released after the last pass, since every pass may sample it.
    if (temp) RenderTexture::ReleaseTemporary(temp);
}

// Copies a rectangle of a target, or of the screen when from is null, into a CPU buffer with its
// corner at (destX, destY). The target is created and pending CPU writes are uploaded before
// reading, so the result includes them.
void Gles3Device::ReadPixels(RenderTexture* from, const RectInt& source, PixelBuffer& into, int destX, int destY) {
    if (source.width <= 0 || source.height <= 0) return;
    if (from) {
        TargetFor(*from);
        TextureFor(from);
    }
    BindFramebuffer(from);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) *
                                    4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(source.x, source.y, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::size_t i = 0;
    // The bytes are walked in the order GL returned them, bottom row first, and are not flipped:
    // GL row 0 lands on row destY.
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x, i += 4)
            into.Set(destX + x, destY + y, Color(Color32(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3])));
    BindFramebuffer(renderTarget());
}

// Drops device copies whose meshes, textures or shaders no longer exist. Each key is split back
// into the two 32-bit halves of an object id, upper half first. Render targets are not visited;
// they leave through ReleaseTarget. Erasing returns the next entry, so the loop must not step
// again after it.
void Gles3Device::Prune() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        const ObjectId id{static_cast<std::uint32_t>(it->first >> 32), static_cast<std::uint32_t>(it->first)};
        if (IsAlive(id)) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = m_meshes.erase(it);
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        const ObjectId id{static_cast<std::uint32_t>(it->first >> 32), static_cast<std::uint32_t>(it->first)};
        if (IsAlive(id)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = m_textures.erase(it);
    }
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        // Removes the pass number from the key, so all passes of one dead shader go in the same
        // sweep.
        const std::uint64_t key = it->first / 8;
        const ObjectId id{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
        if (IsAlive(id)) {
            ++it;
            continue;
        }
        gles3::DestroyProgram(it->second);
        it = m_programs.erase(it);
    }
}

void Gles3Device::Prepare(const Shader& shader) {
    // Software drivers build their pixel code at the first draw with each state, so draw once,
    // into one pixel of the screen, with every pass's state.
    Material material(const_cast<Shader*>(&shader));
    // The draws below run with a default view, and the caller's view comes back afterwards.
    const ViewState saved = m_view;
    m_view = ViewState();
    BindFramebuffer(nullptr);
    // The quad covers the whole screen, so the scissor limits the cost and the visible trace to a
    // single pixel. It must be turned off again, or later draws would be cut to that pixel.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (int p = 0; p < shader.passCount(); ++p) {
        gles3::Program* program = ProgramFor(shader, p);
        if (program->failed) continue;
        glUseProgram(program->id);
        ApplyPassState(shader.pass(p));
        SetUniforms(*program, shader, material, nullptr, Matrix4x4::identity);
        glBindVertexArray(m_blitVao);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
    glDisable(GL_SCISSOR_TEST);
    m_view = saved;
    BindFramebuffer(renderTarget());
}

void Gles3Device::Present() {
    SDL_GL_SwapWindow(m_window);
    // An offscreen surface never waits for the display: finish the frame here so frames do not
    // pile up in the driver and frame times mean what they say.
    if (m_ownsWindow) glFinish();
    // Checking every cached id costs time, so dead copies are collected once in 60 frames and may
    // outlive their objects by that long.
    if (++m_frames % 60 == 0) Prune();
}

}  // namespace engine

namespace engine {

// Runs the base class check, then compiles every pass and reports the first one that fails. The
// programs stay in the cache, so drawing with them later does not compile again.
bool Gles3Device::IsSupported(const Shader& shader, std::string& log) {
    if (!RenderDevice::IsSupported(shader, log)) return false;
    for (int p = 0; p < shader.passCount(); ++p) {
        const gles3::Program* program = ProgramFor(shader, p);
        if (!program->failed) continue;
        log = "pass " + std::to_string(p) + ": " + program->log;
        return false;
    }
    return true;
}

Gles3Device::ComputeProgram* Gles3Device::ComputeProgramFor(const ComputeDispatch& d) {
    // The whole text, work group size included, is the cache key: one kernel body with groups of
    // 8x8x1 and of 16x16x1 makes two programs. The #line directive restarts the count, so compiler
    // messages point into the kernel's own text and not the prelude.
    std::string source =
        "#version 310 es\nprecision highp float;\nprecision highp int;\nprecision highp image2D;\n"
        "precision highp sampler2D;\nlayout(local_size_x = " +
        std::to_string(d.groupSize.x) + ", local_size_y = " + std::to_string(d.groupSize.y) +
        ", local_size_z = " + std::to_string(d.groupSize.z) + ") in;\n#line 1\n" + *d.source;
    auto it = m_computePrograms.find(source);
    if (it != m_computePrograms.end()) return &it->second;
    ComputeProgram p;
    const GLuint cs = glCreateShader(GL_COMPUTE_SHADER);
    const char* text = source.c_str();
    glShaderSource(cs, 1, &text, nullptr);
    glCompileShader(cs);
    GLint ok = 0;
    glGetShaderiv(cs, GL_COMPILE_STATUS, &ok);
    std::string error;
    if (ok) {
        p.id = glCreateProgram();
        glAttachShader(p.id, cs);
        glLinkProgram(p.id);
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
            glDeleteProgram(p.id);
            p.id = 0;
        }
    } else {
        char log[2048] = {};
        glGetShaderInfoLog(cs, sizeof log, nullptr, log);
        error = log;
    }
    // The program keeps what it linked, so the shader object can go at once, whether or not
    // linking worked.
    glDeleteShader(cs);
    // An id of 0 marks failure from either step. The failed entry is stored too, so the next
    // dispatch returns quickly without another compile or log message.
    if (!p.id) {
        p.failed = true;
        Log::Error("[Render] compute kernel '" + d.label + "' does not compile: " + error);
        return &m_computePrograms.emplace(std::move(source), std::move(p)).first->second;
    }
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    // Sampler units are assigned below with glUniform1i, which acts on the program in use.
    glUseProgram(p.id);
    int samplerUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        ComputeUniform u;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &u.type, name);
        u.location = glGetUniformLocation(p.id, name);
        if (u.location < 0) continue;
        u.nameId = Shader::PropertyToID(name);
        if (u.type == GL_IMAGE_2D) {
            // ES fixes an image's unit in the shader text and does not let it be set from here, so
            // it is read back. Samplers get 0, 1, 2 in listing order; image units and texture
            // units are numbered separately and do not collide.
            glGetUniformiv(p.id, u.location, &u.unit);
        } else if (u.type == GL_SAMPLER_2D) {
            u.unit = samplerUnit++;
            glUniform1i(u.location, u.unit);
        }
        p.uniforms.push_back(u);
    }
    return &m_computePrograms.emplace(std::move(source), std::move(p)).first->second;
}

// Runs a compute kernel and returns false if compute is missing, the kernel failed or an image is
// unsuitable. It goes over the uniforms twice: the first round checks images and does all creation
// and uploading, and the second binds and sets values.
bool Gles3Device::Dispatch(const ComputeDispatch& d) {
    if (!m_hasCompute || !d.source) return false;
    ComputeProgram* program = ComputeProgramFor(d);
    if (program->failed) return false;
    auto bound = [&](int id) -> Texture* {
        for (const auto& [k, t] : d.textures)
            if (k == id) return t;
        return nullptr;
    };
    std::vector<RenderTexture*> images;
    // Binding a target may create it, which binds its framebuffer: the program goes in after.
    for (const ComputeUniform& u : program->uniforms) {
        Texture* t = bound(u.nameId);
        if (u.type == GL_IMAGE_2D) {
            auto* rt = t && t->kind() == Texture::Kind::RenderTexture ? static_cast<RenderTexture*>(t) : nullptr;
            if (!rt || !rt->enableRandomWrite()) {
                Log::Error("[Render] compute kernel '" + d.label + "': image '" + Shader::IDToName(u.nameId) +
                           "' needs a random-write render texture");
                return false;
            }
            TextureFor(rt);  // creates it and takes pending CPU writes
            images.push_back(rt);
        } else if (u.type == GL_SAMPLER_2D) {
            // Called for the upload alone; the name is fetched again when the second round binds
            // it.
            TextureFor(t);
        }
    }
    glUseProgram(program->id);
    for (const ComputeUniform& u : program->uniforms) {
        Texture* t = bound(u.nameId);
        if (u.type == GL_IMAGE_2D) {
            // The cast holds because the first round has returned already for anything that is not
            // a random-write render texture.
            const TargetCopy* c = TargetFor(*static_cast<RenderTexture*>(t));
            if (!c) return false;
            glBindImageTexture(static_cast<GLuint>(u.unit), c->color, 0, GL_FALSE, 0, GL_READ_WRITE, c->internalFormat);
            continue;
        }
        if (u.type == GL_SAMPLER_2D) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            glBindTexture(GL_TEXTURE_2D, TextureFor(t ? t : Texture2D::blackTexture()));
            continue;
        }
        // A value nobody supplied falls back to a default vector, or to the identity for matrices,
        // so nothing is left over from an earlier dispatch.
        const ShaderValue* v = d.values ? d.values->Find(u.nameId) : nullptr;
        const Vector4 value = v ? v->vector : Vector4();
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, value.x, value.y, value.z, value.w); break;
            case GL_INT:
            case GL_BOOL: glUniform1i(u.location, static_cast<int>(value.x)); break;
            case GL_FLOAT_MAT4: {
                const Matrix4x4 m = v ? v->matrix : Matrix4x4::identity;
                glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                break;
            }
            default: break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // These count groups, not threads: 4x4x1 groups of size 8x8x1 run the kernel 32*32 = 1024
    // times.
    glDispatchCompute(static_cast<GLuint>(d.groups.x), static_cast<GLuint>(d.groups.y),
                      static_cast<GLuint>(d.groups.z));
    // The next dispatch, draw, copy or read-back sees these writes.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // Images are bound for reading and writing, so each one is treated as changed even if the
    // kernel only read it.
    for (RenderTexture* rt : images) rt->MarkDeviceWritten();
    return true;
}

// Copies one target's colour to another on the GPU, and returns false when size or storage differ
// so that nothing is scaled or converted. Pending CPU writes to the source are uploaded first;
// those to the destination are dropped, or a later TextureFor would upload them over the copy.
// Copying a target onto itself counts as done.
bool Gles3Device::CopyTarget(RenderTexture& source, RenderTexture& dest) {
    if (&source == &dest) return true;
    if (source.width() != dest.width() || source.height() != dest.height()) return false;
    TextureFor(&source);
    const TargetCopy* from = TargetFor(source);
    TargetCopy* to = TargetFor(dest);
    // Compares the storage really made, so a float target that fell back to bytes does not match
    // one that kept 16-bit floats.
    if (!from || !to || from->internalFormat != to->internalFormat) return false;
    (void)dest.TakeCpuChanges();  // overwritten whole
    if (m_hasCopyImage) {
        glCopyImageSubData(from->color, GL_TEXTURE_2D, 0, 0, 0, 0, to->color, GL_TEXTURE_2D, 0, 0, 0, 0, source.width(),
                           source.height(), 1);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->framebuffer);
        // glBlitFramebuffer obeys the scissor, so it is turned off to copy the whole image. Both
        // rectangles have the same size, so nearest filtering moves each pixel unchanged.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, dest.width(), dest.height(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Binding to GL_FRAMEBUFFER resets the read and draw bindings together.
        BindFramebuffer(renderTarget());
    }
    dest.MarkDeviceWritten();
    return true;
}

}  // namespace engine
