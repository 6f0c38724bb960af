// Scene "input-recorder" as a user plays it: a press leaves a green mark that is gone a second
// later, the box follows a drag and is back at its start when the drag ends; the same press and
// drag recorded through the recorder panel (four corner taps, REC, a name, RECORD, STOP) and
// played back (PLAY) show the mark and the moved box again.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Tools/Demos/ControlLibrary/InputRecorderDemo.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

namespace fs = std::filesystem;

// The press at (200, 800) and the box's drag from (530, 340) to (430, 500); then the same under
// the recorder: corners, REC (486, 1073), the name field (360, 1124), RECORD (190, 990), STOP
// (360, 1073), PLAY (346, 1073).
constexpr const char* kScript = R"(
10 down 0 200 800
11 move 0 260 800
12 up 0 320 800
40 down 0 530 340
42 move 0 510 372
44 move 0 490 404
46 move 0 470 436
48 move 0 450 468
50 move 0 430 500
60 up 0 430 500
100 down 0 10 10
101 up 0 10 10
110 down 0 710 10
111 up 0 710 10
120 down 0 10 1270
121 up 0 10 1270
130 down 0 710 1270
131 up 0 710 1270
140 down 0 486 1073
141 up 0 486 1073
150 down 0 360 1124
151 up 0 360 1124
155 text demo
160 down 0 190 990
161 up 0 190 990
200 down 0 200 800
201 move 0 260 800
202 up 0 320 800
230 down 0 530 340
232 move 0 510 372
234 move 0 490 404
236 move 0 470 436
238 move 0 450 468
240 move 0 430 500
250 up 0 430 500
290 down 0 360 1073
291 up 0 360 1073
300 down 0 346 1073
301 up 0 346 1073
)";

constexpr engine::Vector2 kPress(200, 800);
constexpr engine::Vector2 kDragEnd(430, 500);

class InputRecorderScene : public ::testing::Test {
protected:
    InputRecorderScene() {
        // Recordings go to a data folder of the test's own.
        fs::remove_all(dataFolder);
        engine::ApplicationConfig config;
        config.dataFolder = dataFolder.string();
        engine::Application::Configure(config);
    }
    ~InputRecorderScene() override {
        Corvane::RecordedInputPlaybackController::StopSession();
        engine::Application::Reset();
        fs::remove_all(dataFolder);
    }

    // A green mark at the press (still nearly opaque), among the demo's marks.
    static bool GreenMarkAtThePress(const InputRecorderDemo& demo) {
        const engine::Vector3 at = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(kPress.x, kPress.y, 0));
        const auto marks = demo.Feedback();
        return std::any_of(marks.begin(), marks.end(), [&](engine::GameObject* m) {
            const engine::Color c = m->GetComponent<engine::SpriteRenderer>()->color();
            const engine::Vector3 p = m->transform()->position();
            return c.g == 1.0f && c.r == 0.0f && c.a > 0.5f && std::abs(p.x - at.x) < 0.01f &&
                   std::abs(p.y - at.y) < 0.01f && p.z == 0.0f;
        });
    }
    static bool BoxAt(engine::Vector2 screen) {
        const engine::Vector3 p = engine::GameObject::Find("Canvas/Drag")->transform()->position();
        return std::abs(p.x - screen.x) < 0.5f && std::abs(p.y - screen.y) < 0.5f;
    }

    fs::path dataFolder = fs::temp_directory_path() / ("demo_recorder_" + std::to_string(::getpid()));
};

TEST_F(InputRecorderScene, MarksAndTheDragLiveThenRecordedAndPlayedBack) {
    demotest::DemoPlay play("input-recorder", kScript, true);
    play.RunTo(1);
    auto* demo = engine::GameObject::Find("Demo")->GetComponent<InputRecorderDemo>();
    ASSERT_NE(demo, nullptr);
    const engine::PixelBuffer pressed = play.ShotAt(13, "input-recorder-press");
    EXPECT_TRUE(GreenMarkAtThePress(*demo));
    if (play.gl()) {
        const engine::Color c = pressed.Get(static_cast<int>(kPress.x), static_cast<int>(kPress.y));
        EXPECT_TRUE(c.g > 0.6f && c.r < 0.3f) << c.r << " " << c.g << " " << c.b;
    }
    const engine::Vector2 start(engine::GameObject::Find("Canvas/Drag")->transform()->position().x,
                                engine::GameObject::Find("Canvas/Drag")->transform()->position().y);
    play.RunTo(55);
    EXPECT_TRUE(BoxAt(kDragEnd));
    play.RunTo(62);
    EXPECT_TRUE(BoxAt(start)) << "back when the drag ends";
    play.RunTo(12 + 62);
    EXPECT_TRUE(demo->Feedback().empty())
        << "every mark is gone a second after it was made; the drag on the box made none";

    play.RunTo(299);
    const auto recordings = std::distance(fs::directory_iterator(dataFolder), fs::directory_iterator{});
    EXPECT_EQ(recordings, 1);
    bool markReplayed = false, dragReplayed = false;
    for (int frame = 300; frame < 480; ++frame) {
        play.RunTo(frame);
        markReplayed |= GreenMarkAtThePress(*demo);
        dragReplayed |= BoxAt(kDragEnd);
    }
    EXPECT_TRUE(markReplayed);
    EXPECT_TRUE(dragReplayed);
    EXPECT_TRUE(BoxAt(start));
}

}  // namespace
