/*
 * Renders one frame of a small fixed scene on an offscreen OpenGL ES device and compares it with a
 * stored image. One camera draws a marker into a small render texture, and the main camera shows
 * that texture on a quad among lit, tinted shapes, so a single picture covers several drawing
 * paths. The pixels are copied out before the scene and then the device are torn down, and the
 * comparison needs neither. Without a device the test is skipped, and an environment variable
 * makes it write the reference instead of checking it.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The device, the screen, the read-back texture and the stored image all share this size, so
// changing it calls for a new reference.
constexpr int kWidth = 90;
constexpr int kHeight = 160;
// As a culling mask this layer is 1 << 8 = 256. One camera draws just that bit and the other
// everything but it.
constexpr int kMinimapLayer = 8;

GameObject* Shape(const char* name, PrimitiveType type, Vector3 position, Material* material, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// Fraction of pixels whose channels differ by more than `tolerance` (0..255).
double Mismatch(const PixelBuffer& a, const PixelBuffer& b, int tolerance, int& worst) {
    // Alpha is left out: only the first three of every four bytes are compared, and a pixel counts
    // by its worst channel. Both images must be the same size and not empty, since b is indexed by
    // a's length and the result is divided by the pixel count.
    int bad = 0;
    worst = 0;
    const auto pa = a.ToRGBA8(), pb = b.ToRGBA8();
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c])));
        worst = std::max(worst, d);
        bad += d > tolerance;
    }
    return static_cast<double>(bad) / static_cast<double>(pa.size() / 4);
}

// A fixed scene through the real GL device, compared with a reference image kept in the
// repository. Mesa versions differ by a few levels at edges, hence the tolerance.
TEST(SceneScreenshot, MatchesTheReferenceImage) {
    std::string error;
    auto device = CreateOffscreenGles3Device(Vector2Int(kWidth, kHeight), error);
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
    Graphics::SetDevice(std::move(device));
    Screen::SetSize(kWidth, kHeight);
    PixelBuffer shot;
    {
        // This scope ends before Graphics::Shutdown, so the world, materials and render texture go
        // while the device still exists. The shot is declared outside it to survive.
        World world;
        Material ground(Shader::Find("Lit"));
        ground.SetColor(Color(0.6f, 0.6f, 0.6f));
        Material red(Shader::Find("Lit"));
        red.SetColor(Color(0.9f, 0.15f, 0.1f));
        Material green(Shader::Find("Unlit/Color"));
        green.SetColor(Color(0.1f, 0.9f, 0.2f));
        RenderTexture minimap(32, 32, 24);
        minimap.SetName("minimap");
        Material screenMat(Shader::Find("Unlit/Texture"));
        screenMat.SetMainTexture(&minimap);

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles(Vector3(45.0f, 30.0f, 0.0f));
        sun->AddComponent<Light>()->SetIntensity(0.9f);
        RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.3f));

        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform()->SetPosition(Vector3(0.0f, 3.0f, -6.0f));
        main->transform()->LookAt(Vector3(0.0f, 0.5f, 0.0f));
        auto* mainCam = main->AddComponent<Camera>();
        mainCam->SetBackgroundColor(Color(0.1f, 0.1f, 0.3f, 1.0f));
        mainCam->SetCullingMask(~(1 << kMinimapLayer));

        GameObject* top = GameObject::Create("Minimap Camera");
        top->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
        top->transform()->SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        auto* topCam = top->AddComponent<Camera>();
        topCam->SetOrthographic(true);
        topCam->SetOrthographicSize(3.0f);
        // Only one frame is run, so the minimap has to be drawn before the main camera shows it.
        // This camera gets a depth of -1, while the main one keeps its default.
        topCam->SetDepth(-1.0f);
        topCam->SetBackgroundColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        topCam->SetCullingMask(1 << kMinimapLayer);
        topCam->SetTargetTexture(&minimap);

        GameObject* plane = Shape("Ground", PrimitiveType::Plane, Vector3::zero, &ground);
        plane->transform()->SetLocalScale(Vector3(0.5f, 1.0f, 0.5f));
        Shape("Red", PrimitiveType::Cube, Vector3(-1.2f, 0.5f, 0.0f), &red);
        GameObject* tinted = Shape("Tinted", PrimitiveType::Cube, Vector3(1.2f, 0.5f, 0.0f), &red);
        // Both cubes use the red material. The block must turn this one blue and leave the other
        // red.
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(0.1f, 0.3f, 0.95f));
        tinted->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        // Only the minimap camera sees the sphere; the main camera sees the minimap on a quad.
        Shape("Marker", PrimitiveType::Sphere, Vector3(0.0f, 0.5f, 1.5f), &green, kMinimapLayer);
        GameObject* screen = Shape("Minimap Screen", PrimitiveType::Quad, Vector3(0.0f, 2.2f, 1.0f), &screenMat);
        screen->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.0f));
        // Aims the quad directly away from the camera: from (0, 2.2, 1), with the camera at (0, 3,
        // -6), the target is (0, 1.4, 8).
        screen->transform()->LookAt(screen->transform()->position() +
                                    (screen->transform()->position() - main->transform()->position()));

        world.RunFrames(1, 0.02f);
        Texture2D read(kWidth, kHeight, TextureFormat::RGBA32, false);
        // The read must come from the screen and not from the minimap, and it happens before the
        // frame is ended.
        RenderTexture::SetActive(nullptr);
        read.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        shot = read.pixels();
        Graphics::EndFrame();
    }
    Graphics::Shutdown();

    const std::string reference = std::string(RENDER_TEST_DATA) + "/scene.png";
    // Only whether the variable is set counts, so even a value of 0 rewrites the reference. The
    // test then skips, as comparing the image with itself would prove nothing.
    if (std::getenv("CORVANE_UPDATE_REFERENCES")) {
        ASSERT_TRUE(ImageConversion::WriteFile(reference, ImageConversion::EncodePNG(shot), error)) << error;
        GTEST_SKIP() << "reference written to " << reference;
    }
    const std::string actualPath = std::string(RENDER_TEST_OUTPUT) + "/scene-actual.png";
    // Written before any check, so that the image is there to look at when the comparison fails. A
    // failed write here does not fail the test.
    ImageConversion::WriteFile(actualPath, ImageConversion::EncodePNG(shot), error);
    PixelBuffer expected;
    ASSERT_TRUE(ImageConversion::LoadFile(reference, expected, error))
        << error << " (run with CORVANE_UPDATE_REFERENCES=1 to make it; this run's image: " << actualPath << ")";
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);
    int worst = 0;
    const double mismatch = Mismatch(shot, expected, 24, worst);
    // Of the 90 * 160 = 14400 pixels, at most 144 may be off by more than 24 levels.
    EXPECT_LE(mismatch, 0.01) << "pixels off by more than 24 levels; worst " << worst
                              << "; this run's image: " << actualPath;
}

}  // namespace
}  // namespace engine
