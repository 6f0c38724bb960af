/*
 * Draws small scenes into render textures on an offscreen OpenGL ES device and checks single
 * pixels read back on the CPU. The suite installs one device through Graphics and the tests share
 * it, so they unbind their targets when done, and they are skipped when no context could be made.
 * Some tests go through the active render texture and the GL matrix stack; others drive the device
 * directly, setting target, viewport, clear and view before a draw. Sample points lie away from
 * edges or just outside them, so that a wrong origin, winding, mip level or stale upload changes
 * the colour found.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// One GL context for the whole suite: making one costs more than every check here.
class Gles3Device : public ::testing::Test {
protected:
    // A failed creation is not a test failure: the reason is kept in s_error and SetUp skips each
    // test with it.
    static void SetUpTestSuite() {
        std::string error;
        auto device = CreateOffscreenGles3Device(Vector2Int(64, 64), error);
        if (!device) {
            s_error = error;
            return;
        }
        Graphics::SetDevice(std::move(device));
        s_ready = true;
    }
    static void TearDownTestSuite() {
        if (s_ready) Graphics::Shutdown();
        s_ready = false;
    }
    void SetUp() override {
        if (!s_ready) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << s_error;
    }
    static inline bool s_ready = false;
    static inline std::string s_error;
};

// The argument is the camera's z position, so callers pass a negative number. With -3 the world
// origin moves to z = 3 and the flip takes it to -3, which is 3 units in front of a view that
// looks down its negative z axis.
ViewState LookFromMinusZ(float distance) {
    ViewState v;
    v.view = Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::Translate(Vector3(0, 0, -distance));
    v.projection = Matrix4x4::Perspective(60.0f, 1.0f, 0.3f, 100.0f);
    return v;
}

TEST_F(Gles3Device, ClearsBlitsAndReadsTargetsBack) {
    RenderTexture rt(16, 16, 0, RenderTextureFormat::ARGB32);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color(0, 1, 0, 1));
    EXPECT_EQ(rt.ReadCpu().Get(8, 8), Color::green);

    // Two texels with point filtering split the 16 pixel target into 8 red columns and 8 blue
    // ones, with no blend between them.
    Texture2D src(2, 1);
    src.SetPixels({Color::red, Color::blue});
    src.SetFilterMode(FilterMode::Point);
    src.Apply();
    Graphics::Blit(&src, &rt);
    Texture2D shot(16, 16);
    // ReadPixels names no source: it copies from the active target, so rt may be released only
    // afterwards.
    shot.ReadPixels(Rect(0, 0, 16, 16), 0, 0);
    EXPECT_EQ(shot.GetPixel(0, 0), Color::red);
    EXPECT_EQ(shot.GetPixel(15, 15), Color::blue);
    RenderTexture::SetActive(nullptr);

    // CPU writes (compute kernels) reach the device before it samples the target.
    rt.WriteCpu().Set(0, 0, Color::white);
    RenderTexture copy(16, 16, 0);
    Graphics::Blit(&rt, &copy);
    EXPECT_EQ(copy.ReadCpu().Get(0, 0), Color::white);
    EXPECT_EQ(copy.ReadCpu().Get(15, 0), Color::blue);
}

TEST_F(Gles3Device, FloatTargetsKeepValuesAboveOne) {
    RenderTexture rt(4, 4, 0, RenderTextureFormat::ARGBHalf);
    RenderTexture::SetActive(&rt);
    // A half float holds all four components exactly, so the comparison needs no tolerance. The
    // target has no depth buffer, hence no depth clear.
    GL::Clear(false, true, Color(2.5f, -1.0f, 0.25f, 1.0f));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(rt.ReadCpu().Get(1, 1), Color(2.5f, -1.0f, 0.25f, 1.0f));
}

TEST_F(Gles3Device, FrontFacesAreDrawnAndPropertyBlocksWin) {
    RenderTexture rt(32, 32, 24);
    RenderDevice& d = Graphics::device();
    d.SetRenderTarget(&rt);
    d.SetViewport(RectInt(0, 0, 32, 32));
    d.Clear(true, true, Color::black);
    d.SetView(LookFromMinusZ(-3.0f));
    Material mat(Shader::Find("Unlit/Color"));
    mat.SetColor(Color::red);
    DrawCall call;
    call.mesh = PrimitiveMeshes::Shared(PrimitiveType::Cube);
    call.material = &mat;
    d.Draw(call);
    EXPECT_EQ(rt.ReadCpu().Get(16, 16), Color::red);
    EXPECT_EQ(rt.ReadCpu().Get(1, 1), Color::black);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue);
    call.properties = &block;
    // Nothing is cleared in between, so the same cube is drawn over itself at equal depth; it
    // turns blue only if the depth test lets equal depths pass.
    d.SetRenderTarget(&rt);
    d.Draw(call);
    EXPECT_EQ(rt.ReadCpu().Get(16, 16), Color::blue);

    // A quad seen from behind is culled.
    d.SetRenderTarget(&rt);
    // Without this clear the blue cube would still be there and the culled quad could not be told
    // from it.
    d.Clear(true, true, Color::black);
    call.mesh = PrimitiveMeshes::Shared(PrimitiveType::Quad);
    call.localToWorld = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
    d.Draw(call);
    EXPECT_EQ(rt.ReadCpu().Get(16, 16), Color::black);
    d.SetRenderTarget(nullptr);
}

TEST_F(Gles3Device, BrokenShaderLogsOnceAndDrawsMagenta) {
    ShaderPass pass;
    pass.vertexSource = "void main() { gl_Position = vec4(a_Position, 1.0); }";
    pass.fragmentSource = "out vec4 o; void main() { o = undefined_thing; }";
    Shader broken("Test/Broken", {}, {pass});
    Material mat(&broken);
    RenderTexture rt(8, 8, 24);
    RenderDevice& d = Graphics::device();
    Log::Capture log;
    // The second pass uses the same broken shader, so the single error counted below shows that
    // the failure is reported once and not per draw. Clearing each time makes the magenta come
    // from the last draw.
    for (int i = 0; i < 2; ++i) {
        d.SetRenderTarget(&rt);
        d.SetViewport(RectInt(0, 0, 8, 8));
        d.Clear(true, true, Color::black);
        d.SetView(LookFromMinusZ(-1.0f));
        DrawCall call;
        call.mesh = PrimitiveMeshes::Shared(PrimitiveType::Cube);
        call.material = &mat;
        d.Draw(call);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Test/Broken"));
    EXPECT_EQ(rt.ReadCpu().Get(4, 4), Color::magenta);
    d.SetRenderTarget(nullptr);
}

// The large quad spans x 10 to 30 and y 5 to 15, with the colours meeting at x = 20. It is centred
// in the 20 pixel height and would look the same upside down, so it is the small quad at (0, 0)
// that shows which corner the origin is.
TEST_F(Gles3Device, TexturedQuadsLandOnPixelsOfTheActiveTarget) {
    RenderTexture rt(40, 20, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::black);
    GL::PushMatrix();
    GL::LoadPixelMatrix();
    Texture2D tex(2, 1);
    tex.SetPixels({Color::red, Color::green});
    tex.SetFilterMode(FilterMode::Point);
    tex.Apply();
    // Left half of the quad samples red, right half green; tinted by the vertex colour.
    Graphics::DrawTexture(Rect(10, 5, 20, 10), &tex, nullptr, Color(1, 1, 1, 1));
    // White times the vertex colour gives plain blue, which checks the tint on its own.
    Graphics::DrawTexture(Rect(0, 0, 4, 4), Texture2D::whiteTexture(), nullptr, Color(0, 0, 1, 1));
    GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
    const PixelBuffer& p = rt.ReadCpu();
    EXPECT_EQ(p.Get(12, 8), Color::red);
    EXPECT_EQ(p.Get(27, 8), Color::green);
    EXPECT_EQ(p.Get(9, 8), Color::black);
    EXPECT_EQ(p.Get(12, 16), Color::black);
    EXPECT_EQ(p.Get(1, 1), Color::blue);
}

// A 16 texel texture drawn 4 pixels wide puts the first pixel's centre at texel 2.0, between
// columns 1 and 2, which are both black. In the 4 x 4 level each texel averages one white column
// and three black ones, giving 0.25. The tolerance of 2/255 leaves room for 8 bit rounding.
TEST_F(Gles3Device, MinifiedTexturesSampleTheirMipChain) {
    RenderTexture rt(8, 8, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::black);
    GL::PushMatrix();
    GL::LoadPixelMatrix();
    // Every fourth column lit: where the pixels of a draw at a quarter of the size sample the full
    // texture, none is lit; the level a quarter the size is an even quarter grey.
    Texture2D tex(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex.SetPixel(x, y, x % 4 == 0 ? Color::white : Color::black);
    tex.Apply();
    Graphics::DrawTexture(Rect(0, 0, 4, 4), &tex, nullptr, Color(1, 1, 1, 1));
    GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
    const PixelBuffer& p = rt.ReadCpu();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_NEAR(p.Get(x, y).r, 0.25f, 2.0f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.Get(x, y).g, 0.25f, 2.0f / 255.0f) << x << "," << y;
        }
    EXPECT_EQ(p.Get(6, 6), Color::black);
}

TEST_F(Gles3Device, GrassGrowsWhereItsMaskIsRedAndTheGroundShowsElsewhere) {
    Texture2D mask(2, 1);
    mask.SetPixels({Color::red, Color::black});  // grass on the left half only
    mask.SetFilterMode(FilterMode::Point);
    mask.Apply();
    Material grass(Shader::Find("Grass"));
    grass.SetTexture("_NoGrassTex", &mask);
    grass.SetColor("_Color", Color(0.0f, 1.0f, 0.0f));
    grass.SetColor("_GroundColor", Color(1.0f, 0.0f, 0.0f));
    RenderTexture rt(32, 32, 24);
    RenderDevice& d = Graphics::device();
    d.SetRenderTarget(&rt);
    d.SetViewport(RectInt(0, 0, 32, 32));
    d.Clear(true, true, Color::black);
    ViewState v = LookFromMinusZ(-1.2f);
    v.ambient = Color::white;  // full light everywhere: colours come through unshaded
    d.SetView(v);
    DrawCall call;
    call.mesh = PrimitiveMeshes::Shared(PrimitiveType::Quad);
    call.material = &grass;
    d.Draw(call);
    d.SetRenderTarget(nullptr);
    // Columns 8 and 24 lie on either side of the centre at 16, so each sample falls in its own
    // half of the mask.
    const Color left = rt.ReadCpu().Get(8, 16), right = rt.ReadCpu().Get(24, 16);
    EXPECT_GT(left.g, 0.3f);  // green, darker where the blades shade each other
    EXPECT_LT(left.r, 0.1f);
    EXPECT_GT(right.r, 0.5f);
    EXPECT_LT(right.g, 0.1f);
}

TEST_F(Gles3Device, EveryBuiltInShaderCompiles) {
    Log::Capture log;
    Shader::WarmupAllShaders();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Entries of any level fail the test here, warnings included, and their text goes into the
    // report.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.text;
}

}  // namespace
}  // namespace engine
