// Compute kernels, random-write targets, device copies, shader support and mesh re-uploads on
// the gles3 device (offscreen; skipped without GL), and what a device without compute does.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// The suite shares one device, which Graphics owns once it is installed. s_ready records whether
// that happened, and s_error keeps the reason when it did not, so that each test can report it as
// it skips.
class Gles3Compute : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto device = CreateOffscreenGles3Device(Vector2Int(32, 32), error);
        if (!device) {
            s_error = error;
            return;
        }
        // The flag goes up only after Graphics has the device, so TearDownTestSuite shuts down
        // only what this suite set up.
        Graphics::SetDevice(std::move(device));
        s_ready = true;
    }
    static void TearDownTestSuite() {
        if (s_ready) Graphics::Shutdown();
        s_ready = false;
    }
    void SetUp() override {
        if (!s_ready) GTEST_SKIP() << "no offscreen OpenGL ES context: " << s_error;
        // This question has to come second: without s_ready the suite has installed no device to
        // ask. GTEST_SKIP returns from SetUp, so the line is not reached in that case.
        if (!Graphics::device().supportsComputeShaders())
            GTEST_SKIP() << "no compute here: " << Graphics::device().graphicsDeviceVersion();
    }
    static inline bool s_ready = false;
    static inline std::string s_error;
};

// Random write is switched on before Create, so the texture is made with it. The tests ask for 1
// channel where a kernel declares an r32f image and for 4 where it declares rgba16f.
std::unique_ptr<RenderTexture> LoadStoreTarget(int channels, int size, const char* name) {
    auto rt = std::make_unique<RenderTexture>(size, size, 0, RenderTexture::LoadStoreFormat(channels));
    rt->SetEnableRandomWrite(true);
    rt->SetName(name);
    rt->Create();
    return rt;
}

// Each pixel gets a value that tells its x and y apart: with Scale 0.5, pixel (2, 1) holds 0.5 *
// (2 + 10) = 6. The source gives no work group size; 2 x 2 groups must reach pixel (15, 15), so a
// group has to span at least 8 x 8.
constexpr const char* kWrite = R"GLSL(
layout(binding = 0, r32f) writeonly uniform highp image2D Scalar_out;
layout(binding = 1, rgba16f) writeonly uniform highp image2D Vector_out;
uniform float Scale;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    float v = Scale * float(p.x + 10 * p.y);
    imageStore(Scalar_out, p, vec4(v, 0.0, 0.0, 0.0));
    imageStore(Vector_out, p, vec4(v, -v, 2.5, 1.0));
}
)GLSL";

// Reads the previous dispatch's output through a sampler and an image at once.
constexpr const char* kSum = R"GLSL(
layout(binding = 0, r32f) readonly uniform highp image2D Scalar_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D Sum_out;
uniform sampler2D Vector_in;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    vec4 a = texelFetch(Vector_in, p, 0);
    float s = imageLoad(Scalar_in, p).r;
    imageStore(Sum_out, p, vec4(a.x + s, a.y, a.z, 1.0));
}
)GLSL";

// The first kernel fills two targets and the second reads both, one as an image and one through a
// sampler, so the sums come out right only if the first dispatch's writes are visible to the
// second.
TEST_F(Gles3Compute, KernelsStoreLoadAndSeeTheLastDispatch) {
    EXPECT_NE(Graphics::device().graphicsDeviceVersion().find("OpenGL ES 3."), std::string::npos);
    auto scalar = LoadStoreTarget(1, 16, "scalar");
    auto vector = LoadStoreTarget(4, 16, "vector");
    auto sum = LoadStoreTarget(4, 16, "sum");
    ComputeShader cs("Test/Compute");
    const int write = cs.AddGlslKernel("Write", kWrite);
    const int add = cs.AddGlslKernel("Sum", kSum);
    ASSERT_TRUE(cs.isSupported());
    cs.SetFloat("Scale", 0.5f);
    cs.SetTexture(write, "Scalar_out", scalar.get());
    cs.SetTexture(write, "Vector_out", vector.get());
    // Textures are set per kernel index, so the same target can be an output of one kernel and an
    // input of the other.
    cs.SetTexture(add, "Scalar_in", scalar.get());
    cs.SetTexture(add, "Vector_in", vector.get());
    cs.SetTexture(add, "Sum_out", sum.get());
    Log::Capture log;
    cs.Dispatch(write, 2, 2, 1);
    cs.Dispatch(add, 2, 2, 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(cs.dispatchCount(), 2u);

    // Pixel (3, 7) gives 3 + 70 = 73, scaled by 0.5 to 36.5.
    EXPECT_FLOAT_EQ(scalar->ReadCpu().Get(3, 7).r, 0.5f * 73.0f);
    EXPECT_EQ(vector->ReadCpu().Get(2, 1), Color(6.0f, -6.0f, 2.5f, 1.0f));
    // Red is the sampled 6 plus the loaded 6; green and blue pass through from the vector target.
    EXPECT_EQ(sum->ReadCpu().Get(2, 1), Color(12.0f, -6.0f, 2.5f, 1.0f));
    // The far corner shows that the groups cover the whole target: 15 + 150 = 165, halved to 82.5
    // and doubled by the sum. A half float holds these values exactly, so they can be compared for
    // equality.
    EXPECT_EQ(sum->ReadCpu().Get(15, 15), Color(0.5f * 165.0f * 2.0f, -0.5f * 165.0f, 2.5f, 1.0f));

    // CPU writes reach the device before the next dispatch reads them.
    scalar->WriteCpu().Set(2, 1, Color(100.0f, 0, 0, 1));
    // Only the sum runs again, because the first kernel would overwrite the 100 just written. The
    // vector target still holds 6 there, hence 106.
    cs.Dispatch(add, 2, 2, 1);
    EXPECT_FLOAT_EQ(sum->ReadCpu().Get(2, 1).r, 106.0f);

    // Device copies between targets keep float values.
    auto copy = LoadStoreTarget(4, 16, "copy");
    ASSERT_TRUE(Graphics::CopyTexture(sum.get(), copy.get()));
    EXPECT_EQ(copy->ReadCpu().Get(2, 1), sum->ReadCpu().Get(2, 1));
}

// Each of the two dispatches fails in its own way and is expected to log one entry, in dispatch
// order. Vector_out is left unset as well, yet the second entry is about Scalar_out.
TEST_F(Gles3Compute, BrokenKernelsAndImagesThatCannotBeStoredAreErrors) {
    ComputeShader cs("Test/Broken");
    const int broken = cs.AddGlslKernel("Broken", "void main() { undefined_call(); }");
    const int write = cs.AddGlslKernel("Write", kWrite);
    RenderTexture plain(16, 16, 0, RenderTextureFormat::RFloat);  // not random-write
    cs.SetTexture(write, "Scalar_out", &plain);
    Log::Capture log;
    cs.Dispatch(broken, 1, 1, 1);
    cs.Dispatch(write, 1, 1, 1);
    // This is an ASSERT because the next lines index entries 0 and 1.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].text.find("'Test/Broken/Broken' does not compile"), std::string::npos);
    EXPECT_NE(log.Entries()[1].text.find("'Scalar_out' needs a random-write render texture"), std::string::npos);
}

TEST_F(Gles3Compute, ShaderSupportAsksTheDeviceAndKeepsTheLog) {
    EXPECT_TRUE(Shader::Find("Hidden/Blit")->isSupported());
    ShaderPass pass;
    pass.vertexSource = "void main() { gl_Position = vec4(a_Position, 1.0); }";
    pass.fragmentSource = "out vec4 o; void main() { o = not_declared; }";
    Shader broken("Test/Unsupported", {}, {pass});
    Log::Capture log;
    EXPECT_FALSE(broken.isSupported());
    EXPECT_NE(broken.supportLog().find("not_declared"), std::string::npos) << broken.supportLog();
}

// The quad first covers the lower left quarter of the target and then the upper right one. Pixel 4
// of 16 has its centre at -0.44 and pixel 12 at 0.56, so each sample lies well inside one quarter.
TEST_F(Gles3Compute, AMeshWhoseVerticesChangedIsUploadedAgain) {
    Mesh quad("Moving quad");
    quad.SetVertices({{-1, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, -1, 0}});
    quad.SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    Material mat(Shader::Find("Unlit/Color"));
    mat.SetColor(Color::red);
    RenderTexture rt(16, 16, 0);
    RenderDevice& d = Graphics::device();
    auto draw = [&] {
        d.SetRenderTarget(&rt);
        d.SetViewport(RectInt(0, 0, 16, 16));
        d.Clear(true, true, Color::black);
        d.SetView(ViewState());
        DrawCall call;
        call.mesh = &quad;
        call.material = &mat;
        d.Draw(call);
        // The target is a local of the test, so the device is not left pointing at it.
        d.SetRenderTarget(nullptr);
    };
    draw();
    EXPECT_EQ(rt.ReadCpu().Get(4, 4), Color::red);
    EXPECT_EQ(rt.ReadCpu().Get(12, 12), Color::black);
    // The corners keep their count and winding, so the triangles set earlier still fit and the
    // quad still faces the same way; only the vertex data tells the device that something changed.
    quad.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    draw();
    EXPECT_EQ(rt.ReadCpu().Get(4, 4), Color::black);
    EXPECT_EQ(rt.ReadCpu().Get(12, 12), Color::red);
}

// The stand-in device has no compute: a GLSL-only kernel says so once, naming the device, and
// runs nothing; a kernel with a C++ body still runs there.
TEST(NullDeviceCompute, GlslKernelsNeedADeviceWithCompute) {
    // The test installs and shuts down its own device. It is clear of Gles3Compute because gtest
    // tears one suite down before it starts the next.
    Graphics::SetDevice(CreateNullDevice(Vector2Int(8, 8)));
    ComputeShader cs("Test/Gpu");
    const int gpu = cs.AddGlslKernel("Write", kWrite);
    std::string reason;
    EXPECT_FALSE(cs.isSupported(&reason));
    EXPECT_NE(reason.find("needs compute shaders (OpenGL ES 3.1); this device: null (no GPU)"), std::string::npos)
        << reason;
    Log::Capture log;
    // The second call is there to show that the message is not repeated, and that refused
    // dispatches do not raise dispatchCount.
    cs.Dispatch(gpu, 1, 1, 1);
    cs.Dispatch(gpu, 1, 1, 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(cs.dispatchCount(), 0u);

    int runs = 0;
    const int cpu = cs.AddKernel("Cpu", [&](const ComputeArgs&) { ++runs; });
    // This kernel has both a C++ body and GLSL source; the counter shows that the body is what
    // runs here.
    cs.SetKernelSource(cpu, kWrite);
    cs.Dispatch(cpu, 1, 1, 1);
    EXPECT_EQ(runs, 1);
    Graphics::Shutdown();
}

}  // namespace
}  // namespace engine
