/*
 * Keeps each render target's pixels in two places, a CPU buffer and a device copy, with one flag
 * for each side that has fallen behind. Reads on the CPU download only after the device has
 * written, and CPU writes raise a flag that the device collects through TakeCpuChanges. Temporary
 * targets are owned by one shared pool, where callers borrow a pointer, give it back, and a
 * per-frame reap frees those left idle.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    // The pool's frame count at the last release; it has meaning only while inUse is false.
    std::uint64_t releasedAtFrame = 0;
};

struct TemporaryPool {
    std::vector<PoolEntry> entries;
    std::uint64_t frame = 0;
};

// Kept for the run: its textures must not outlive the object table at exit.
TemporaryPool& Pool() {
    static auto* pool = new TemporaryPool();
    return *pool;
}

Handle<RenderTexture>& ActiveTarget() {
    static Handle<RenderTexture> active;
    return active;
}

}  // namespace

RenderTexture::RenderTexture() : RenderTexture(256, 256) {}

// The size is clamped for the base and again for the CPU buffer, because both are built before the
// body runs and must agree.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(Kind::RenderTexture, width > 0 ? width : 1, height > 0 ? height : 1),
      m_depth(depth),
      m_format(format),
      m_cpu(width > 0 ? width : 1, height > 0 ? height : 1, ToTextureFormat(format)) {
    if (width <= 0 || height <= 0)
        Log::Error("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not valid; made 1x1 instead");
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() {
    // A texture may be destroyed after the device has gone, so the device is asked for only if
    // there is one.
    if (m_created && Graphics::hasDevice()) Graphics::device().ReleaseTarget(*this);
}

void RenderTexture::SetEnableRandomWrite(bool on) {
    if (m_created && on != m_randomWrite) {
        Log::Error("RenderTexture.enableRandomWrite: set it before the texture is created");
        return;
    }
    m_randomWrite = on;
}

bool RenderTexture::Create() {
    if (m_created) return true;
    return Graphics::device().CreateTarget(*this);
}

void RenderTexture::Release() {
    if (!m_created) return;
    Graphics::device().ReleaseTarget(*this);
    m_created = false;
    // Both sides are now marked as agreeing on cleared pixels, so neither a download nor an upload
    // is pending. A texture that was never created returns above and keeps what the CPU wrote.
    m_cpu.Fill(Color::clear);
    m_cpuCurrent = true;
    m_deviceStale = false;
}

const PixelBuffer& RenderTexture::ReadCpu() {
    if (!m_cpuCurrent) {
        Graphics::device().DownloadTarget(*this, m_cpu);
        m_cpuCurrent = true;
    }
    return m_cpu;
}

PixelBuffer& RenderTexture::WriteCpu() {
    // The caller may change only some pixels, so the device's newer contents are fetched first;
    // otherwise the next upload would put old pixels over them.
    ReadCpu();
    m_deviceStale = true;
    return m_cpu;
}

// Asking clears the flag, so a caller that gets true must upload then, or the change is never
// sent.
bool RenderTexture::TakeCpuChanges() {
    bool stale = m_deviceStale;
    m_deviceStale = false;
    return stale;
}

RenderTexture* RenderTexture::active() { return ActiveTarget().Get(); }
void RenderTexture::SetActive(RenderTexture* target) { ActiveTarget() = Handle<RenderTexture>(target); }

// Reuse needs an exact match: a free 256x256 target of depth 24 does not serve a request for depth
// 0. A reused texture is handed out as its last user left it, pixels and settings included.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    TemporaryPool& pool = Pool();
    for (PoolEntry& e : pool.entries) {
        RenderTexture& t = *e.texture;
        if (!e.inUse && t.width() == width && t.height() == height && t.depth() == depth && t.format() == format) {
            e.inUse = true;
            return &t;
        }
    }
    PoolEntry e;
    e.texture = std::make_unique<RenderTexture>(width, height, depth, format);
    e.texture->SetName("TempBuffer " + std::to_string(pool.entries.size()));
    e.inUse = true;
    pool.entries.push_back(std::move(e));
    // The entry owns the texture through a pointer, so this address stays valid when the vector
    // grows or moves its entries.
    return pool.entries.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* temporary) {
    if (!temporary) return;
    TemporaryPool& pool = Pool();
    for (PoolEntry& e : pool.entries)
        if (e.texture.get() == temporary) {
            e.inUse = false;
            e.releasedAtFrame = pool.frame;
            return;
        }
    Log::Error("RenderTexture.ReleaseTemporary: '" + temporary->name() + "' is not a temporary texture");
}

void RenderTexture::ReapTemporaries(int frames) {
    TemporaryPool& pool = Pool();
    ++pool.frame;
    std::erase_if(pool.entries, [&](const PoolEntry& e) {
        // With frames = 2, a texture released at frame 10 survives the calls that reach 11 and 12
        // and goes at 13. The negative case is tested first because the cast would turn it into a
        // huge count.
        return !e.inUse && (frames < 0 || pool.frame - e.releasedAtFrame > static_cast<std::uint64_t>(frames));
    });
}

void RenderTexture::FreeAllTemporaries() {
    // Taken ones too: their users are being torn down with the device.
    Pool().entries.clear();
}

std::size_t RenderTexture::TemporaryCount() { return Pool().entries.size(); }

}  // namespace engine
