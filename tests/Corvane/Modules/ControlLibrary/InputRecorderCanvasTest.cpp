// The recorder panel on a small UI made in code: the corner gesture, the texts and buttons of
// its states, the list moves, refused names, and recording without the panel's own touches.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderCanvas.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Image.h"
#include "tests/Corvane/Modules/ControlLibrary/ControlsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Corvane::InputRecorderCanvas;
using Corvane::RecordedInputPlaybackController;
using namespace controlstest;

// One run of the corner gesture: the touches in order, the pause between them and whether the
// panel must be open at the end. The name also becomes the test's suffix, so it holds only
// letters, digits and underscores, which is all googletest accepts there.
struct CornerCase {
    const char* name;
    std::vector<engine::Vector2> taps;
    float gap;  // seconds between taps
    bool opens;
};
// googletest finds this overload through the argument's namespace and prints the case by its name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

// Screen pixels with the origin at the bottom left, so the T points have the large y. The corner
// points sit 10 pixels in from the edges of a 720 x 1280 screen, and kMiddle is its exact centre.
constexpr engine::Vector2 kBL{10, 10}, kBR{710, 10}, kTL{10, 1270}, kTR{710, 1270}, kMiddle{360, 640};

// Gives a test an emptied data folder and builds the panel in code. The sequence filter, the
// playback session and the application configuration are static and outlive a panel, so the
// destructor puts them back, even when an assertion ended the test early.
class InputRecorderCanvasTest : public ControlsTest {
protected:
    // Files left by an earlier process with the same ID would show up in the panel's list, so the
    // folder goes first. The configuration has to be in place before MakePanel, because the panel
    // lists its sequences when it is activated.
    InputRecorderCanvasTest() {
        fs::remove_all(root);
        engine::ApplicationConfig config;
        config.dataFolder = root.string();
        engine::Application::Configure(config);
    }
    // Playback stops before the application is reset and the folder removed, so no session is
    // still running when they go.
    ~InputRecorderCanvasTest() override {
        RecordedInputPlaybackController::StopSession();
        InputRecorderCanvas::SetSequenceFilter("");
        engine::Application::Reset();
        fs::remove_all(root);
    }

    static engine::RectTransform* Rect(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rect = go->AddComponent<engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        return rect;
    }
    template <class T> static T* Child(engine::GameObject* parent, const char* name) {
        return Rect(parent, name)->gameObject()->AddComponent<T>();
    }

    // The panel as its template has it, with the scene's own exclusive receiver registered first.
    InputRecorderCanvas& MakePanel() {
        engine::GameObject* panelRoot = engine::GameObject::Create("Recorder");
        panelRoot->AddComponent<engine::RectTransform>();
        panelRoot->AddComponent<engine::Canvas>()->SetEnabled(false);
        // The root stays inactive while the panel is added and its fields are filled, and is
        // switched on last. Activation makes the panel read its list and write its texts, so every
        // field it uses has to be set by then.
        panelRoot->SetActive(false);
        auto* panel = panelRoot->AddComponent<InputRecorderCanvas>();
        panel->m_CloseButton = Child<engine::Button>(panelRoot, "Close");
        panel->m_StartRecordingButton = Child<engine::Button>(panelRoot, "Record");
        panel->m_StartPlaybackButton = Child<engine::Button>(panelRoot, "Play");
        panel->m_DeleteControlSequenceButton = Child<engine::Button>(panelRoot, "Delete");
        panel->m_NextSequenceButton = Child<engine::Button>(panelRoot, "Next");
        panel->m_PreviousSequenceButton = Child<engine::Button>(panelRoot, "Previous");
        panel->m_StopButton = Child<engine::Button>(panelRoot, "Stop");
        panel->m_ActiveSequenceText = Child<engine::Text>(panelRoot, "Sequence");
        panel->m_CurrentTimeText = Child<engine::Text>(panelRoot, "Time");
        panel->m_ActiveSequenceDurationText = Child<engine::Text>(panelRoot, "Duration");
        panel->m_ActiveFilterText = Child<engine::Text>(panelRoot, "Filter");
        // The fill is anchored to the clock's left edge over the full height, with its pivot on
        // that edge, so its width alone shows the progress and grows to the right. The clock is
        // 400 units wide: half a sequence gives 200.
        auto* clock = Rect(panelRoot, "Clock");
        clock->SetSizeDelta(engine::Vector2(400, 20));
        auto* fill = Child<engine::Image>(clock->gameObject(), "Fill");
        auto* fillRect = fill->GetComponent<engine::RectTransform>();
        fillRect->SetAnchorMin(engine::Vector2(0, 0));
        fillRect->SetAnchorMax(engine::Vector2(0, 1));
        fillRect->SetPivot(engine::Vector2(0, 0.5f));
        panel->m_ClockFill = fillRect;
        panel->m_AutoHideToggle = Child<engine::Toggle>(panelRoot, "AutoHide");
        // The name field and its two buttons hang under the picker, so showing or hiding that one
        // object takes them along.
        auto* picker = Rect(panelRoot, "Picker");
        panel->m_RecordNamePicker = picker->gameObject();
        panel->m_InputFieldIdValue = Child<engine::InputField>(picker->gameObject(), "Name");
        panel->m_RecordGOButton = Child<engine::Button>(picker->gameObject(), "Go");
        panel->m_RecordCancelButton = Child<engine::Button>(picker->gameObject(), "Cancel");
        panelRoot->SetActive(true);
        return *panel;
    }

    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t->text(); }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // A tap costs two frames: the press is seen in one and the release in the next. Tests that
    // count time have to add these to their own steps.
    void Tap(engine::Vector2 p) {
        Down(0, p);
        Step();
        Up(0, p);
        Step();
    }
    // Returns void because googletest allows a fatal assertion only in such a function; on failure
    // it leaves this helper, not the calling test. The file name comes from FileNameFromID, so the
    // panel finds the text under the ID given here.
    void WriteSequence(const std::string& id, const std::string& text) {
        fs::create_directories(root);
        ASSERT_TRUE(engine::DataFolder(root.string())
                        .WriteText(Corvane::InputRecorderController::FileNameFromID(id), text)
                        .Ok());
    }

    // The process ID keeps test programs that run at the same time out of each other's folder.
    // Tests in one process share the path, which is why it is removed both before and after a
    // test.
    fs::path root = fs::temp_directory_path() / ("recorderpanel_" + std::to_string(::getpid()));
    // Declared before game, which is built from it, and so destroyed after it.
    Lines journal;
    Receiver game{"game", journal};
};

class CornerGesture : public InputRecorderCanvasTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerGesture, OpensThePanelOnlyWhenEveryCornerComesInTime) {
    // The game is the exclusive receiver before the panel exists, so the test also shows that the
    // panel sees corner taps beside an exclusive receiver.
    manager().SetExclusiveControllable(game);
    InputRecorderCanvas& panel = MakePanel();
    EXPECT_FALSE(panel.IsShown());
    const CornerCase& c = GetParam();
    // A tap already takes two frames, so two come off the pause to keep the full gap from press to
    // press. At 64 frames a second a gap of 1 s gives 64 - 2 = 62 frames.
    const int gapFrames = static_cast<int>(c.gap / kFrame) - 2;
    for (engine::Vector2 p : c.taps) {
        Tap(p);
        Step(gapFrames);
    }
    EXPECT_EQ(panel.IsShown(), c.opens);
    // The cases all begin at the bottom left, so this line must be there whether or not the panel
    // opens. Only its start is compared, because a press line ends with its time.
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const std::string& l) {
        return l.starts_with("game press 0 (10,10)");
    })) << "the corner taps reach the game too";
}

// The order of the corners is free and repeats do no harm, but four different ones are needed
// without too long a pause. In MiddleBetween_1s the presses on kBR and kTR lie 2 s apart, so the
// count starts again at kTR and reaches only two.
INSTANTIATE_TEST_SUITE_P(
    Corners, CornerGesture,
    ::testing::Values(CornerCase{"BLTRTLBR_1s", {kBL, kTR, kTL, kBR}, 1.0f, true},
                      CornerCase{"BLTRTLBR_2s", {kBL, kTR, kTL, kBR}, 2.0f, false},
                      CornerCase{"Repeats_1s", {kBL, kBL, kBR, kTR, kBR, kTL}, 1.0f, true},
                      // A tap elsewhere is no corner: the next corner still counts from the last one.
                      CornerCase{"MiddleBetween_1s", {kBL, kBR, kMiddle, kTR, kTL}, 1.0f, false},
                      CornerCase{"ThreeCorners_1s", {kBL, kBR, kTR, kBR}, 1.0f, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputRecorderCanvasTest, AFourthCornerAfterALongPauseStartsOver) {
    InputRecorderCanvas& panel = MakePanel();
    // A round takes 2 + 60 frames, just under a second, so these three corners still count
    // together.
    for (engine::Vector2 p : {kBL, kTR, kTL}) {
        Tap(p);
        Step(60);
    }
    Step(64);  // over 1.5 s since the last corner
    Tap(kBR);
    EXPECT_FALSE(panel.IsShown());
    // The late kBR is not lost: it is the first corner of a new count, so these three, 32 frames
    // apart, complete the four.
    for (engine::Vector2 p : {kBL, kTR, kTL}) {
        Tap(p);
        Step(30);
    }
    EXPECT_TRUE(panel.IsShown());
}

TEST_F(InputRecorderCanvasTest, TextsButtonsAndListMoves) {
    // A line holds time, finger, x, y, event, the two parts of the movement and the interface
    // flag; event 2 is a press and 3 a release. The last line's time is the duration, so 61 s
    // shows as 01:01.
    WriteSequence("global_a_1", "0;0;1;1;2;0;0;False\n2.5;0;1;1;3;0;0;False\n");
    WriteSequence("global_b_1", "");
    WriteSequence("level_c_1", "0;0;1;1;2;0;0;False\n61;0;1;1;3;0;0;False\n");
    InputRecorderCanvas& panel = MakePanel();
    EXPECT_EQ(TextOf(panel.m_ActiveFilterText), "No active filter");
    ASSERT_EQ(panel.AllSequences().size(), 3u);
    EXPECT_EQ(panel.ActiveSequenceIndex(), 2);  // the last one
    EXPECT_EQ(TextOf(panel.m_ActiveSequenceText), "level_c_1");
    EXPECT_EQ(TextOf(panel.m_ActiveSequenceDurationText), "01:01");
    EXPECT_EQ(TextOf(panel.m_CurrentTimeText), "00:00");
    EXPECT_FALSE(Shown(panel.m_StopButton));
    EXPECT_TRUE(Shown(panel.m_StartPlaybackButton) && Shown(panel.m_StartRecordingButton) &&
                Shown(panel.m_DeleteControlSequenceButton));

    // The moves wrap at both ends: next goes from 2 to 0, and previous from 0 back to 2.
    panel.NextSequence();
    EXPECT_EQ(panel.ActiveSequenceIndex(), 0);
    EXPECT_EQ(TextOf(panel.m_ActiveSequenceDurationText), "00:03");  // 2.5 s rounded up
    panel.PreviousSequence();
    EXPECT_EQ(panel.ActiveSequenceIndex(), 2);
    panel.PreviousSequence();
    EXPECT_EQ(panel.ActiveSequenceIndex(), 1);
    EXPECT_EQ(TextOf(panel.m_ActiveSequenceDurationText), "00:00");

    // The setter is static yet reaches the live panel at once, without a frame in between. The
    // active index was 1 and the filtered list has one entry, so the index must follow the list or
    // the delete below would have no target.
    InputRecorderCanvas::SetSequenceFilter("level");
    EXPECT_EQ(TextOf(panel.m_ActiveFilterText), "Filter: level");
    EXPECT_EQ(panel.AllSequences(), (std::vector<std::string>{"level_c_1"}));

    // Deleting the last one leaves no active sequence; moves then stay at -1.
    panel.DeleteActiveSequence();
    EXPECT_TRUE(panel.AllSequences().empty());
    EXPECT_EQ(panel.ActiveSequenceIndex(), -1);
    EXPECT_EQ(TextOf(panel.m_ActiveSequenceText), "No active sequence");
    EXPECT_FALSE(fs::exists(root / "ControlSequence_level_c_1.csv"));
    panel.NextSequence();
    panel.PreviousSequence();
    EXPECT_EQ(panel.ActiveSequenceIndex(), -1);
    panel.DeleteActiveSequence();  // nothing to delete
    // Clearing the filter brings back the two global sequences, which the delete under the filter
    // did not touch.
    InputRecorderCanvas::SetSequenceFilter("");
    EXPECT_EQ(panel.AllSequences().size(), 2u);
    panel.NextSequence();  // from the last to the first
    // This removes global_a_1 at index 0; global_b_1 moves into its place, and min(0, 1 - 1) keeps
    // the index at 0.
    panel.DeleteActiveSequence();
    EXPECT_EQ(panel.AllSequences(), (std::vector<std::string>{"global_b_1"}));
    EXPECT_EQ(panel.ActiveSequenceIndex(), 0);  // min(index, count - 1)
}

TEST_F(InputRecorderCanvasTest, PlaybackFillsTheClockAndEndsBackOnThePanel) {
    // The sequence lasts 1 s, or 64 frames, so the steps below can be read as parts of the clock.
    WriteSequence("global_a_1", "0;0;1;1;2;0;0;False\n1;0;1;1;3;0;0;False\n");
    WriteSequence("global_empty_2", "");
    manager().SetExclusiveControllable(game);
    InputRecorderCanvas& panel = MakePanel();
    panel.m_AutoHideToggle->SetIsOn(true);
    panel.ShowRecordingPanel();
    panel.PreviousSequence();  // the first one
    ASSERT_EQ(TextOf(panel.m_ActiveSequenceText), "global_a_1");
    panel.StartPlayback();
    EXPECT_TRUE(panel.PlaybackInProgress());
    EXPECT_FALSE(panel.IsShown());  // auto-hide
    EXPECT_TRUE(Shown(panel.m_StopButton));
    EXPECT_FALSE(Shown(panel.m_StartPlaybackButton) || Shown(panel.m_StartRecordingButton) ||
                 Shown(panel.m_NextSequenceButton) || Shown(panel.m_PreviousSequenceButton) ||
                 Shown(panel.m_DeleteControlSequenceButton));
    Step(32);  // half way
    // A frame is worth 400 / 64 = 6.25 units, so the tolerance of 8 lets the fill be one frame off
    // but not two.
    EXPECT_NEAR(panel.m_ClockFill->rect().width, 200.0f, 8.0f);
    // 32 + 40 = 72 frames are past the 64 the sequence needs, so its end has been handled by now
    // and the hidden panel is back.
    Step(40);
    EXPECT_FALSE(panel.PlaybackInProgress());
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(Shown(panel.m_StopButton));
    EXPECT_EQ(panel.m_ClockFill->rect().width, 0.0f);
    // The last record falls on the very end of the sequence and must still reach the game before
    // playback stops.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "game release 0 (1,1) " + Text(1.0f)), journal.end());

    // An empty sequence does not play, and its clock never divides by its zero duration.
    panel.NextSequence();
    ASSERT_EQ(TextOf(panel.m_ActiveSequenceText), "global_empty_2");
    panel.StartPlayback();
    EXPECT_FALSE(panel.PlaybackInProgress());
    EXPECT_TRUE(Shown(panel.m_StartPlaybackButton));
}

TEST_F(InputRecorderCanvasTest, RecordingKeepsTheGamesTouchesButNotThePanelsOwn) {
    FakeUI& ui = InstallUI();
    manager().SetExclusiveControllable(game);
    InputRecorderCanvas& panel = MakePanel();
    panel.ShowRecordingPanel();
    engine::GameObject* stop = panel.m_StopButton->gameObject();
    engine::GameObject* other = engine::GameObject::Create("GameButton");
    // The stop button covers y 1000 to 1100 over the whole width and the game's button the 100
    // pixel square at the origin. kMiddle lies in neither, so a tap there is on no interface.
    ui.elements.push_back({engine::Rect(0, 1000, 720, 100), stop});
    ui.elements.push_back({engine::Rect(0, 0, 100, 100), other});

    // The record button only opens the name picker; recording starts with OnRecordGOClicked, which
    // takes the name from the field and closes the picker.
    panel.OnStartRecordingClicked();
    EXPECT_TRUE(panel.m_RecordNamePicker->activeSelf());
    panel.m_InputFieldIdValue->SetText("my run");
    panel.OnRecordGOClicked();
    EXPECT_FALSE(panel.m_RecordNamePicker->activeSelf());
    ASSERT_TRUE(panel.RecordInProgress());
    // Spaces are dropped from the name, and global stands where no filter is set. The rest of the
    // ID depends on the time of recording, so only the start is compared.
    EXPECT_TRUE(TextOf(panel.m_ActiveSequenceText).starts_with("global_myrun_")) << TextOf(panel.m_ActiveSequenceText);
    EXPECT_TRUE(Shown(panel.m_StopButton));
    // A running recording has no duration to measure against, so the clock is shown full.
    EXPECT_EQ(panel.m_ClockFill->rect().width, 400.0f);

    Tap(kMiddle);  // the game's
    // The selected object is set by hand before each tap on the interface, to match the rectangle
    // under the finger.
    ui.selected = other;
    Tap(engine::Vector2(50, 50));  // a game button: recorded, on the interface
    ui.selected = stop;
    Down(1, engine::Vector2(360, 1050));  // the panel's stop button: not recorded
    Step();
    Up(1, engine::Vector2(360, 1050));
    Step();
    // Three taps of two frames and these 64 make 70 frames, about 1.09 s. That shows as 00:01, so
    // the running time is not rounded up as the duration is.
    Step(64);
    EXPECT_EQ(TextOf(panel.m_CurrentTimeText), "00:01");
    panel.OnStopClicked();
    EXPECT_FALSE(panel.RecordInProgress());
    ASSERT_EQ(panel.AllSequences().size(), 1u);
    EXPECT_EQ(panel.ActiveSequenceIndex(), 0);
    const auto& records = panel.Recorder().RecordedSession();
    std::vector<std::string> lines;
    for (const auto& r : records) lines.push_back(Corvane::SerializeInputData(r));
    // Two touches with two records each remain: the press and release at kMiddle, then those on
    // the game's button. The closing flag tells them apart, False for the first and True for the
    // second.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].ends_with(";0;360;640;2;0;0;False"));
    EXPECT_TRUE(lines[2].ends_with(";0;50;50;2;0;0;True"));
}

TEST_F(InputRecorderCanvasTest, ARefusedNameSaysWhyAndRecordsNothing) {
    InputRecorderCanvas& panel = MakePanel();
    engine::Log::Capture log;
    panel.StartRecording("../up");
    EXPECT_FALSE(panel.RecordInProgress());
    EXPECT_FALSE(TextOf(panel.m_ActiveSequenceText).empty());
    EXPECT_NE(TextOf(panel.m_ActiveSequenceText), "No active sequence");
    // A filter with an underscore, the character between the parts of an ID, is refused. The name
    // is a good one here, so the filter alone stops the recording.
    InputRecorderCanvas::SetSequenceFilter("a_b");
    panel.StartRecording("fine");
    EXPECT_FALSE(panel.RecordInProgress());
    // The folder may be absent or empty, but it may not hold a file. Existence is tested first
    // because a directory iterator on a missing folder throws.
    EXPECT_FALSE(fs::exists(root) && fs::directory_iterator(root) != fs::directory_iterator{});
}

TEST_F(InputRecorderCanvasTest, ADestroyedPanelLeavesTheManagerAndThePlaybackEvents) {
    InputRecorderCanvas& panel = MakePanel();
    ASSERT_EQ(InputRecorderCanvas::Instance(), &panel);
    // The panel is among the receivers counted here, so destroying it must lower the count by
    // exactly one.
    const std::size_t receivers = manager().Controllables().size();
    engine::DestroyImmediate(panel.gameObject());
    EXPECT_EQ(InputRecorderCanvas::Instance(), nullptr);
    EXPECT_EQ(manager().Controllables().size(), receivers - 1);
    WriteSequence("global_a_1", "0;0;1;1;2;0;0;False\n");
    // A single press at time 0 is due in the first frame, so two steps cover both the update and
    // the end of the session.
    std::deque<Corvane::InputData> one{Corvane::InputData{0, 0, {1, 1}, 2, {0, 0}, false}};
    ASSERT_TRUE(RecordedInputPlaybackController::StartSession(one));
    Step(2);  // the update and end events reach no dead panel
    EXPECT_FALSE(RecordedInputPlaybackController::IsPlaying());
}

}  // namespace
