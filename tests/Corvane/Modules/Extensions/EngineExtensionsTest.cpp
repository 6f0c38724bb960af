/*
 * Checks the camera, texture, shader, material, animator and curve helpers against a live engine
 * world, with expected values worked out by hand. The brush drawing is tested twice: once through
 * a device that records the projection and vertices of the draw, so the geometry can be computed,
 * and once by reading back pixels. The graphics device and the active render target are global
 * state, so a test that sets one puts null back before its own locals are destroyed.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/Extensions/AnimationExtensions.h"
#include "Corvane/Modules/Extensions/CameraExtensions.h"
#include "Corvane/Modules/Extensions/Materials.h"
#include "Corvane/Modules/Extensions/Shaders.h"
#include "Corvane/Modules/Extensions/TextureExtensions.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace Corvane;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ParamType = engine::AnimatorControllerParameterType;

namespace {

// The test framework builds a new fixture for each test, so each starts with a fresh world. The
// world member is constructed before SetUp registers the render types.
struct EngineExtensionsTest : ::testing::Test {
    void SetUp() override { engine::RegisterRenderTypes(); }
    engine::World world;
};

// A null device that keeps the projection and colour of every immediate draw.
class ProjectionRecorder : public engine::NullDevice {
public:
    // Holds copies, so the values can still be checked after the draw call and the device are
    // gone.
    struct Seen {
        engine::Matrix4x4 projection;
        engine::Color color;
        std::vector<Vector3> vertices;
    };
    // Not owned. The vector belongs to the test and must outlive the device; while this is null,
    // draws are not recorded.
    std::vector<Seen>* seen = nullptr;
    void Draw(const engine::DrawCall& call) override {
        engine::NullDevice::Draw(call);
        // Just the first vertex's colour is kept. The at(0) throws when a mesh has no colours, so
        // this device suits draws with coloured vertices.
        if (seen) seen->push_back({view().projection, call.mesh->colors().at(0), call.mesh->vertices()});
    }
};

// Counts state entries, so a test can tell whether playing a state really entered it.
struct Counter : engine::StateMachineBehaviourOf<Counter> {
    int entered = 0;
    void OnStateEnter(engine::Animator&, int) override { ++entered; }
};
struct Other : engine::StateMachineBehaviourOf<Other> {};

}  // namespace

TEST_F(EngineExtensionsTest, CameraCullingFieldOfViewAndPlanePoints) {
    engine::LayerMask::SetLayerName(9, "Grass");
    engine::Camera* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Starts from an empty mask so that each expected value below consists of just the bits the
    // helpers set.
    cam->SetCullingMask(0);
    CameraExtensions::AddCulling(cam, "Grass");
    EXPECT_EQ(cam->cullingMask(), 1 << 9);
    CameraExtensions::AddCulling(cam, "No such layer");
    // An unknown name is not ignored: bit 31 is set beside bit 9, and it remains after Grass is
    // removed. The casts to unsigned are needed because bit 31 is the sign bit of the int mask.
    EXPECT_EQ(static_cast<std::uint32_t>(cam->cullingMask()), (1u << 9) | (1u << 31));
    CameraExtensions::RemoveCulling(cam, "Grass");
    EXPECT_EQ(static_cast<std::uint32_t>(cam->cullingMask()), 1u << 31);

    cam->SetAspect(0.5f);
    CameraExtensions::SetHorizontalFOV(cam, 90.0f);
    // tan(v/2) = tan(45) / 0.5 = 2
    EXPECT_NEAR(cam->fieldOfView(), 2.0f * std::atan(2.0f) * engine::Mathf::Rad2Deg, 1e-3f);
    // The horizontal size is divided by the aspect to get the vertical one: 3 / 0.5 = 6.
    CameraExtensions::SetHorizontalOrthographicSize(cam, 3.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.0f);

    cam->transform()->SetPosition(Vector3(0, 0, -10));
    const Vector3 centre(cam->pixelWidth() / 2.0f, cam->pixelHeight() / 2.0f, 0);
    // The last argument counts from the camera and is not a world z: the camera stands at z = -10,
    // so 4 units ahead gives -6. The screen centre keeps x at 0.
    Vector3 onPlane = CameraExtensions::GetWorldPositionOnPlane(cam, centre, 4.0f);
    EXPECT_NEAR(onPlane.z, -6.0f, 1e-3f);
    EXPECT_NEAR(onPlane.x, 0.0f, 1e-3f);
    // The screen origin maps to (0.5, 0.5), not to zero, so the result cannot be read as an
    // ordinary 0 to 1 viewport position.
    Vector3 n = CameraExtensions::GetNormalizedScreenPosition(cam, Vector3(0, 0, 0));
    EXPECT_NEAR(n.x, 0.5f, 1e-4f);
    EXPECT_NEAR(n.y, 0.5f, 1e-4f);
}

TEST_F(EngineExtensionsTest, ClearRTClearsAndGivesTheActiveTargetBack) {
    engine::RenderTexture rt(4, 4), other(2, 2);
    rt.Create();
    rt.WriteCpu().Fill(engine::Color::red);
    // A second target is made active so that restoring it can be told apart from merely resetting
    // to null.
    engine::RenderTexture::SetActive(&other);
    TextureExtensions::ClearRT(&rt);
    EXPECT_EQ(engine::RenderTexture::active(), &other);
    EXPECT_EQ(rt.ReadCpu().Get(3, 3), engine::Color::clear);
    // The active target is a raw pointer to a local, so it must be let go before that local is
    // destroyed.
    engine::RenderTexture::SetActive(nullptr);
}

TEST_F(EngineExtensionsTest, DrawBrushAtUVPlacesATurnedTintedSquareFromTheTopLeft) {
    std::vector<ProjectionRecorder::Seen> seen;
    auto device = std::make_unique<ProjectionRecorder>();
    // Set before the device is moved into Graphics, since the local pointer is empty afterwards.
    device->seen = &seen;
    engine::Graphics::SetDevice(std::move(device));

    engine::RenderTexture rt(200, 100);
    rt.Create();
    engine::Texture2D brush(8, 8);
    const engine::Color tint(1, 0, 0, 0.5f);
    // The position is a fraction of the target measured from the top-left: 0.25 * 200 = 50 and 0.2
    // * 100 = 20 pixels. With size 10 the unturned square spans 45 to 55 across and 15 to 25 down.
    TextureExtensions::DrawBrushAtUV(&rt, &brush, Vector2(0.25f, 0.2f), 10.0f, tint, 90.0f);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].color, tint);

    // Pixels to clip space: x from 0..200 to -1..1, y from the top (0) down to 100.
    const auto toPixel = [&](Vector3 v) {
        const engine::Vector4 clip = seen[0].projection * engine::Vector4(v.x, v.y, v.z, 1.0f);
        return Vector2((clip.x / clip.w + 1.0f) * 100.0f, (1.0f - clip.y / clip.w) * 50.0f);
    };
    Vector3 centre;
    // Dividing by 4 relies on the mesh being a quad with four vertices. A turn about the centre
    // leaves this average in place, so it checks position separately from rotation.
    for (const Vector3& v : seen[0].vertices) centre += v / 4.0f;
    const Vector2 c = toPixel(centre);
    EXPECT_NEAR(c.x, 50.0f, 1e-3f);
    EXPECT_NEAR(c.y, 20.0f, 1e-3f);
    // The quad's corner (min, min) turned a quarter about the centre.
    const Vector2 corner = toPixel(Vector3(45, 15, 0));
    const Vector2 d = corner - c;
    EXPECT_NEAR(d.magnitude(), std::sqrt(50.0f), 1e-3f);
    EXPECT_NEAR(std::abs(d.x), 5.0f, 1e-3f);
    EXPECT_NEAR(std::abs(d.y), 5.0f, 1e-3f);
    EXPECT_FALSE(d.x < 0 && d.y < 0);  // no longer the unturned up-left corner
    // Drops the recorder while the vector it points to still exists.
    engine::Graphics::SetDevice(nullptr);
}

TEST_F(EngineExtensionsTest, ColourPropertiesAndTheOriginalOfAPaletteCopy) {
    // The registry takes ownership and returns a plain pointer. The float property sits between
    // two colours, so the name list must both filter by type and keep declaration order.
    engine::Shader* shader = engine::Shader::Register(std::make_unique<engine::Shader>(
        "Test/Palette",
        std::vector<engine::ShaderProperty>{{"_Color", engine::ShaderPropertyType::Color, {}, "", {}, ""},
                                            {"_Gloss", engine::ShaderPropertyType::Float, {}, "", {}, ""},
                                            {"_Rim", engine::ShaderPropertyType::Color, {}, "", {}, ""}},
        std::vector<engine::ShaderPass>{}));
    EXPECT_EQ(Shaders::GetColorPropertiesNames(shader), (std::vector<std::string>{"_Color", "_Rim"}));
    std::vector<std::string> names;
    EXPECT_FALSE(Shaders::TryGetColorPropertiesNames(engine::Shader::Find("Hidden/Blit"), names));

    // Two materials share the name on purpose, to pin down which one wins. Constructing a material
    // is enough for the search to find it.
    engine::Material original(shader), decoy(shader);
    original.SetName("Leaf");
    decoy.SetName("Leaf");
    engine::Material copy(shader);
    copy.SetName("Leaf (ColorPalette)");
    EXPECT_EQ(Materials::FindOriginalMaterial(&copy, " (ColorPalette)"), &original);  // the first made
    // A name without the suffix is looked up as it stands.
    EXPECT_EQ(Materials::FindOriginalMaterial(&original, " (ColorPalette)"), &original);
    // Stripping the suffix leaves "Gone", which no material here bears, so the result is null and
    // callers must check for it.
    copy.SetName("Gone (ColorPalette)");
    EXPECT_EQ(Materials::FindOriginalMaterial(&copy, " (ColorPalette)"), nullptr);
}

TEST_F(EngineExtensionsTest, AnimatorResetBehavioursAndReversedCurves) {
    engine::AnimatorController controller;
    controller.AddParameter("Speed", ParamType::Float, 1.5f)
        .AddParameter("Count", ParamType::Int, 2.0f)
        .AddParameter("Run", ParamType::Bool, 1.0f)
        .AddParameter("Jump", ParamType::Trigger);
    engine::AnimatorState idle;
    idle.name = "Idle";
    // The state is copied into the layer, so its name has to be set before this.
    controller.AddLayer("Base").states.push_back(idle);
    GameObject* go = GameObject::Create("Runner");
    auto* animator = go->AddComponent<engine::Animator>();
    // The other behaviour is added first, so the typed lookup later has to pass over it instead of
    // taking the first entry.
    animator->AddBehaviour("Idle", std::make_unique<Other>());
    animator->AddBehaviour("Idle", std::make_unique<Counter>());
    animator->SetRuntimeAnimatorController(&controller);
    // Each parameter is moved away from its default, so a reset that skipped one would show.
    animator->SetFloat("Speed", 9);
    animator->SetInteger("Count", 9);
    animator->SetBool("Run", false);
    animator->SetTrigger("Jump");

    // With a type given, just the parameters of that type go back: Speed returns to 1.5 while
    // Count keeps its 9. Without a type, the call below resets the remaining kinds too.
    AnimationExtensions::Reset(animator, ParamType::Float);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 9);
    AnimationExtensions::Reset(animator);
    EXPECT_EQ(animator->GetInteger("Count"), 2);
    EXPECT_TRUE(animator->GetBool("Run"));
    // The trigger is read through the bool getter; a reset leaves it unset.
    EXPECT_FALSE(animator->GetBool("Jump"));

    Counter* counter = AnimationExtensions::GetBehaviour<Counter>(animator);
    const int entered = counter->entered;  // the default state was entered on binding
    animator->Play("Idle");
    EXPECT_EQ(counter->entered, entered + 1);
    // A behaviour type that was never added gives an exception, not a null pointer.
    struct Missing : engine::StateMachineBehaviourOf<Missing> {};
    EXPECT_THROW(AnimationExtensions::GetBehaviour<Missing>(animator), std::runtime_error);

    engine::AnimationCurve curve(
        {engine::Keyframe(0, 1, 0.5f, 2.0f, 0.1f, 0.7f), engine::Keyframe(2, 3, -1.0f, 4.0f, 0.2f, 0.9f)});
    EXPECT_EQ(AnimationExtensions::GetDuration(curve), 2.0f);
    engine::AnimationCurve reversed = AnimationExtensions::Reverse(curve);
    ASSERT_EQ(reversed.length(), 2);
    // Reversing maps time t to duration - t, so the key at 0 lands at 2 and becomes the last. Its
    // two sides trade places: the tangents 0.5 and 2 become -2 and -0.5, negated because time runs
    // backwards, while the weights 0.1 and 0.7 swap without a sign change.
    const engine::Keyframe& fromFirst = reversed.keys()[1];  // time 2
    EXPECT_EQ(fromFirst.time, 2.0f);
    EXPECT_EQ(fromFirst.value, 1.0f);
    EXPECT_EQ(fromFirst.inTangent, -2.0f);
    EXPECT_EQ(fromFirst.outTangent, -0.5f);
    EXPECT_EQ(fromFirst.inWeight, 0.7f);
    EXPECT_EQ(fromFirst.outWeight, 0.1f);
    EXPECT_EQ(reversed.keys()[0].time, 0.0f);
    EXPECT_EQ(reversed.keys()[0].value, 3.0f);
}

TEST_F(EngineExtensionsTest, DrawBrushAtUVPixelsReadBackOnTheNullDevice) {
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    engine::RenderTexture rt(64, 32);
    rt.Create();
    TextureExtensions::ClearRT(&rt);
    engine::Texture2D brush(4, 4);
    // A white brush leaves the tint unchanged, so the drawn pixels can be compared with pure red.
    brush.pixels().Fill(engine::Color::white);

    TextureExtensions::DrawBrushAtUV(&rt, &brush, Vector2(0.25f, 0.25f), 8.0f, engine::Color::red, 45.0f);
    const engine::PixelBuffer& pixels = rt.ReadCpu();
    // (16, 8) from the top-left is row 32 - 8 = 24 from the bottom.
    EXPECT_EQ(pixels.Get(16, 24), engine::Color::red);
    EXPECT_EQ(pixels.Get(16, 8), engine::Color::clear);  // not mirrored to the bottom half
    EXPECT_EQ(pixels.Get(40, 24), engine::Color::clear);
    // Turned by 45 degrees, the square reaches further along its diagonals than along x.
    EXPECT_EQ(pixels.Get(16 + 4, 24), engine::Color::red);
    // A square of half side 4 turned by 45 degrees covers the points whose x and y offsets add up
    // to less than 4 * sqrt(2), about 5.66. The centre of pixel (20, 24) has offsets 4.5 + 0.5 = 5
    // and is painted; that of (19, 27) has 3.5 + 3.5 = 7 and is not. Unturned, both results would
    // be the other way round.
    EXPECT_EQ(pixels.Get(16 + 3, 24 + 3), engine::Color::clear);
    engine::Graphics::SetDevice(nullptr);
}
