/*
 * Runs the tween shortcuts for UI objects against a real canvas, stepping the world by frames of
 * 1/60 s and reading the values back. It then checks that a tween ends with its target and that a
 * null target is refused.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

class UITweensTest : public UITest {};

TEST_F(UITweensTest, ShortcutsDriveUiValuesAndStopWithTheirTarget) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Bar", canvas->transform());
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.0f);
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::AnchorPos(RT(image->gameObject()), Vector2(100, 50), 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 s duration, so a linear tween is half way; the 0.05 allows for one frame,
    // which is 1/30 of the way.
    Frame(15);  // a quarter of a second
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.05f);
    // 35 frames are 0.58 s, past the end, so the values must be exact.
    Frame(20);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(RT(image->gameObject())->anchoredPosition(), Vector2(100, 50));

    bool killed = false;
    Tweens::Fade(image, 1.0f, 1.0f).OnKill([&] { killed = true; });
    EXPECT_TRUE(Tweens::IsTweening(static_cast<const Object*>(image)));
    Destroy(image->gameObject());
    Frame(5);  // the destroyed image's tween is killed, not run
    EXPECT_TRUE(killed);
    Log::Capture capture;
    EXPECT_FALSE(Tweens::Fade(static_cast<Graphic*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
