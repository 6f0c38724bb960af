// The native bridge: the Android backend's Java calls over a recording bridge (start-up, every
// dialog form, notifications, sharing, vibration), the plug-in's dialog answers as they arrive
// through the engine's messages, and the desktop backend's answers.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/Dialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/AndroidNative.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Corvane/Modules/MobileToolkit/Native/StandaloneNative.h"
#include "ToolkitFixture.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/Errors.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

using namespace Corvane;

namespace {

using Calls = std::vector<std::string>;

// What start-up sends the plug-in and the activity, in order: the plug-in learns the object's
// name, its instance is read, the three features that have a plug-in object take it, and the
// vibrator comes from the activity (the engine's player class released at once).
const Calls kStartUp = {
    "FindClass com.lantermoss.cvn.androidnative.CVN_AndroidNative -> #1",
    "static #1.Initialize(\"Native\")",
    "static #1.Instance -> #2",
    "#2.Dialogs() -> #3",
    "#2.SocialSharing() -> #4",
    "#2.LocalNotifications() -> #5",
    "PlayerClass -> #6",
    "static #6.currentActivity -> #7",
    "#7.getSystemService(\"vibrator\") -> #8",
    "#7.getApplicationContext() -> #9",
    "FindClass android.content.Context -> #10",
    "static #10.VIBRATOR_SERVICE -> \"vibrator\"",
    "#9.getSystemService(\"vibrator\") -> #11",
    "release #6",
    "release #7",
};

struct AndroidNativeTest : toolkittest::ToolkitFixture {
    AndroidNativeTest() {
        engine::ApplicationConfig config;
        config.productName = "Runner";
        config.dataFolder = data.string();
        // The platform decides which backend start-up creates, so it is configured before any test
        // makes a manager.
        config.platform = engine::RuntimePlatform::Android;
        engine::Application::Configure(config);
        // Start-up reads this name from Java and passes it to getSystemService. Without the canned
        // answer the recorded calls would not match kStartUp.
        bridge->SetStringAnswer("VIBRATOR_SERVICE", "vibrator");
        engine::JavaBridge::Use(bridge);
    }
    // The bridge is installed for the whole process; left in place, it would go on recording in
    // tests that come later.
    ~AndroidNativeTest() override { engine::JavaBridge::Use(nullptr); }

    // As start-up makes it.
    void MakeNative() {
        // The name matters twice: start-up sends it to the plug-in, and the plug-in's answers are
        // addressed to the object that bears it. The front component is added before the backend,
        // as the order of the components on the object requires.
        engine::GameObject* native = engine::GameObject::Create("Native");
        native->AddComponent<CVNNative>();
        CVNNative::SetActivePlatform(native->AddComponent<AndroidNative>());
    }
    // What the backend sent since start-up.
    Calls Sent() const {
        // Skips as many calls as kStartUp has. The bridge must therefore hold at least that many,
        // which is not so after ClearCalls() or when the backend was made without a bridge; the
        // iterator would then start past the end.
        return Calls(bridge->Calls().begin() + static_cast<long>(kStartUp.size()), bridge->Calls().end());
    }
    // The plug-in's answer, delivered as the engine delivers it.
    void Answer(const std::string& text) {
        // The frame run after the delivery lets the message reach the object, so callers can check
        // their callbacks straight away.
        engine::JavaBridge::DeliverMessage("Native", "DialogCallback", text);
        Frames(1);
    }

    // Shared with the engine. The fixture's own pointer keeps the recording readable after the
    // bridge has been uninstalled.
    std::shared_ptr<engine::RecordingJavaBridge> bridge = std::make_shared<engine::RecordingJavaBridge>();
};

}  // namespace

TEST_F(AndroidNativeTest, StartUpOnAPhoneMakesTheAndroidBackendAndTalksToThePluginInOrder) {
    // Goes through the manager and not MakeNative(), so the choice of the backend by platform is
    // tested as well. Mode -1 without internet checks leaves little more than the native object to
    // be made.
    engine::GameObject* go = engine::GameObject::Create("MobileToolkit");
    go->SetActive(false);
    auto* manager = go->AddComponent<MobileToolkitManager>();
    manager->m_SceneToLoad = -1;
    manager->m_EnableInternetChecks = false;
    go->SetActive(true);
    Frames(1);

    // Compares the whole list, so an extra, missing or reordered call fails here. Sent() relies on
    // the same list to find where start-up ends.
    EXPECT_EQ(bridge->Calls(), kStartUp);
    EXPECT_NE(dynamic_cast<Android::Dialogs*>(CVNNative::Dialogs()), nullptr);
    EXPECT_EQ(CVNNative::TrackingAuthorization()->GetTrackingAuthorizationStatus(),
              TrackingAuthorizationStatus::Authorized);
    // The features sit on the backend's object, in their order, after the front and the backend.
    std::vector<engine::Component*> components = engine::GameObject::Find("Native")->GetComponents<engine::Component>();
    // Five features in places 3 to 7, after three other components that include the front and the
    // backend. The size is asserted first because the casts below index the vector.
    ASSERT_EQ(components.size(), 8u);
    EXPECT_NE(dynamic_cast<Android::Dialogs*>(components[3]), nullptr);
    EXPECT_NE(dynamic_cast<Android::SocialSharing*>(components[4]), nullptr);
    EXPECT_NE(dynamic_cast<Android::LocalNotifications*>(components[5]), nullptr);
    EXPECT_NE(dynamic_cast<Android::Vibrations*>(components[6]), nullptr);
    EXPECT_NE(dynamic_cast<Android::TrackingAuthorization*>(components[7]), nullptr);
}

TEST_F(AndroidNativeTest, EveryDialogFormCallsItsJavaMethodWithTheButtonTextsOnly) {
    MakeNative();
    IDialogs* dialogs = CVNNative::Dialogs();
    dialogs->ShowDialog("T", "M", "OK", {});
    dialogs->ShowDialog(
        "T", "M", "Yes", [] {}, "No", [] {});
    // Gives the same Java call as the form with one callback per button. Java learns only the
    // texts; which callback belongs to an answer is known on this side alone.
    dialogs->ShowDialog("T", "M", "Yes", "No", [](int) {});
    dialogs->ShowDialog(
        "T", "M", "A", [] {}, "B", {}, "C", [] {});
    dialogs->ShowDialog("T", "M", "A", "B", "C", [](int) {});
    // The quotes inside the text come back escaped in the recording, which keeps an argument
    // distinct from the quotes around it.
    dialogs->ShowLoaderDialog("Wait", "Loading \"level\"");
    dialogs->HideLoaderDialog();
    dialogs->ShowRateDialog();
    EXPECT_EQ(Sent(), (Calls{
                          "#3.DisplayOneButtonDialog(\"T\", \"M\", \"OK\")",
                          "#3.DisplayTwoButtonDialog(\"T\", \"M\", \"Yes\", \"No\")",
                          "#3.DisplayTwoButtonDialog(\"T\", \"M\", \"Yes\", \"No\")",
                          "#3.DisplayThreeButtonDialog(\"T\", \"M\", \"A\", \"B\", \"C\")",
                          "#3.DisplayThreeButtonDialog(\"T\", \"M\", \"A\", \"B\", \"C\")",
                          "#3.DisplayLoaderDialog(\"Wait\", \"Loading \\\"level\\\"\")",
                          "#3.HideLoaderDialog()",
                          "#3.DisplayRateDialog()",
                      }));
}

TEST_F(AndroidNativeTest, APlaytestBuildNeverOpensTheRateDialog) {
    const std::filesystem::path content = toolkittest::FolderFor("content");
    std::filesystem::create_directories(content / "Resources");
    std::ofstream(content / "Resources" / "MTBuildSettings.json")
        << R"({"$type": "Corvane.BuildSettings", "IsPlaytestBuild": true})";
    // The content root is set before the backend is made, so the playtest setting is in place
    // whenever it is first read.
    world.Service<engine::ContentService>().UseContentRoot(content.string());
    MakeNative();
    CVNNative::Dialogs()->ShowRateDialog();
    // Nothing goes out at all, so the dialog is held back before Java is reached.
    EXPECT_EQ(Sent(), Calls{});
    std::filesystem::remove_all(content);
}

namespace {

// One value per way of calling ShowDialog. None shows nothing and stands for a first dialog with
// no earlier one.
enum class Form { None, OneButton, TwoButtons, ThreeButtons, TwoIndexed, ThreeIndexed };

struct AnswerCase {
    const char* name;
    Form before;  // an earlier dialog whose callbacks may still be recorded
    Form form;
    const char* text;
    Calls ran;  // the callbacks that ran, in order
    // True when the text is rejected as a button index. A valid index that has no callback runs
    // nothing and leaves this false, as in one_button_1_has_no_callback.
    bool warned;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The callbacks run after this function has returned. The tag is therefore copied into them, while
// ran is held by reference and must outlive the dialog. With the tag "new", pressing button 1
// records "new button 1", or "new index 1" in the indexed forms.
void Show(IDialogs& dialogs, Form form, const std::string& tag, Calls& ran) {
    const auto button = [&ran, tag](int i) {
        return [&ran, tag, i] { ran.push_back(tag + " button " + std::to_string(i)); };
    };
    const auto indexed = [&ran, tag](int i) { ran.push_back(tag + " index " + std::to_string(i)); };
    switch (form) {
        case Form::None: break;
        case Form::OneButton: dialogs.ShowDialog("T", "M", "A", button(0)); break;
        case Form::TwoButtons: dialogs.ShowDialog("T", "M", "A", button(0), "B", button(1)); break;
        case Form::ThreeButtons: dialogs.ShowDialog("T", "M", "A", button(0), "B", button(1), "C", button(2)); break;
        case Form::TwoIndexed: dialogs.ShowDialog("T", "M", "A", "B", indexed); break;
        case Form::ThreeIndexed: dialogs.ShowDialog("T", "M", "A", "B", "C", indexed); break;
    }
}

struct DialogAnswers : AndroidNativeTest, ::testing::WithParamInterface<AnswerCase> {};

}  // namespace

TEST_P(DialogAnswers, ThePluginsAnswerRunsTheLatestDialogsCallback) {
    const AnswerCase& c = GetParam();
    MakeNative();
    Calls ran;
    // No answer is given between the two dialogs, so the callbacks of the first are still recorded
    // when the second opens. An entry tagged "old" in the result would mean that one of them
    // survived.
    Show(*CVNNative::Dialogs(), c.before, "old", ran);
    Show(*CVNNative::Dialogs(), c.form, "new", ran);
    Answer(c.text);
    EXPECT_EQ(ran, c.ran);
    // Compared for equality, so an unexpected warning fails a case just as a missing one does.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no button index"), c.warned);
}

// An answer counts only if the whole text is a number from 0 to 2: extra characters, a leading
// space or a sign are rejected, and 99999999999 doesn't fit an int, which ends at 2147483647. The
// limit doesn't follow the dialog shown: "2" after a one-button dialog is silently without effect,
// while "3" brings the warning even with three buttons.
INSTANTIATE_TEST_SUITE_P(
    Native, DialogAnswers,
    ::testing::Values(
        AnswerCase{"one_button_0", Form::None, Form::OneButton, "0", {"new button 0"}, false},
        AnswerCase{"one_button_1_has_no_callback", Form::None, Form::OneButton, "1", {}, false},
        AnswerCase{"two_buttons_1", Form::None, Form::TwoButtons, "1", {"new button 1"}, false},
        AnswerCase{"three_buttons_2", Form::None, Form::ThreeButtons, "2", {"new button 2"}, false},
        AnswerCase{"two_indexed_1", Form::None, Form::TwoIndexed, "1", {"new index 1"}, false},
        AnswerCase{"three_indexed_2", Form::None, Form::ThreeIndexed, "2", {"new index 2"}, false},
        AnswerCase{
            "indexed_wins_over_stale_buttons", Form::ThreeButtons, Form::TwoIndexed, "0", {"new index 0"}, false},
        AnswerCase{"buttons_clear_a_stale_index", Form::TwoIndexed, Form::TwoButtons, "1", {"new button 1"}, false},
        AnswerCase{"one_button_drops_stale_buttons", Form::ThreeButtons, Form::OneButton, "2", {}, false},
        AnswerCase{"text_not_a_number", Form::None, Form::TwoIndexed, "yes", {}, true},
        AnswerCase{"empty_text", Form::None, Form::TwoButtons, "", {}, true},
        AnswerCase{"trailing_text", Form::None, Form::TwoButtons, "1;rm", {}, true},
        AnswerCase{"leading_space", Form::None, Form::TwoButtons, " 1", {}, true},
        AnswerCase{"negative", Form::None, Form::TwoIndexed, "-1", {}, true},
        AnswerCase{"past_the_third_button", Form::None, Form::ThreeIndexed, "3", {}, true},
        AnswerCase{"too_large_for_an_int", Form::None, Form::ThreeIndexed, "99999999999", {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AndroidNativeTest, CallbacksStayRecordedSoARepeatedAnswerRunsThemAgain) {
    MakeNative();
    int erased = 0;
    CVNNative::Dialogs()->ShowDialog("Erase?", "M", "Erase", [&] { ++erased; }, "Cancel", {});
    Answer("0");
    Answer("0");
    // An answer doesn't use up the callbacks; they stay until another dialog replaces them, so
    // each delivery runs them once more.
    EXPECT_EQ(erased, 2);
    // A callback that opens the next dialog replaces the recorded ones while it runs.
    Calls ran;
    // The first answer runs this callback, which overwrites the very record it was called from.
    // The second answer then belongs to the indexed dialog, so "1" gives "next index 1" and
    // nothing else.
    CVNNative::Dialogs()->ShowDialog("T", "M", "A",
                                     [&] { Show(*CVNNative::Dialogs(), Form::TwoIndexed, "next", ran); });
    Answer("0");
    Answer("1");
    EXPECT_EQ(ran, Calls{"next index 1"});
}

TEST_F(AndroidNativeTest, NotificationsNeedTheChannelFirstAndTheChannelIsMadeOnce) {
    MakeNative();
    ILocalNotifications* notifications = CVNNative::LocalNotifications();
    notifications->ScheduleNotification(7, "T", "C", "icon", 60);
    notifications->CancelNotification(7);
    EXPECT_EQ(Sent(), Calls{});
    // One error for each refused call, and neither of them reached Java.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LocalNotifications] Not initialized! Please initialize first"));

    notifications->Initialize("daily", "Daily", "Daily reminders");
    // The first channel stays: this call sends nothing, as the list below with its single channel
    // shows.
    notifications->Initialize("other", "Other", "Ignored");
    notifications->ScheduleNotification(7, "T", "C", "icon", 60);
    // A date is turned into a delay in whole seconds from now. The extra half second covers the
    // time that passes before the backend reads the clock, so the result is 90 and not 89.
    notifications->ScheduleNotification(8, "T", "C", "icon", engine::DateTime::Now().AddSeconds(90.5));
    notifications->CancelNotification(7);
    EXPECT_EQ(Sent(), (Calls{
                          "#5.CreateNotificationChannel(\"daily\", \"Daily\", \"Daily reminders\")",
                          "#5.CreateNotification(7, \"T\", \"C\", \"icon\", \"app_icon\", 60)",
                          "#5.CreateNotification(8, \"T\", \"C\", \"icon\", \"app_icon\", 90)",
                          "#5.CancelNotification(7)",
                      }));
}

TEST_F(AndroidNativeTest, SharingWritesTheImageAsJpegInTheDataFolderThenSharesItsPath) {
    MakeNative();
    bridge->SetStringAnswer("GetShareImageName", "share.jpg");
    // Sharing text alone still calls the method with three parameters, the image path being left
    // empty.
    CVNNative::SocialSharing()->ShareText("Subject", "Text");
    engine::Texture2D image(8, 4);
    CVNNative::SocialSharing()->ShareImageWithCaption("Subject", "Look", image);
    const std::string path = engine::Application::persistentDataPath() + "/share.jpg";
    // The order counts: the file name is asked from the plug-in first, and the call that shares
    // the image carries the full path in the data folder.
    EXPECT_EQ(Sent(), (Calls{
                          "#4.ShareText(\"Subject\", \"Text\", \"\")",
                          "#4.GetShareImageName() -> \"share.jpg\"",
                          "#4.ShareText(\"Subject\", \"Look\", \"" + path + "\")",
                      }));
    std::ifstream file(path, std::ios::binary);
    std::string head(2, '\0');
    ASSERT_TRUE(file.read(head.data(), 2));
    // Every JPEG file starts with the bytes FF D8, so this shows that the image was really encoded
    // and not just given a .jpg name.
    EXPECT_EQ(head, "\xFF\xD8");
    EXPECT_EQ(CVNNative::SocialSharing()->GetShareImageLocation(), path);
}

TEST_F(AndroidNativeTest, AShareImageNameThatIsNoPlainFileNameIsRefused) {
    MakeNative();
    engine::Texture2D image(2, 2);
    for (const char* name : {"../escape.jpg", "sub/share.jpg", "/tmp/share.jpg", "..", ""}) {
        bridge->SetStringAnswer("GetShareImageName", name);
        // This also throws away the start-up calls, so the bridge's list is read directly below;
        // Sent() would skip entries that are no longer there.
        bridge->ClearCalls();
        // Without this, the error from the previous name would satisfy the check for the current
        // one.
        log.Clear();
        CVNNative::SocialSharing()->ShareImageWithCaption("S", "T", image);
        EXPECT_EQ(bridge->Calls().size(), 1u) << name << ": only the name was asked for";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SocialSharing]")) << name;
        // A refused name leaves no location behind, so a caller can't pick up a path to a file
        // that was not written.
        EXPECT_EQ(CVNNative::SocialSharing()->GetShareImageLocation(), "") << name;
    }
    // Looks where "../escape.jpg" would land when joined to the data folder, which is one level
    // above it.
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "escape.jpg"));
    EXPECT_FALSE(std::filesystem::exists(data / "share.jpg"));
    EXPECT_FALSE(std::filesystem::exists(data / "sub"));
}

TEST_F(AndroidNativeTest, VibrationBuzzesForThirtyThreeMillisecondsOnlyWithAVibrator) {
    MakeNative();
    // No answer has been set yet, so hasVibrator() gives false and the recording shows the
    // question without a vibrate call after it.
    CVNNative::Vibrations()->VibrateShort();
    bridge->SetBoolAnswer("hasVibrator", true);
    CVNNative::Vibrations()->VibrateShort();
    // Two references are in play: #11, got through the application context, is asked whether there
    // is a vibrator, and #8, got from the activity, does the buzzing. The L marks a Java long.
    EXPECT_EQ(Sent(), (Calls{"#11.hasVibrator() -> false", "#11.hasVibrator() -> true", "#8.vibrate(33L)"}));
}

TEST_F(AndroidNativeTest, WithoutABridgeTheBackendLogsAndStaysQuiet) {
    // Takes out the bridge that the fixture installed, before the backend is made, so start-up
    // itself has to cope without one.
    engine::JavaBridge::Use(nullptr);
    MakeNative();
    CVNNative::Dialogs()->ShowDialog("T", "M", "OK", {});
    CVNNative::Vibrations()->VibrateShort();
    EXPECT_FALSE(CVNNative::Vibrations()->HasVibration());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Java bridge"));
    // Still empty, so not even the start-up calls were sent; Sent() can't be used here.
    EXPECT_EQ(bridge->Calls(), Calls{});
}

TEST_F(AndroidNativeTest, DestroyingTheBackendReleasesEveryJavaReference) {
    MakeNative();
    engine::Destroy(engine::GameObject::Find("Native"));
    Frames(1);
    // Start-up releases the player class and the activity itself. The other references are held by
    // the backend and its features and must go when their object is destroyed, which the frame
    // above gives time for.
    EXPECT_TRUE(bridge->Live().empty());
}

namespace {

// The same assembly as MakeNative() but with the desktop backend and no Java bridge. It is done in
// the constructor, so each test finds the features ready.
struct DesktopNative : toolkittest::ToolkitFixture {
    DesktopNative() {
        engine::GameObject* native = engine::GameObject::Create("Native");
        native->AddComponent<CVNNative>();
        CVNNative::SetActivePlatform(native->AddComponent<StandaloneNative>());
    }
};

}  // namespace

TEST_F(DesktopNative, AConfirmationIsAnsweredInsideTheCallWithTheFirstButtonAndLogged) {
    Calls ran;
    CVNNative::Dialogs()->ShowDialog(
        "Forget me?", "Sure?", "Erase", [&] { ran.push_back("erase"); }, "Cancel", [&] { ran.push_back("cancel"); });
    // Checked with no frame in between: the callback has already run when ShowDialog returns, so
    // what it uses must be ready before the call.
    EXPECT_EQ(ran, Calls{"erase"});
    CVNNative::Dialogs()->ShowDialog("T", "M", "A", "B", "C",
                                     [&](int i) { ran.push_back("index " + std::to_string(i)); });
    EXPECT_EQ(ran, (Calls{"erase", "index 0"}));
    // A test chooses the button; empty callbacks are skipped.
    Standalone::Dialogs::AnsweredButton() = 1;
    // Button 1 is the chosen one and its callback is empty. The dialog is still recorded as shown,
    // but nothing is called.
    CVNNative::Dialogs()->ShowDialog("T", "M", "A", {}, "B", {}, "C", {});
    // The chosen index 1 lies past the single button of this dialog, and still its one callback
    // runs.
    CVNNative::Dialogs()->ShowDialog("Only", "M", "OK", [&] { ran.push_back("only"); });
    EXPECT_EQ(ran, (Calls{"erase", "index 0", "only"}));
    EXPECT_EQ(Standalone::Dialogs::ShownDialogs(),
              (std::vector<Standalone::Dialogs::Shown>{{"Forget me?", "Sure?", {"Erase", "Cancel"}},
                                                       {"T", "M", {"A", "B", "C"}},
                                                       {"T", "M", {"A", "B", "C"}},
                                                       {"Only", "M", {"OK"}}}));
    // The line holds the title, the message, the buttons in order and, after the arrow, the text
    // of the one that was answered.
    EXPECT_TRUE(log.Contains("[Native] dialog \"Forget me?\": Sure? [Erase] [Cancel] -> Erase"));
}

TEST_F(DesktopNative, TheOtherFeaturesAnswerLocally) {
    CVNNative::LocalNotifications()->ScheduleNotification(1, "T", "C", "icon", 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LocalNotifications] Not initialized! Please initialize first"));
    // Clears the expected error, so the count of 0 below speaks for the calls made after
    // Initialize alone.
    log.Clear();
    CVNNative::LocalNotifications()->Initialize("c", "C", "D");
    CVNNative::LocalNotifications()->ScheduleNotification(1, "T", "C", "icon", 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The desktop has no shared image, and asking for its place throws instead of giving an empty
    // path as the Android backend does after a refused name.
    EXPECT_THROW(CVNNative::SocialSharing()->GetShareImageLocation(), engine::NotImplementedError);
    EXPECT_FALSE(CVNNative::Vibrations()->HasVibration());
    EXPECT_EQ(CVNNative::TrackingAuthorization()->GetTrackingAuthorizationStatus(),
              TrackingAuthorizationStatus::Authorized);
}
