/*
 * Draws a small sample screen through an offscreen OpenGL ES device and compares the pixels with a
 * stored image. The device is created once for the suite, and each test is skipped if that failed.
 * The test makes its art first, then builds the objects that use it, runs frames, reads the pixels
 * back and writes them to disk before loading the stored image. Small differences are tolerated by
 * two limits, one on clearly wrong pixels and one on the mean.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

// Exactly half of the 720 x 1280 the scaler refers to, on both axes, so one canvas unit is half a
// pixel.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A sample screen drawn by the OpenGL ES device offscreen, compared with a reference image.
class ScreenshotTest : public UITest {
protected:
    // Runs once, before any fixture object exists, which is why the flag and the message are
    // static. A failure is not asserted here but kept, so that SetUp can skip with the reason.
    static void SetUpTestSuite() {
        std::string error;
        auto device = CreateOffscreenGles3Device(Vector2Int(kWidth, kHeight), error);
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
        UITest::SetUp();
        // Has to follow the base SetUp, which sets the screen to 720 x 1280.
        Screen::SetSize(kWidth, kHeight);
    }

    // A 32 x 32 rounded panel (white, alpha edge) with 10-pixel borders for slicing, and a
    // coin (a yellow disc) beside it for the inline sprite.
    void MakeArt() {
        m_art = std::make_unique<Texture2D>(64, 32, TextureFormat::RGBA32, false);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                Color c(1, 1, 1, 0);
                if (x < 32) {
                    // Distance to the square from 9.5 to 22.5, zero inside it, so that only the
                    // corners are round. The corner pixel (0, 0) is 13.4 away and gets alpha 0;
                    // the edge pixel (0, 16) is 9.5 away and gets 0.5.
                    const float dx = std::max({0.0f, 9.5f - static_cast<float>(x), static_cast<float>(x) - 22.5f});
                    const float dy = std::max({0.0f, 9.5f - static_cast<float>(y), static_cast<float>(y) - 22.5f});
                    c.a = Mathf::Clamp01(10.0f - std::sqrt(dx * dx + dy * dy));
                } else {
                    // The right half spans x 32 to 63, so its centre is 47.5. The disc is opaque
                    // up to a radius of 13 and gone at 14.
                    const float dx = static_cast<float>(x) - 47.5f, dy = static_cast<float>(y) - 15.5f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    c = Color(1.0f, 0.8f, 0.1f, Mathf::Clamp01(14.0f - d));
                }
                m_art->SetPixel(x, y, c);
            }
        m_art->Apply();
        // The 10-pixel borders enclose the whole corner curve, which ends at 9.5, so slicing
        // stretches no rounded part.
        m_panel = Sprite::Create(m_art.get(), engine::Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 100.0f,
                                 Vector4(10, 10, 10, 10));
        m_sheet = std::make_unique<SpriteSheet>(m_art.get());
        m_sheet->Add("Coins", engine::Rect(32, 0, 32, 32));
        // The title sets no sheet of its own; its Coins tag is looked up in this default one.
        UIWorld::Current().SetDefaultSpriteSheet(m_sheet.get());
    }

    void BuildScreen() {
        GameObject* camGo = GameObject::Create("Camera");
        Camera* camera = camGo->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0.12f, 0.14f, 0.2f, 1.0f));
        camera->SetClearFlags(CameraClearFlags::SolidColor);

        Canvas* canvas = MakeCanvas();
        CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(Vector2(720, 1280));

        // Child positions count from the centre of the card. With a height of 700 its top is at
        // 350, so the title at 270 sits just below it.
        Image* card = MakeImage("Card", canvas->transform(), Vector2(0, 60), Vector2(600, 700));
        card->SetSprite(m_panel.get());
        card->SetType(Image::Type::Sliced);
        card->SetColor(Color(0.95f, 0.95f, 0.98f, 1.0f));

        Text* title = MakeRect("Title", card->transform(), Vector2(0, 270), Vector2(560, 100))->AddComponent<Text>();
        title->SetFontSize(52);
        title->SetAlignment(TextAnchor::MiddleCenter);
        title->SetColor(Color(0.1f, 0.1f, 0.15f, 1.0f));
        title->SetText(
            "<b>You win!</b> <sprite name=\xE2\x80\x9C"
            "Coins\xE2\x80\x9D> <color=#E03C31>+250</color>");

        Text* body = MakeRect("Body", card->transform(), Vector2(0, 130), Vector2(540, 150))->AddComponent<Text>();
        body->SetFontSize(30);
        body->SetAlignment(TextAnchor::UpperCenter);
        body->SetColor(Color(0.25f, 0.25f, 0.3f, 1.0f));
        body->SetText(
            "Level 12 <i>complete</i> \xCE\xA9\xCE\xB1 \xD0\x96\xD1\x8E \xE2\x80\x94 keep going, the next runway is "
            "longer!");

        Image* ring = MakeImage("Progress", card->transform(), Vector2(0, -60), Vector2(160, 160));
        ring->SetType(Image::Type::Filled);
        ring->SetFillMethod(Image::FillMethod::Radial360);
        ring->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
        // Seven tenths of a full turn, 252 degrees.
        ring->SetFillAmount(0.7f);
        ring->SetColor(Color(0.2f, 0.7f, 0.4f, 1.0f));

        GameObject* row = MakeRect("Stars", card->transform(), Vector2(0, -200), Vector2(360, 60));
        // The stars are all made at position zero; the layout group spreads them out when the
        // frames run.
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(20);
        for (int i = 0; i < 3; ++i) {
            Image* star = MakeImage("Star", row->transform());
            star->SetColor(i < 2 ? Color(1.0f, 0.75f, 0.1f, 1.0f) : Color(0.7f, 0.7f, 0.7f, 1.0f));
        }

        Image* button = MakeImage("Next", canvas->transform(), Vector2(0, -420), Vector2(420, 110));
        button->SetSprite(m_panel.get());
        button->SetType(Image::Type::Sliced);
        button->SetColor(Color(0.16f, 0.5f, 0.95f, 1.0f));
        Text* label = MakeRect("Label", button->transform(), Vector2::zero, Vector2(420, 110))->AddComponent<Text>();
        label->SetFontSize(44);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetFontStyle(FontStyle::Bold);
        label->SetText("NEXT");
        Outline* outline = label->gameObject()->AddComponent<Outline>();
        outline->SetEffectColor(Color(0, 0, 0.3f, 0.6f));
        // At half scale this is one pixel each way on the screen.
        outline->SetEffectDistance(Vector2(2, -2));
    }

    static inline bool s_ready = false;
    static inline std::string s_error;
    // Declared before the sprite and the sheet that point to it, so it is destroyed after them.
    std::unique_ptr<Texture2D> m_art;
    std::unique_ptr<Sprite> m_panel;
    std::unique_ptr<SpriteSheet> m_sheet;
};

TEST_F(ScreenshotTest, SampleScreenMatchesTheReference) {
    MakeArt();
    BuildScreen();
    // Building only sets the objects up; layout and drawing happen here.
    Frame(2);
    Texture2D shot(kWidth, kHeight, TextureFormat::RGBA32, false);
    RenderTexture::SetActive(nullptr);
    shot.ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
    Graphics::EndFrame();

    const std::string output = std::string(UI_TEST_OUTPUT) + "/ui_sample_screen.png";
    std::string error;
    // Written before the stored image is looked for, so a missing or different one still leaves
    // this run's picture to look at.
    ASSERT_TRUE(ImageConversion::WriteFile(output, shot.EncodeToPNG(), error)) << error;
    const std::string reference = std::string(UI_TEST_DATA) + "/sample_screen.png";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ImageConversion::ReadFile(reference, bytes, error))
        << "no reference image (" << error << "); this run's image is " << output;
    Texture2D expected;
    ASSERT_TRUE(expected.LoadImage(bytes));
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);

    // Rasterisers may round edges differently: count pixels that differ clearly, and the mean.
    int off = 0;
    double total = 0.0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 a = shot.GetPixel(x, y), b = expected.GetPixel(x, y);
            // The largest difference of the three colour channels; alpha is left out.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            off += d > 40;
        }
    const double mean = total / (kWidth * kHeight);
    // The limit is 230400 / 200 = 1152 pixels. The mean catches what this count can't: a picture
    // off by 3 everywhere has no pixel above 40, yet its mean of 3 fails.
    EXPECT_LT(off, kWidth * kHeight / 200) << "see " << output;
    EXPECT_LT(mean, 2.0) << "see " << output;
}

}  // namespace
}  // namespace engine
