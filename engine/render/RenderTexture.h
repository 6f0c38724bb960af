#pragma once
// Textures the device renders into: camera targets, blit destinations, compute buffers.
//
// - Created on the device at first use (or by Create); Release frees the device copy, which is
//   made again when the texture is used next. The contents start as transparent black.
// - `active` is the target that Texture2D::ReadPixels and Graphics::Clear work on (null: the
//   screen). A destroyed active target reads as null.
// - Temporary targets come from a pool keyed by size, depth and format: ReleaseTemporary gives
//   one back for reuse; ones unused for a few frames are freed (Graphics::EndFrame).
// - The CPU copy serves compute kernels, readbacks and the null device. Whichever side wrote
//   last is current; the other is brought up to date on demand.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture();  // 256 x 256, 24-bit depth, ARGB32
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }
    TextureFormat pixelFormat() const override { return ToTextureFormat(m_format); }

    // Must be set before the texture is created on the device; later changes are an error.
    bool enableRandomWrite() const { return m_randomWrite; }
    void SetEnableRandomWrite(bool on);
    bool useMipMap() const { return m_useMipMap; }
    void SetUseMipMap(bool on) { m_useMipMap = on; }

    bool Create();
    void Release();
    bool IsCreated() const { return m_created; }
    // The contents are no longer needed (a hint; they read as undefined afterwards).
    void DiscardContents() {}

    // The format for a random-write texture of `halfChannels` half floats that compute kernels
    // load and store: RFloat for one (devices cannot store one-channel halves), ARGBHalf for more.
    // The image declaration that goes with it is "r32f" or "rgba16f".
    static RenderTextureFormat LoadStoreFormat(int halfChannels) {
        return halfChannels == 1 ? RenderTextureFormat::RFloat : RenderTextureFormat::ARGBHalf;
    }

    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(RenderTexture* temporary);
    // Frees temporaries released more than `frames` ends of frame ago (called by Graphics).
    // A negative count frees every released one.
    static void ReapTemporaries(int frames);
    static void FreeAllTemporaries();
    static std::size_t TemporaryCount();

    // CPU side, up to date: downloads from the device when the device wrote last.
    const PixelBuffer& ReadCpu();
    // For writing on the CPU: up to date, and the device copy becomes stale.
    PixelBuffer& WriteCpu();

    // Device side.
    void MarkCreated(bool created) { m_created = created; }
    // The device wrote (rendered, blitted, cleared): the CPU copy is stale.
    void MarkDeviceWritten() { m_cpuCurrent = false; }
    // True once after a CPU write, telling the device to upload before its next use.
    bool TakeCpuChanges();
    PixelBuffer& cpuStorage() { return m_cpu; }

private:
    int m_depth;
    RenderTextureFormat m_format;
    bool m_randomWrite = false;
    bool m_useMipMap = false;
    bool m_created = false;
    PixelBuffer m_cpu;
    bool m_cpuCurrent = true;    // the CPU copy holds the latest contents
    bool m_deviceStale = false;  // the device copy is older than the CPU one
};

}  // namespace engine
