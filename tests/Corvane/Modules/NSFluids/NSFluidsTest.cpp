// The fluid step's sequence on the recording device with C++ kernels, and the real kernels on the
// gles3 device with pixel read-back (offscreen; skipped without GL or compute).
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/NSFluids/NSFluids.h"
#include "Corvane/Modules/NSFluids/NSFluidsControls.h"
#include "Corvane/Modules/NSFluids/NSFluidsShaders.h"
#include "Corvane/Modules/NSFluids/NSFluidsTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane {
namespace {

using engine::Vector2;

// Drives the fluid component on two devices: on the null device C++ kernels record the exact order
// of a step, and on an offscreen GLES device the velocity and dye textures are read back and
// measured. MakeFluids wires up a component and, unless told otherwise, initialises it at once. A
// step takes a world frame, which sets the delta time, and then ManualUpdate; an injection must be
// asked for before the step that uses it. The device is set before a fluid is made and shut down
// after the world is gone. The GPU tests share one device but have a world each.
NSFluids* MakeFluids(engine::ComputeShader* kernels, int resolution, bool start = true) {
    RegisterNSFluidsTypes();
    engine::GameObject* go = engine::GameObject::Create("Fluid");
    // Inactive until the resolution and both shaders are set, so nothing that runs on activation
    // meets a half-filled component.
    go->SetActive(false);
    auto* fluids = go->AddComponent<NSFluids>();
    fluids->SetResolution(resolution);
    fluids->m_ComputeShader = engine::Handle<engine::ComputeShader>(kernels);
    fluids->m_Shader = engine::Handle<engine::Shader>(engine::Shader::Find("Corvane/NSFluidsDye"));
    go->SetActive(true);
    // With start false the component is left to the world's own frames, the way a scene would
    // start it.
    if (start) fluids->Init();
    return fluids;
}

// C++ kernels that write down what each dispatch was bound to; advection leaves a mark that the
// diffusion's right-hand side must show, which only the copy of V2 into V1 puts there.
std::unique_ptr<engine::ComputeShader> RecordingKernels(std::vector<std::string>& log) {
    auto cs = std::make_unique<engine::ComputeShader>("Recording");
    auto name = [](const engine::ComputeArgs& a, const char* slot) {
        engine::Texture* t = a.BoundTexture(slot);
        // Cuts the common prefix, so a texture named "NSFluids V1" is logged as "V1"; a slot with
        // nothing bound is logged as "-".
        return std::string(slot) + "=" + (t ? t->name().substr(std::string("NSFluids ").size()) : "-");
    };
    auto add = [&](const char* kernel, std::vector<const char*> slots, std::vector<const char*> values, bool mark) {
        // The lists are captured by copy because the kernel runs long after add has returned. The
        // log is captured by reference and must outlive the compute shader.
        cs->AddKernel(kernel, [&log, kernel, slots, values, mark, name](const engine::ComputeArgs& a) {
            std::string line = kernel;
            for (const char* s : slots) line += " " + name(a, s);
            // std::to_string prints six decimals, which is why the expected lines below end in
            // 200.000000 and 4.000000.
            for (const char* v : values) line += " " + std::string(v) + "=" + std::to_string(a.Float(v));
            if (mark) a.Image("W_out").Store(0, 0, engine::Color(7, 0, 0, 0));
            // The kernel's name is tested first because only Jacobi2 has a B2_in slot to read.
            if (std::string(kernel) == "Jacobi2" && a.Image("B2_in").Load(0, 0).r == 7.0f) line += " copied";
            log.push_back(line);
        });
    };
    add("Advect", {"U_in", "W_out"}, {}, true);
    add("Force", {"W_in", "W_out"}, {"ForceExponent"}, false);
    add("PSetup", {"W_in", "DivW_out", "P_out"}, {}, false);
    add("PFinish", {"W_in", "P_in", "U_out"}, {}, false);
    add("Jacobi1", {"X1_in", "X1_out", "B1_in"}, {"Beta"}, false);
    add("Jacobi2", {"X2_in", "X2_out", "B2_in"}, {}, false);
    return cs;
}

TEST(NSFluidsStep, BindsDispatchesCopiesAndBlitsInOrder) {
    engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(8, 8)));
    auto& device = static_cast<engine::NullDevice&>(engine::Graphics::device());
    {
        // This scope ends before Graphics::Shutdown, so the world and its fluid are destroyed
        // while the device still exists.
        engine::World world;
        std::vector<std::string> log;
        auto kernels = RecordingKernels(log);
        NSFluids* fluids = MakeFluids(kernels.get(), 500);
        // The simulation grid is rounded up to whole thread groups of 8: 500 needs 63 groups, and
        // 63 * 8 = 504. The dye texture keeps the 500 asked for.
        EXPECT_EQ(fluids->ResolutionX(), 504);
        EXPECT_EQ(fluids->ThreadCountX(), 63);
        EXPECT_EQ(fluids->buffers().V1->width(), 504);
        EXPECT_EQ(fluids->buffers().P2->height(), 504);
        EXPECT_EQ(fluids->ColorRT()->width(), 500);
        fluids->SetResolution(3);
        // Eight is the smallest resolution accepted, one thread group.
        EXPECT_EQ(fluids->m_Resolution, 8);
        fluids->SetResolution(16);
        engine::Material shown(engine::Shader::Find("Unlit/Texture"));
        fluids->gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&shown);
        // Rebuilds at the new resolution and hands the dye texture to the renderer's material,
        // which was added only after Init.
        fluids->Reset();
        EXPECT_EQ(shown.mainTexture(), fluids->ColorRT());
        ASSERT_TRUE(fluids->initialized());

        fluids->m_JacobiIterations = 3;
        fluids->InjectDyeAt(Vector2(0.25f, -0.1f));
        // Sets the delta time of 0.02 that ManualUpdate steps with. The records are cleared
        // afterwards, so just the step itself is compared.
        world.RunFrames(1, 0.02f);
        device.ClearRecords();
        log.clear();
        // Kept because the step swaps the two dye textures: this one is the blit's source, and the
        // blit's target is what ColorRT() returns afterwards.
        engine::RenderTexture* before = fluids->ColorRT();
        fluids->ManualUpdate();

        std::vector<std::string> expected{"Advect U_in=V1 W_out=V2"};
        // Each pair goes from V2 to V3 and back, so the result ends in V2, where Force reads it.
        // V1 holds the copied right-hand side throughout.
        for (int i = 0; i < NSFluids::kDiffusionPairs; ++i) {
            expected.push_back("Jacobi2 X2_in=V2 X2_out=V3 B2_in=V1 copied");
            expected.push_back("Jacobi2 X2_in=V3 X2_out=V2 B2_in=V1 copied");
        }
        expected.push_back("Force W_in=V2 W_out=V3 ForceExponent=200.000000");
        // The forced field stays in V3 for PFinish, so V2 is free to take the divergence.
        expected.push_back("PSetup W_in=V3 DivW_out=V2 P_out=P1");
        // Three iterations make six dispatches. An even number of passes leaves the pressure in
        // P1, the texture PFinish binds.
        for (int i = 0; i < 3; ++i) {
            expected.push_back("Jacobi1 X1_in=P1 X1_out=P2 B1_in=V2 Beta=4.000000");
            expected.push_back("Jacobi1 X1_in=P2 X1_out=P1 B1_in=V2 Beta=4.000000");
        }
        // The result lands in V1, where the next step's advection reads its velocity.
        expected.push_back("PFinish W_in=V3 P_in=P1 U_out=V1");
        EXPECT_EQ(log, expected);
        // One advection, two passes per diffusion pair, force, pressure setup, six pressure passes
        // and the finish: 10 plus twice kDiffusionPairs.
        EXPECT_EQ(fluids->computeSheet()->dispatchCount(), expected.size());

        ASSERT_EQ(device.draws().size(), 1u);
        const auto& blit = device.draws()[0];
        EXPECT_TRUE(blit.isBlit);
        EXPECT_EQ(blit.pass, 0);
        EXPECT_EQ(blit.sourceName, before->name());
        EXPECT_NE(fluids->ColorRT(), before);  // swapped
        EXPECT_EQ(blit.target, fluids->ColorRT()->name());
        EXPECT_EQ(shown.mainTexture(), fluids->ColorRT()) << "the renderer shows the newest dye";

        // Injecting: the force ramps by 0.1^dt towards m_Force, the splat sits on the input.
        // Without input the splat goes far away, the force is zero and the input stays.
        EXPECT_FALSE(fluids->addFluid());
        EXPECT_EQ(fluids->previousInput(), Vector2(0.25f, -0.1f));
        // With a delta of 0.02 the factor 0.1^0.02 is about 0.955, so the force comes to about
        // 286.5 of 300.
        EXPECT_NEAR(fluids->currentForce(), 300.0f * std::pow(0.1f, 0.02f), 1e-3f);
        EXPECT_EQ(fluids->shaderSheet()->GetVector("_ForceOrigin"), engine::Vector4(0.25f, -0.1f, 0, 0));
        EXPECT_EQ(fluids->shaderSheet()->GetTexture("_VelocityField"), fluids->buffers().V1.get());
        fluids->ManualUpdate();
        EXPECT_EQ(fluids->currentForce(), 0.0f);
        // Floats near 1e7 are 1 apart, so both sums round to 1e7 itself and the input's small
        // offset disappears in the comparison.
        EXPECT_EQ(fluids->shaderSheet()->GetVector("_ForceOrigin"), engine::Vector4(1e7f + 0.25f, 1e7f - 0.1f, 0, 0));
    }
    engine::Graphics::Shutdown();
}

TEST(NSFluidsStep, ADeviceWithoutComputeGetsOneErrorAndNoDispatch) {
    engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(8, 8)));
    {
        engine::World world;
        auto kernels = MakeNSFluidsKernels();
        engine::Log::Capture log;
        NSFluids* fluids = MakeFluids(kernels.get(), 16, false);
        // The first frame raises the error and the component disables itself; the second shows
        // that the error isn't repeated.
        world.RunFrames(2, 0.02f);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.Entries()[0].text, "[NSFluids] compute shaders need OpenGL ES 3.1; this device: null (no GPU)");
        EXPECT_FALSE(fluids->enabled());
        EXPECT_FALSE(fluids->initialized());
        // Injecting and stepping by hand after the failed start must do nothing, which the
        // dispatch count of zero confirms.
        fluids->InjectDyeAt(Vector2());
        fluids->ManualUpdate();
        EXPECT_EQ(kernels->dispatchCount(), 0u);
    }
    engine::Graphics::Shutdown();
}

class NSFluidsGpu : public ::testing::Test {
protected:
    // Runs once for the suite. A failure is kept as text, since the skipping is done per test in
    // SetUp. There are two ways to fail: no device at all, or a device without compute, which
    // stays set until the suite ends.
    static void SetUpTestSuite() {
        std::string error;
        auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(64, 64), error);
        if (!device) {
            s_error = error;
            return;
        }
        engine::Graphics::SetDevice(std::move(device));
        s_ready = engine::Graphics::device().supportsComputeShaders();
        if (!s_ready) s_error = "no compute: " + engine::Graphics::device().graphicsDeviceVersion();
    }
    static void TearDownTestSuite() {
        // Checked because the device may not have been created, in which case there is nothing to
        // shut down.
        if (engine::Graphics::hasDevice()) engine::Graphics::Shutdown();
        s_ready = false;
    }
    void SetUp() override {
        if (!s_ready) GTEST_SKIP() << s_error;
        RegisterNSFluidsTypes();
    }
    NSFluids* Make(int resolution) {
        NSFluids* f = MakeFluids(engine::ComputeShader::Find("NSFluids"), resolution);
        f->m_Exponent = 40.0f;
        return f;
    }
    // Steps with the given delta, injecting at `at` when asked.
    void Steps(NSFluids* f, int n, float dt, const Vector2* at) {
        for (int i = 0; i < n; ++i) {
            world.RunFrames(1, dt);
            // Repeated in each round because a step uses up the injection: addFluid() is false
            // again after it.
            if (at) f->InjectDyeAt(*at);
            f->ManualUpdate();
        }
    }
    // Asks for ColorRT() on each call, since the dye textures swap with each step and a pointer
    // kept from before would show older dye.
    static float Red(NSFluids* f, int x, int y) { return f->ColorRT()->ReadCpu().Get(x, y).r; }
    // Sum of squared central-difference divergence over the inner cells.
    static double Divergence(engine::RenderTexture* v) {
        const auto& p = v->ReadCpu();
        double sum = 0.0;
        // The border is left out because the difference needs a neighbour on both sides.
        for (int y = 1; y < p.height() - 1; ++y)
            for (int x = 1; x < p.width() - 1; ++x) {
                // Red is the x velocity and green the y velocity. The usual factor of one half is
                // left out, as only the ratio of two sums matters. Red of 3 on the right and 1 on
                // the left, with equal greens, gives d = 2 and adds 4.
                const double d = p.Get(x + 1, y).r - p.Get(x - 1, y).r + p.Get(x, y + 1).g - p.Get(x, y - 1).g;
                sum += d * d;
            }
        return sum;
    }
    // One bad cell is enough to fail. isfinite refuses NaN as well as both infinities, and all
    // four channels are looked at.
    static bool AllFinite(engine::RenderTexture* t) {
        const auto& p = t->ReadCpu();
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const engine::Color c = p.Get(x, y);
                if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
                    return false;
            }
        return true;
    }
    static inline bool s_ready = false;
    static inline std::string s_error;
    engine::World world;
};

TEST_F(NSFluidsGpu, DyeAppearsWhereInjectedAndDriftsAlongTheForce) {
    NSFluids* f = Make(64);
    const Vector2 centre(0, 0);
    Steps(f, 1, 1.0f / 60.0f, &centre);
    // Input (0, 0) is the middle of the fluid, cell 32 of 64. Cell (5, 5) lies far enough out for
    // the splat to leave exactly zero.
    EXPECT_GT(Red(f, 32, 32), 0.5f);
    EXPECT_EQ(Red(f, 5, 5), 0.0f);
    // The force pushes along +x (the direction starts at (1, 0)): the dye spreads that way.
    Steps(f, 20, 1.0f / 60.0f, &centre);
    Steps(f, 20, 1.0f / 60.0f, nullptr);
    double mass = 0, moment = 0;
    const auto& p = f->ColorRT()->ReadCpu();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            mass += p.Get(x, y).r;
            // Weighs each cell's dye by its distance from the middle, taken at the cell's centre:
            // x = 40 counts as 8.5 cells to the right.
            moment += p.Get(x, y).r * (x + 0.5 - 32.0);
        }
    // An assertion and not an expectation, since the next line divides by mass.
    ASSERT_GT(mass, 1.0);
    // The dye's mean position must lie more than one cell to the right of where it was injected.
    EXPECT_GT(moment / mass, 1.0);
}

TEST_F(NSFluidsGpu, ProjectionLeavesLittleDivergence) {
    NSFluids* f = Make(64);
    const Vector2 at(0.1f, 0.0f);
    Steps(f, 5, 1.0f / 60.0f, &at);
    // V3 keeps the forced field before projection, V1 the projected one.
    const double before = Divergence(f->buffers().V3.get()), after = Divergence(f->buffers().V1.get());
    // Makes sure that there was divergence to remove, so the ratio below means something.
    EXPECT_GT(before, 0.0);
    EXPECT_LT(after, 0.5 * before);
}

TEST_F(NSFluidsGpu, ObstacleCellsHoldNoDyeOrVelocity) {
    engine::Texture2D mask(16, 16);
    // Black marks the wall. Columns 0 to 7 of the 16-wide mask cover cells 0 to 15 of the 32-wide
    // grid, hence the split at x < 16 below.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) mask.SetPixel(x, y, x < 8 ? engine::Color::black : engine::Color::white);
    // Point sampling keeps the wall's edge sharp; blending would give half-solid values between
    // columns 7 and 8.
    mask.SetFilterMode(engine::FilterMode::Point);
    mask.Apply();
    // Built by hand and not with MakeFluids, which would call Init before the obstacle texture
    // could be set.
    engine::GameObject* go = engine::GameObject::Create("Fluid");
    go->SetActive(false);
    auto* f = go->AddComponent<NSFluids>();
    f->SetResolution(32);
    f->m_ComputeShader = engine::Handle<engine::ComputeShader>(engine::ComputeShader::Find("NSFluids"));
    f->m_Shader = engine::Handle<engine::Shader>(engine::Shader::Find("Corvane/NSFluidsDye"));
    f->m_ObstacleTexture = engine::Handle<engine::Texture2D>(&mask);
    f->m_Exponent = 20.0f;
    go->SetActive(true);
    f->Init();
    const Vector2 edge(0.0f, 0.0f);  // on the wall's face: the splat reaches both sides
    Steps(f, 10, 1.0f / 60.0f, &edge);
    const auto& v = f->buffers().V1->ReadCpu();
    const auto& dye = f->ColorRT()->ReadCpu();
    float solidVelocity = 0, solidDye = 0, freeVelocity = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Absolute values, so that opposite velocities can't cancel out to zero in the sums.
            const float speed = std::fabs(v.Get(x, y).r) + std::fabs(v.Get(x, y).g);
            if (x < 16) {
                solidVelocity += speed;
                solidDye += dye.Get(x, y).r;
            } else {
                freeVelocity += speed;
            }
        }
    EXPECT_EQ(solidVelocity, 0.0f);
    EXPECT_EQ(solidDye, 0.0f);
    EXPECT_GT(freeVelocity, 0.0f);
    // A free cell just beside the wall, close to the splat's centre: the zeros on the other side
    // come from the wall and not from a missing injection.
    EXPECT_GT(dye.Get(17, 16).r, 0.5f);
}

TEST_F(NSFluidsGpu, NoStepWithoutTimeAndNoNaNFromLongFramesOrZeroViscosity) {
    NSFluids* f = Make(32);
    const Vector2 at(0, 0);
    Steps(f, 3, 1.0f / 60.0f, &at);
    const std::uint64_t dispatches = f->computeSheet()->dispatchCount();
    f->InjectDyeAt(Vector2(0.2f, 0.2f));
    // A frame with zero delta time: ManualUpdate must return before it dispatches and keep the
    // pending injection.
    world.RunFrames(1, 0.0f);
    f->ManualUpdate();
    EXPECT_EQ(f->computeSheet()->dispatchCount(), dispatches);
    EXPECT_TRUE(f->addFluid()) << "the injection waits for a step with time";
    // Frames of a third of a second, twenty times the usual step, followed below by steps with
    // zero viscosity.
    Steps(f, 3, 1.0f / 3.0f, &at);
    f->m_Viscosity = 0.0f;
    Steps(f, 3, 1.0f / 60.0f, &at);
    Steps(f, 3, 1.0f / 60.0f, nullptr);
    // Checked once at the end, because the velocity and the dye feed the next step and a NaN would
    // be carried along with them.
    for (engine::RenderTexture* t : {f->buffers().V1.get(), f->buffers().P1.get(), f->ColorRT()})
        EXPECT_TRUE(AllFinite(t)) << t->name();
}

TEST_F(NSFluidsGpu, WithoutInputNothingIsInjectedWhileTheDirectionTurns) {
    NSFluids* f = Make(32);
    Steps(f, 60, 1.0f / 60.0f, nullptr);
    // The direction starts at (1, 0) and turns 45 degrees a second. Sixty frames of 1/60 make one
    // second, so both components come to about 0.707.
    EXPECT_NEAR(f->direction().x, std::cos(engine::Mathf::Deg2Rad * 45.0f), 1e-3f);
    EXPECT_NEAR(f->direction().y, std::sin(engine::Mathf::Deg2Rad * 45.0f), 1e-3f);
    const auto& dye = f->ColorRT()->ReadCpu();
    float red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) red += dye.Get(x, y).r;
    // Exactly zero: a splat moved far away must not leave even a trace of dye.
    EXPECT_EQ(red, 0.0f);
}

// A press over the middle of the hit collider injects at (0, 0), its XZ plane seen from above.
TEST_F(NSFluidsGpu, APressOverTheColliderCentreInjectsAtTheOrigin) {
    engine::Screen::SetSize(64, 64);
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetPosition(engine::Vector3(3, 10, -2));
    // Turned to look straight down. The camera stands right above the quad at x = 3, z = -2, so
    // the ray through the middle of the screen meets the collider at its centre. Being away from
    // the world's origin, the hit only becomes (0, 0) when taken relative to the collider.
    cam->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = cam->AddComponent<engine::Camera>();
    engine::GameObject* quad = engine::GameObject::Create("Quad");
    quad->transform()->SetPosition(engine::Vector3(3, 0, -2));
    quad->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 0.1f, 4));
    NSFluids* f = Make(32);
    auto* controls = cam->AddComponent<NSFluidsControls>();
    controls->m_NsFluids = engine::Handle<NSFluids>(f);
    controls->m_Camera = engine::Handle<engine::Camera>(camera);
    // Lets the new objects go through a frame before the press arrives.
    world.RunFrames(1, 1.0f / 60.0f);
    engine::Input::Queue(engine::InputEvent::Mouse(engine::InputEvent::Type::MouseDown, 0, Vector2(32, 32)));
    // The queued press counts only once it has been polled, so this must come before the frame in
    // which the controls read it.
    engine::Input::Poll(0.0);
    world.RunFrames(1, 1.0f / 60.0f);  // the controls step once
    EXPECT_NEAR(f->previousInput().x, 0.0f, 1e-3f);
    EXPECT_NEAR(f->previousInput().y, 0.0f, 1e-3f);
    EXPECT_GT(Red(f, 16, 16), 0.3f);
    EXPECT_EQ(Red(f, 2, 2), 0.0f);
    // The input state is shared by the whole process; without the reset the button would stay
    // pressed for later tests.
    engine::Input::Reset();
}

}  // namespace
}  // namespace Corvane
