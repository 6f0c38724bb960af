/*
 * Checks the text form of recorded touches and the controller that names, records, lists, loads,
 * deletes and replays them. In a recording, touches made with Down, MoveTo and Up pass through the
 * manager frame by frame, get a time counted from the start and end up as lines of a file. For a
 * replay, LoadSequence has to come before StartPlayback, which hands the records to the static
 * playback controller; stepping frames then sends them to the registered receivers, which write to
 * a journal. The tests compare that journal, the files and the captured log as exact text.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include "ControlsTestSupport.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputData.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderController.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace controlstest;
using Corvane::InputData;
using Corvane::InputRecorderController;
using Corvane::RecordedInputPlaybackController;

// One record in both its forms; the values of data stand in the same order as the fields of line.
struct LineCase {
    std::string name;
    InputData data;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SequenceLines : public ::testing::TestWithParam<LineCase> {};

// The record read back is compared as text and not field by field, because writing rounds:
// 12345678 becomes 1.234568E+07 and reads as 12345680. Writing that again has to give the same
// line.
TEST_P(SequenceLines, WriteExactlyAndReadBack) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Corvane::SerializeInputData(c.data), c.line);
    const auto back = Corvane::ParseInputData(c.line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Corvane::SerializeInputData(*back), c.line);
}

// Numbers keep at most seven significant digits, so a third becomes 0.3333333. 123456.7 fits in
// plain digits, while the eight digits of 12345678 and the small 0.00001 take an exponent.
// Negative zero loses its sign, so equal positions give equal text.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceLines,
    ::testing::Values(
        LineCase{"Example", {1.25f, 0, {540.5f, 960}, 1, {3.5f, -2}, false}, "1.25;0;540.5;960;1;3.5;-2;False"},
        LineCase{"PressOnUI", {0, 3, {10, 20}, 2, {0, 0}, true}, "0;3;10;20;2;0;0;True"},
        LineCase{"NegativeZeroIsZero", {0.5f, 1, {-0.0f, 7}, 3, {-0.0f, 0}, false}, "0.5;1;0;7;3;0;0;False"},
        LineCase{"SevenDigits",
                 {1.0f / 3.0f, 0, {123456.7f, 0.1f}, 0, {0, 0}, false},
                 "0.3333333;0;123456.7;0.1;0;0;0;False"},
        LineCase{"Exponents",
                 {0.00001f, 0, {12345678, -0.000025f}, 0, {0, 0}, false},
                 "1E-05;0;1.234568E+07;-2.5E-05;0;0;0;False"}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.name; });

TEST(SequenceLineReading, IsTolerantAndRefusesWhatDoesNotRead) {
    // Seven separators make the eight fields a line needs; the empty numbers among them read as
    // zero.
    const auto empty = Corvane::ParseInputData(";;;;2;;;");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Event, 2);
    EXPECT_EQ(empty->Timestamp, 0.0f);
    EXPECT_TRUE(empty->OnUI);  // only "false" in any case is false
    EXPECT_FALSE(Corvane::ParseInputData("1;0;1;1;1;0;0;FALSE")->OnUI);
    EXPECT_TRUE(Corvane::ParseInputData("1;0;1;1;1;0;0;yes")->OnUI);
    // In order: seven fields, nine fields, a letter as coordinate, events above and below the
    // range 0 to 3, a finger that is no whole number, and a comma as decimal sign. One bad field
    // refuses the whole line.
    for (const char* bad : {"1;0;1;1;1;0;0", "1;0;1;1;1;0;0;False;x", "1;0;a;1;1;0;0;False", "1;0;1;1;4;0;0;False",
                            "1;0;1;1;-1;0;0;False", "1;0.5;1;1;1;0;0;False", "1,5;0;1;1;1;0;0;False"})
        EXPECT_FALSE(Corvane::ParseInputData(bad).has_value()) << bad;
}

class InputRecorderTest : public ControlsTest {
protected:
    InputRecorderTest() {
        fs::remove_all(root);
        // The recorder gets the time stamp for its IDs from this function, so the tests can
        // compare whole IDs. The lambda reads the member when called, not when set.
        recorder.localStamp = [this] { return stamp; };
    }
    // The playback session is static and not part of recorder, so without this stop it could run
    // on into the next test.
    ~InputRecorderTest() override {
        RecordedInputPlaybackController::StopSession();
        fs::remove_all(root);
    }
    std::string Read(const std::string& id) const {
        return engine::DataFolder(root.string())
            .ReadText(InputRecorderController::FileNameFromID(id))
            .ValueOr("<none>");
    }
    void Write(const std::string& id, const std::string& text) const {
        ASSERT_TRUE(
            engine::DataFolder(root.string()).WriteText(InputRecorderController::FileNameFromID(id), text).Ok());
    }

    fs::path root = fs::temp_directory_path() / ("inputrecorder_" + std::to_string(::getpid()));
    std::string stamp = "261227-233000";
    // Declared after root, because members are initialised in the order of their declaration and
    // the data folder is made from root.
    InputRecorderController recorder{engine::DataFolder(root.string())};
};

TEST_F(InputRecorderTest, NamesListingAndRefusals) {
    // Spaces are dropped from a name. An empty filter becomes global, and a name with nothing left
    // in it becomes noname, so no part of an ID is empty.
    EXPECT_EQ(recorder.SequenceID("", "my first run"), "global_myfirstrun_261227-233000");
    EXPECT_EQ(recorder.SequenceID("level", "   "), "level_noname_261227-233000");

    Write("global_a_261227-233000", "");
    // The plain ID and the one ending in -2 are both taken, which makes -3 the next free one.
    Write("level_b_261227-233000", "");
    Write("level_b_261227-233000-2", "");
    // This file lacks the ControlSequence_ prefix, so it stays out of the lists although its name
    // contains level.
    ASSERT_TRUE(engine::DataFolder(root.string()).WriteText("Other_level_c.csv", "").Ok());
    // A second recording in the same second never overwrites the first.
    EXPECT_EQ(recorder.SequenceID("level", "b"), "level_b_261227-233000-3");
    // In the folder's (ordinal) order: "-" sorts before ".".
    EXPECT_EQ(recorder.ListAllSequences(""),
              (std::vector<std::string>{"global_a_261227-233000", "level_b_261227-233000-2", "level_b_261227-233000"}));
    EXPECT_EQ(recorder.ListAllSequences("level"),
              (std::vector<std::string>{"level_b_261227-233000-2", "level_b_261227-233000"}));

    engine::Log::Capture log;
    // An ID becomes a file name, so path separators, parent folders, control characters and a
    // leading tilde are refused, and so is an underscore in the filter. Nothing is repaired: the
    // result is empty and one warning is logged for each of the seven rows.
    for (const auto& [filter, name] : std::vector<std::pair<std::string, std::string>>{{"", "../up"},
                                                                                       {"", "a/b"},
                                                                                       {"", "a\\b"},
                                                                                       {"", "tab\there"},
                                                                                       {"lev_el", "x"},
                                                                                       {"..", "x"},
                                                                                       {"", "~home"}}) {
        EXPECT_EQ(recorder.SequenceID(filter, name), "") << filter << " " << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7u);
    EXPECT_TRUE(log.Entries()[0].text.starts_with("[Input Recorder] "));
    // StartRecording takes a finished ID, not a name, and has to refuse a bad one by itself. The
    // four files written above must still be the only ones in the folder.
    EXPECT_FALSE(recorder.StartRecording("../x"));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator{}), 4);
}

TEST_F(InputRecorderTest, BadLinesAreSkippedWithAWarningNamingFileAndLine) {
    Write("global_x_1", "0;0;1;1;2;0;0;False\r\nnot a line\n\n0.5;0;1;1;3;0;0;False\n");
    engine::Log::Capture log;
    EXPECT_FLOAT_EQ(recorder.LoadSequence("global_x_1"), 0.5f);
    EXPECT_EQ(recorder.RecordedSession().size(), 2u);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Entries()[0].text,
              "[Input Recorder] Skipped line 2 of ControlSequence_global_x_1.csv: it does not read");
    // A load that finds no file also drops the two records loaded before; otherwise StartPlayback
    // would replay the old sequence.
    EXPECT_FLOAT_EQ(recorder.LoadSequence("global_missing_1"), 0.0f);
    EXPECT_TRUE(recorder.RecordedSession().empty());
    EXPECT_FALSE(recorder.StartPlayback());  // nothing to play
}

TEST_F(InputRecorderTest, RecordThenReplayGivesTheSameNotificationsAtTheRightTimes) {
    // One frame passes first, so the times in the file are right only if they count from
    // StartRecording.
    Step();
    const std::string id = recorder.SequenceID("", "tap");
    ASSERT_TRUE(recorder.StartRecording(id));
    // The press is seen in the third frame of the recording, at 3 / 64 = 0.046875 s, and the move
    // and the release one frame later each. The movement is the new point less the old: (110,190)
    // - (100,200) = (10,-10).
    Step(2);
    Down(0, {100, 200});
    Step();
    MoveTo(0, {110, 190});
    Step();
    Up(0, {110, 190});
    Step();
    // The recorder is one of the manager's receivers while it records, and stopping takes it out
    // again.
    recorder.StopRecording();
    EXPECT_TRUE(manager().Controllables().empty());
    const std::string text = Read(id);
    EXPECT_EQ(text,
              "0.046875;0;100;200;2;0;0;False\n"
              "0.0625;0;110;190;1;10;-10;False\n"
              "0.078125;0;110;190;3;0;0;False\n");

    Lines journal;
    Receiver game("game", journal);
    manager().AddControllable(game);
    // Cleared after the receiver is added, so that the journal holds nothing but the replay.
    journal.clear();
    EXPECT_FLOAT_EQ(recorder.LoadSequence(id), 0.078125f);
    int ended = 0;
    auto endSub = RecordedInputPlaybackController::OnPlaybackEnd.Subscribe([&] { ++ended; });
    ASSERT_TRUE(recorder.StartPlayback());
    EXPECT_FALSE(recorder.StartPlayback());  // one at a time
    // Replay keeps the recorded distances: nothing is due in two frames, the press comes in the
    // third, and the move and release in the fourth and fifth. The end is told once, in the frame
    // of the last record.
    Step(2);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (Lines{"game press 0 (100,200) 0.046875"}));
    Step(2);
    EXPECT_EQ(journal, (Lines{"game press 0 (100,200) 0.046875", "game move 0 (110,190) (10,-10) 0.0625",
                              "game release 0 (110,190) 0.078125"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(RecordedInputPlaybackController::IsPlaying());

    // DeleteActiveSequence takes no ID, so the sequence to delete is loaded first.
    recorder.LoadSequence(id);
    ASSERT_TRUE(recorder.DeleteActiveSequence());
    EXPECT_TRUE(recorder.ListAllSequences("").empty());
}

TEST_F(InputRecorderTest, AReplayedPressOverNoInterfaceIsDroppedWithAWarning) {
    // No interface is installed here, so the press marked True finds no element, and the game does
    // not get it either. The release is marked False and still arrives, without its press.
    Write("global_ui_1", "0;0;5;5;2;0;0;True\n0;0;5;5;3;0;0;False\n");
    Lines journal;
    Receiver game("game", journal);
    manager().AddControllable(game);
    journal.clear();
    recorder.LoadSequence("global_ui_1");
    engine::Log::Capture log;
    ASSERT_TRUE(recorder.StartPlayback());
    Step();
    EXPECT_EQ(journal, (Lines{"game release 0 (5,5) 0"}));
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Entries()[0].text, "[Input Recorder] Trying to playback press event on unknown UI element");
}

TEST_F(InputRecorderTest, APressOnTheInterfaceReplaysAsPointerEventsOnTheElementInOrder) {
    Lines journal;
    FakeUI& ui = InstallUI();
    ui.journal = &journal;
    auto* button = engine::GameObject::Create("Button");
    ui.elements.push_back({engine::Rect(0, 0, 50, 50), button});
    // All three records are due at time 0, so one step replays them in file order. Only the press
    // is marked as on the interface, yet the move and the release go to the same button. For each
    // record the pointer events come before the game's notification.
    Write("global_ui_1", "0;0;5;5;2;0;0;True\n0;0;8;5;1;3;0;False\n0;0;8;5;3;0;0;False\n");
    Receiver game("game", journal);
    manager().AddControllable(game);
    journal.clear();
    recorder.LoadSequence("global_ui_1");
    ASSERT_TRUE(recorder.StartPlayback());
    Step();
    EXPECT_EQ(journal, (Lines{"Button down (5,5)", "Button begin-drag (5,5)", "Button potential-drag (5,5)",
                              "game press 0 (5,5) 0", "Button move (8,5) (3,0)", "Button drag (8,5)",
                              "game move 0 (8,5) (3,0) 0", "Button click (8,5)", "Button up (8,5)",
                              "Button end-drag (8,5)", "game release 0 (8,5) 0"}));
}

}  // namespace
