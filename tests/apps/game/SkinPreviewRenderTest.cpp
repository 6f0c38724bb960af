// The shop's preview as the OpenGL ES device draws it (skipped without an offscreen context):
// the preview camera films the shop model into the shop's window texture, the model standing
// out from the camera's background; a locked skin picked in the grid paints the body and the
// skin's parts dark in the same place.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::State;

// What the preview target holds: how many pixels are not the background, how many of those are
// near black, and the brightness (0 to 1) at the middle of the body.
struct PreviewPixels {
    int model = 0;
    int dark = 0;
    float body = 0.0f;
};

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

PreviewPixels ReadPreview(const SkinRecorderManager& recorder) {
    engine::RenderTexture* target = recorder.Target();
    const int size = target->width();
    engine::Texture2D read(size, size, engine::TextureFormat::RGBA32, false);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    read.ReadPixels(engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), 0, 0);
    engine::RenderTexture::SetActive(previous);
    const engine::Color background = recorder.m_Camera->backgroundColor();
    PreviewPixels out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const engine::Color c = read.GetPixel(x, y);
            const float d = std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b);
            if (d < 0.08f) continue;
            ++out.model;
            if (Brightness(c) < 0.1f) ++out.dark;
        }
    // The character framing puts the body a little below the middle of the window.
    out.body = Brightness(read.GetPixel(size / 2, size * 9 / 20));
    return out;
}

class SkinPreviewRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        std::string error;
        auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kWidth, kHeight), error);
        if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
        engine::Graphics::SetDevice(std::move(device));
        m_device = true;
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    void TearDown() override {
        if (m_device) engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    gametest::PrefsForTest prefs;
    bool m_device = false;
};

TEST_F(SkinPreviewRenderTest, TheModelShowsOverTheBackgroundAndALockedSkinReadsDark) {
    {
        Session game;  // a first level played: the shop button comes from the second
        Session::Game().data->level = 1;
    }
    Session game;
    game.Tap("InterfaceManager/Menu/Shop");
    ASSERT_EQ(Session::Now(), State::SKIN);
    game.Seconds(1.2f);  // the camera's glide to the character framing
    const SkinRecorderManager* recorder = SkinRecorderManager::Instance();
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(recorder->Target(), nullptr);

    const PreviewPixels owned = ReadPreview(*recorder);
    const int area = recorder->Target()->width() * recorder->Target()->height();
    // The model fills a fair part of the window and no more than most of it.
    EXPECT_GT(owned.model, area / 50) << "no model in the preview";
    EXPECT_LT(owned.model, area * 3 / 4) << "the preview shows no background";

    ASSERT_FALSE(Session::Game().data->CharacterSkinsUnlocked.at(1));
    game.Tap("InterfaceManager/Shop/Grid/Cell1");
    game.Frames(2);
    const PreviewPixels locked = ReadPreview(*recorder);
    EXPECT_GT(locked.model, area / 50) << "the silhouette is not drawn";
    // The body and the skin's parts go dark; the head and limbs, which no skin paints, stay.
    EXPECT_GT(owned.body, 0.25f);
    EXPECT_LT(locked.body, 0.1f);
    EXPECT_GT(locked.dark, owned.dark + area / 20) << "a locked skin does not read dark";
}

}  // namespace
