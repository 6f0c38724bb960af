// The blur's blit sequence on the recording device, and its pixels on the gles3 device
// (offscreen; those cases are skipped without GL).
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/MetaballBlur/MetaballBlur.h"
#include "Corvane/Modules/MetaballBlur/MetaballBlurTypes.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Corvane {
namespace {

using engine::Color;
using engine::Graphics;
using engine::RenderTexture;
using engine::Vector2;

// Drives the blur component by calling OnRenderImage directly with its own source and destination
// textures, first on a device that only records draws, then on an offscreen one whose pixels are
// read back. A blur is built on a new object, and one world frame is run before its first use,
// because that frame settles whether the component stays enabled. The graphics device is global,
// so a case installs it before anything that draws exists, and shuts it down after the world and
// textures are gone. The recording case pins down sizes, tap offsets and blit order; the pixel
// cases check what those passes do to an image.
MetaballBlur* MakeBlur(bool withShader) {
    RegisterMetaballBlurTypes();
    auto* blur = engine::GameObject::Create("Blur")->AddComponent<MetaballBlur>();
    // Must be set before the first frame: a blur with no shader has switched itself off by the
    // time that frame ends.
    if (withShader) blur->blurShader = engine::Shader::Find("Hidden/MetaballBlur");
    return blur;
}

// The quarter size is an integer division: 203 x 101 gives 50 x 25. The first blit taps one texel
// out, and pass i then taps 0.5 + 0.6 * i out, giving 0.5, 1.1 and 1.7.
TEST(MetaballBlurSequence, QuarterSizeTapsGrowBySpreadAndEveryTemporaryIsGivenBack) {
    Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(8, 8)));
    auto& device = static_cast<engine::NullDevice&>(Graphics::device());
    {
        engine::World world;
        MetaballBlur* blur = MakeBlur(true);
        world.RunFrames(1, 0.02f);
        ASSERT_TRUE(blur->enabled());
        RenderTexture source(203, 101, 0), dest(203, 101, 0);
        source.SetName("source");
        device.ClearRecords();
        blur->OnRenderImage(&source, &dest);
        // The baseline is taken after one full run, so textures that run had to create are already
        // counted and the second run must leave the number as it was.
        const std::size_t pooled = RenderTexture::TemporaryCount();
        blur->OnRenderImage(&source, &dest);
        EXPECT_EQ(RenderTexture::TemporaryCount(), pooled) << "a temporary was kept";

        std::vector<engine::NullDevice::DrawRecord> blits;
        // Other draws are dropped, so the indices below count blits alone: 0 is the downsample, 1
        // to 3 are the passes, 4 is the copy out, and 5 to 9 repeat them.
        for (const auto& r : device.draws())
            if (r.isBlit) blits.push_back(r);
        ASSERT_EQ(blits.size(), 10u);  // two runs of downsample, three passes, the copy out
        const std::vector<std::vector<Vector2>> taps{
            {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}},
            {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}},
            {{-1.1f, -1.1f}, {-1.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, -1.1f}},
            {{-1.7f, -1.7f}, {-1.7f, 1.7f}, {1.7f, 1.7f}, {1.7f, -1.7f}},
        };
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(blits[i].shaderName, "Hidden/MetaballBlur");
            EXPECT_EQ(blits[i].targetSize, engine::Vector2Int(50, 25));
            ASSERT_EQ(blits[i].taps.size(), 4u);
            for (std::size_t t = 0; t < 4; ++t) {
                // The offsets are float sums, so 0.5 + 2 * 0.6 need not equal 1.7 exactly.
                EXPECT_NEAR(blits[i].taps[t].x, taps[i][t].x, 1e-5f);
                EXPECT_NEAR(blits[i].taps[t].y, taps[i][t].y, 1e-5f);
            }
        }
        EXPECT_EQ(blits[0].sourceName, "source");
        // The copy out uses the plain blit shader and returns to the full destination size.
        EXPECT_EQ(blits[4].shaderName, "Hidden/Blit");
        EXPECT_EQ(blits[4].targetSize, engine::Vector2Int(203, 101));

        // Under four pixels a side there is nothing to downsample into: a plain copy.
        RenderTexture thin(3, 64, 0);
        device.ClearRecords();
        blur->OnRenderImage(&thin, &dest);
        ASSERT_EQ(device.draws().size(), 1u);
        EXPECT_EQ(device.draws()[0].shaderName, "Hidden/Blit");

        // Disabling the component must also release the material that blurs share.
        blur->SetEnabled(false);
        EXPECT_FALSE(MetaballBlur::HasSharedMaterial());
    }
    Graphics::Shutdown();
}

// One offscreen device serves the whole suite, while each case gets its own world, which is
// destroyed before the suite shuts the device down.
class MetaballBlurPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(16, 16), error);
        // A machine without GL is not a failure: the reason is kept for the skip message and no
        // device is installed.
        if (!device) {
            s_error = error;
            return;
        }
        Graphics::SetDevice(std::move(device));
        s_ready = true;
    }
    static void TearDownTestSuite() {
        // Shuts down only what the setup installed; without a context there is no device of this
        // suite to end.
        if (s_ready) Graphics::Shutdown();
        s_ready = false;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no case draws without a device.
        if (!s_ready) GTEST_SKIP() << "no offscreen OpenGL ES context: " << s_error;
    }
    static inline bool s_ready = false;
    static inline std::string s_error;
    engine::World world;
};

// With zero passes only the downsample to 4 x 4 and the copy back remain. Pixel 7 has its centre
// at 7.5, which is 1.875 in the small image, between the red texel centre at 1.5 and the blue one
// at 2.5, so it holds both colours. Pixels 3 and 12 lie between texels of one colour and stay
// pure.
TEST_F(MetaballBlurPixels, NoIterationsGiveTheDownsampledImageScaledBackUp) {
    MetaballBlur* blur = MakeBlur(true);
    blur->iterations = 0;
    world.RunFrames(1, 0.02f);
    RenderTexture source(16, 16, 0), dest(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) source.WriteCpu().Set(x, y, x < 8 ? Color::red : Color::blue);
    blur->OnRenderImage(&source, &dest);
    const auto& out = dest.ReadCpu();
    EXPECT_EQ(out.Get(3, 8), Color::red);
    EXPECT_EQ(out.Get(12, 8), Color::blue);
    const Color edge = out.Get(7, 8);
    EXPECT_GT(edge.r, 0.1f);
    EXPECT_GT(edge.b, 0.1f);
}

// One green pixel shows that the image is copied and not blurred: any spreading would tint its
// neighbour at (6, 5), which must stay clear.
TEST_F(MetaballBlurPixels, WithoutAShaderTheEffectIsOffAndTheImagePassesUnchanged) {
    engine::Log::Capture log;
    MetaballBlur* blur = MakeBlur(false);
    world.RunFrames(1, 0.02f);
    EXPECT_FALSE(blur->enabled());
    RenderTexture source(16, 16, 0), dest(16, 16, 0);
    source.WriteCpu().Set(5, 5, Color::green);
    blur->OnRenderImage(&source, &dest);
    EXPECT_EQ(dest.ReadCpu().Get(5, 5), Color::green);
    EXPECT_EQ(dest.ReadCpu().Get(6, 5), Color::clear);
}

// Blobs apart stay apart under the cut-off; blobs near each other fill the gap between them.
TEST_F(MetaballBlurPixels, NearBlobsMergeAndFarOnesDoNot) {
    MetaballBlur* blur = MakeBlur(true);
    world.RunFrames(1, 0.02f);
    // Draws two white discs of radius 8 with the given gap and returns the blurred alpha midway
    // between them. A gap of 4 puts the centres at 54 and 74, a gap of 40 at 36 and 92. In both
    // cases pixel 64 is outside the discs, so any alpha found there was brought in by the blur.
    auto gapAlpha = [&](int gap) {
        RenderTexture source(128, 64, 0), dest(128, 64, 0);
        const int r = 8, left = 64 - gap / 2 - r, right = 64 + gap / 2 + r;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const int dl = (x - left) * (x - left) + (y - 32) * (y - 32);
                const int dr = (x - right) * (x - right) + (y - 32) * (y - 32);
                source.WriteCpu().Set(x, y, dl <= r * r || dr <= r * r ? Color::white : Color::clear);
            }
        blur->OnRenderImage(&source, &dest);
        return dest.ReadCpu().Get(64, 32).a;
    };
    const float cutoff = 0.35f;  // the cut-off material's default
    EXPECT_GT(gapAlpha(4), cutoff);
    EXPECT_LT(gapAlpha(40), cutoff);
}

}  // namespace
}  // namespace Corvane
