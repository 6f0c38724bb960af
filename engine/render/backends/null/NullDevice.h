#pragma once
// The null device: records what would be drawn and keeps every target as a CPU pixel array.
//
// Clears fill the viewport of the target; blits through the built-in blit shader copy pixels
// (sampled with the input texture's filter mode); immediate "UI/Default" draws into a render texture
// (textured, tinted quads such as brush stamps) are rasterised into its pixels, nearest texel,
// alpha-blended; other blits and all draws are recorded only. Reading pixels reads the arrays.
// Tests read the records to see what a frame drew, in order.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class NullDevice : public RenderDevice {
public:
    struct DrawRecord {
        int meshId = 0;  // instance ids
        std::string meshName;
        int materialId = 0;
        std::string materialName;
        std::string shaderName;
        int sourceId = 0;
        int cameraId = 0;
        int layer = 0;
        int submesh = 0;
        int queue = 0;
        std::string target;  // "" for the screen, else the render texture's name
        Matrix4x4 localToWorld;
        Color color;  // "_Color" as the draw would see it (block, material, global)
        bool isBlit = false;
        // Blits only: the pass, the input texture's name, the target's size and the material's
        // multi-tap offsets (Graphics::BlitMultiTap; empty for other blits).
        int pass = 0;
        std::string sourceName;
        Vector2Int targetSize;
        std::vector<Vector2> taps;
    };

    explicit NullDevice(Vector2Int screenSize = Vector2Int(720, 1280));

    std::string_view name() const override { return "null"; }
    std::string graphicsDeviceVersion() const override { return "null (no GPU)"; }
    Vector2Int screenSize() const override { return {m_screen.width(), m_screen.height()}; }
    void SetScreenSize(Vector2Int size) override;

    bool CreateTarget(RenderTexture& target) override;
    void ReleaseTarget(RenderTexture& target) override;
    void DownloadTarget(RenderTexture&, PixelBuffer&) override {}
    void UploadTexture(Texture2D&) override {}

    void SetRenderTarget(RenderTexture* target) override;
    RenderTexture* renderTarget() const override;
    void SetViewport(const RectInt& pixels) override { m_viewport = pixels; }
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    void SetView(const ViewState& view) override { m_view = view; }
    const ViewState& view() const override { return m_view; }
    void Draw(const DrawCall& call) override;
    void Blit(Texture* source, RenderTexture* dest, const Material& material, int pass, Vector2 scale,
              Vector2 offset) override;
    void ReadPixels(RenderTexture* from, const RectInt& source, PixelBuffer& into, int destX, int destY) override;
    void Present() override;
    std::uint64_t drawCallCount() const override { return m_drawCalls; }
    // Recorded draws stay inspectable in full (tests read their meshes through the draw lists);
    // camera draws that are only counted are never looked into.
    bool readsGeometry() const override { return m_recording; }

    // Since the last Present, and the frame before it.
    const std::vector<DrawRecord>& draws() const { return m_draws; }
    const std::vector<DrawRecord>& lastFrame() const { return m_lastFrame; }
    void ClearRecords() {
        m_draws.clear();
        m_lastFrame.clear();
        m_spare.clear();
    }
    // Keeps only counts (benchmarks): no records are stored.
    void SetRecording(bool on) { m_recording = on; }

    PixelBuffer& screen() { return m_screen; }

private:
    PixelBuffer& TargetPixels(RenderTexture* target);
    // A record at the end of m_draws, every field to be set by the caller.
    DrawRecord& NewRecord();
    void RasterizeImmediate(const DrawCall& call);

    PixelBuffer m_screen;
    Handle<RenderTexture> m_target;
    bool m_targetIsScreen = true;
    RectInt m_viewport;
    ViewState m_view;
    std::vector<DrawRecord> m_draws;
    std::vector<DrawRecord> m_lastFrame;
    // Records of the frame before last, kept for their strings' storage: a frame's records then
    // cost no allocation once the frames are alike.
    std::vector<DrawRecord> m_spare;
    std::uint64_t m_drawCalls = 0;
    bool m_recording = true;
};

}  // namespace engine
