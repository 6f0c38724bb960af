// Grass as the GL device draws it, from the shipped colour and shape assets: a patch seen from
// straight above, read back before and after the trail marks half of it cut. The cut half must
// change, stay far from black and (for plain grass) pale; the uncut half must stay as it was.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "Scripts/Run/Grass/GrassBehaviour.h"
#include "Scripts/Run/Grass/TextureToGridTool.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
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
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kSize = 64;

struct ShadingCase {
    const char* colors;  // the colour asset
    bool paler;          // mown grass pales (plain grass) or keeps its picture's colours (motif)
};

void PrintTo(const ShadingCase& c, std::ostream* os) { *os << c.colors; }

// Mean channel value (0..1) and the darkest pixel's brightest channel over one half of a shot.
struct HalfStats {
    // Running sum while Stats walks the pixels; it becomes a mean only after the final division.
    float mean = 0.0f;
    // Starts at the top of the channel range, so the first pixel visited can lower it.
    float darkest = 1.0f;
};

// Averages the three channels of each pixel, but judges darkness by the brightest one. A pixel of
// (0.02, 0.30, 0.05) counts as 0.30, so a deep, saturated green is not mistaken for black.
HalfStats Stats(const engine::PixelBuffer& shot, bool left) {
    HalfStats s;
    int n = 0;
    // With kSize 64 the left half is columns 2 to 25 and the right half 38 to 61, so both have 24
    // columns by 60 rows, 1440 pixels. The 12 columns between them are left out because one trail
    // texel covers 8 pixels, and any blend between the cut and uncut texels would fall there. The
    // 2 pixel border keeps the patch's rim out.
    const int x0 = left ? 2 : kSize / 2 + 6, x1 = left ? kSize / 2 - 6 : kSize - 2;
    for (int y = 2; y < kSize - 2; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = shot.Get(x, y);
            s.mean += (c.r + c.g + c.b) / 3.0f;
            s.darkest = std::min(s.darkest, std::max({c.r, c.g, c.b}));
            ++n;
        }
    s.mean /= static_cast<float>(n);
    return s;
}

// Takes the absolute difference per channel, so opposite changes do not cancel: (0.4, 0.2, 0)
// turning into (0.2, 0.4, 0) has the same mean but scores 0.4 / 3, about 0.13. Both shots must be
// kSize square. The bounds match those in Stats, so the two measures speak of the same pixels.
float MeanDifference(const engine::PixelBuffer& a, const engine::PixelBuffer& b, bool left) {
    float sum = 0.0f;
    int n = 0;
    const int x0 = left ? 2 : kSize / 2 + 6, x1 = left ? kSize / 2 - 6 : kSize - 2;
    for (int y = 2; y < kSize - 2; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color p = a.Get(x, y), q = b.Get(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0f;
            ++n;
        }
    return sum / static_cast<float>(n);
}

class GrassShading : public ::testing::TestWithParam<ShadingCase> {};

// Draws the same world twice, repainting only the trail texture between the shots, so a difference
// between them comes from the trail or from whatever one more frame changes. The pixels are judged
// after the world and the device are gone.
TEST_P(GrassShading, TheCutHalfReadsAsMownGrass) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kSize, kSize), error);
    // A machine without a GL context skips the test instead of failing it.
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
    engine::Graphics::SetDevice(std::move(device));
    engine::Screen::SetSize(kSize, kSize);
    engine::Log::Capture log;
    // Declared outside the block below so that the pixels outlive the world and the textures they
    // were read from.
    engine::PixelBuffer before, after;
    {
        RegisterRunTypes();
        engine::World world;
        auto& content = world.Service<engine::ContentService>();
        content.UseContentRoot("assets");
        auto& assets = content.assets();
        auto* colors = dynamic_cast<GrassColorScriptableObject*>(
            assets.LoadAssetAtPath(std::string("Data/Grass/Colors/") + GetParam().colors + ".json"));
        auto* shape = dynamic_cast<GrassShapeScriptableObject*>(assets.LoadAssetAtPath("Data/Grass/Shapes/Full.json"));
        auto* material = dynamic_cast<engine::Material*>(assets.LoadAssetAtPath("Materials/Run/Grass.json"));
        // dynamic_cast gives null for an asset of another type as well as for a null one, so both
        // cases stop here, before any pointer is used.
        ASSERT_TRUE(colors && shape && material) << "grass content missing";

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
        sun->AddComponent<engine::Light>();
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition(Vector3(0, 10, 0));
        eye->transform()->SetEulerAngles(Vector3(90, 0, 0));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Half the view height: with a square screen the camera sees x and z from -1 to 1, exactly
        // the 2 x 2 patch, at 32 pixels per unit.
        camera->SetOrthographicSize(1.0f);

        // A 2 x 2 patch on the ground, as the track pieces lay them: the surface quad turned flat.
        GameObject* patchObject = GameObject::Create("Patch");
        // Kept inactive while components are added and wired, because the grass sets its
        // properties and builds its grid when it wakes. Activating earlier would wake it without
        // its renderer, colours and shape.
        patchObject->SetActive(false);
        GameObject* surface = GameObject::Create("Surface", patchObject->transform());
        surface->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
        surface->transform()->SetLocalScale(Vector3(2, 2, 1));
        surface->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Quad));
        auto* renderer = surface->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        auto* grid = patchObject->AddComponent<TextureToGridTool>();
        grid->m_GrassRenderer = renderer;
        auto* patch = patchObject->AddComponent<GrassBehaviour>();
        patch->m_Renderer = renderer;
        patch->m_TextureToGridTool = grid;
        patch->m_GrassColorScriptableObject = colors;
        patch->m_GrassShapeScriptableObject = shape;
        patchObject->SetActive(true);

        // The trail target as the trail camera publishes it, over the same square as the camera.
        engine::Texture2D trail(8, 8, engine::TextureFormat::RGBA32, false);
        // Texel columns 0 to 3 become red when cut, which is world x from -1 to 0 and the left
        // half of the shot. The rest stays zero in all channels. Apply must follow the SetPixel
        // calls for the next frame to draw with the new marks.
        auto markLeftHalf = [&trail](bool cut) {
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y) trail.SetPixel(x, y, cut && x < 4 ? Color(1, 0, 0, 1) : Color(0, 0, 0, 0));
            trail.Apply();
        };
        // Set once for both shots: the global refers to this texture, and markLeftHalf changes its
        // contents in place.
        engine::Shader::SetGlobalTexture("_GlobalEffectRT", &trail);
        // Size and centre agree with the camera above, half-size 1 around the origin; otherwise
        // the marked texels would not line up with the halves that Stats measures.
        engine::Shader::SetGlobalFloat("_OrthographicCamSize", 1.0f);
        engine::Shader::SetGlobalFloat("_HasRT", 1.0f);
        engine::Shader::SetGlobalVector("_Position", engine::Vector4(0, 0, 0, 0));

        auto shoot = [&] {
            world.RunFrames(1, 0.02f);
            engine::Texture2D read(kSize, kSize, engine::TextureFormat::RGBA32, false);
            // With no render texture active, ReadPixels takes the screen. The read comes before
            // EndFrame, while the frame just drawn is still the current one.
            engine::RenderTexture::SetActive(nullptr);
            read.ReadPixels(engine::Rect(0, 0, kSize, kSize), 0, 0);
            engine::Graphics::EndFrame();
            return read.pixels();
        };
        markLeftHalf(false);
        before = shoot();
        markLeftHalf(true);
        after = shoot();
        // The trail texture is local to this block, so the global must let go of it before it is
        // destroyed.
        engine::Shader::SetGlobalTexture("_GlobalEffectRT", nullptr);
        engine::Shader::SetGlobalFloat("_HasRT", 0.0f);
    }
    // Comes after the block so that the world, its renderers and the local textures are destroyed
    // while the device still exists.
    engine::Graphics::Shutdown();
    // The picture is written before the checks, and each failure message carries its path, so a
    // failed run can be looked at.
    const std::string path = std::string(RUN_TEST_OUTPUT) + "/grass-cut-" + GetParam().colors + ".png";
    engine::ImageConversion::WriteFile(path, engine::ImageConversion::EncodePNG(after), error);

    const HalfStats uncut = Stats(after, false), cut = Stats(after, true);
    // On a 0 to 255 scale, 0.03 is about 8 levels of mean change and the 0.005 allowed on the
    // uncut side is little more than 1.
    EXPECT_GT(MeanDifference(before, after, true), 0.03f) << "the cut does not show; " << path;
    EXPECT_LT(MeanDifference(before, after, false), 0.005f) << "the uncut half changed; " << path;
    EXPECT_GT(cut.darkest, 0.15f) << "mown grass has black in it; " << path;
    if (GetParam().paler) {
        // Compared with the uncut half of the same shot, so both sides share the same light and
        // frame. Motif colours skip this, since their halves may differ in picture content alone.
        EXPECT_GT(cut.mean, uncut.mean + 0.03f) << "mown grass is not paler; " << path;
    }
}

// The asset name doubles as the test name, and GoogleTest accepts only letters, digits and
// underscores there, without duplicates. A new colour asset needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Colors, GrassShading,
                         ::testing::Values(ShadingCase{"Lime", true}, ShadingCase{"Meadow", true},
                                           ShadingCase{"Autumn", true}, ShadingCase{"Motif_Flower", false},
                                           ShadingCase{"Motif_Stripes", false}),
                         [](const auto& p) { return std::string(p.param.colors); });

}  // namespace
