// Consent: the first-launch panel's agree box and accept, the consent callbacks, the privacy
// panel's switches and Back, the texts by language, forget-me and the privacy link.
#include <gtest/gtest.h>
#include <ostream>

#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRLink.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"

using namespace Corvane;
using namespace toolkittest;

namespace {

// The counter sits outside the fixture because CountCall is a plain function and cannot capture a
// member. Its fixed identity is also what lets a test add the same callback twice and expect one
// run.
int calls = 0;
void CountCall() { ++calls; }

// The counter outlives each fixture, so the constructor sets it back to zero. Most checks go
// through Find after a frame has run, reading the panel that the code under test put into the
// scene.
struct GDPRTest : ToolkitFixture {
    GDPRTest() { calls = 0; }

    // The product name is set along with the language because the panel headers are expected to
    // contain it, as in "Welcome to Runner!". The data folder is the fixture's own.
    void UseLanguage(const char* language) {
        engine::ApplicationConfig config;
        config.productName = "Runner";
        config.dataFolder = data.string();
        config.commandLine.language = language;
        engine::Application::Configure(config);
    }
    // Null when the scene has none, which the tests also use to check that a panel is gone.
    template <class T> T* Find() {
        auto found = engine::FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    // Starts recording what the analytics platforms are sent (after the session start).
    void StartAnalytics() {
        // The recorder is registered before the start so that the start picks it up. Clearing
        // comes last, since starting itself sends session_start.
        RegisterRecorder();
        CvxAnalytics::Initialize();
        Events().clear();
    }
    // Keeps the sending order and drops parameters, so a test can compare whole sequences.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(GDPRTest, TheAgreeBoxUnlocksOkAndAcceptGrantsBothOnce) {
    Profile().EnforceGDPR();
    GDPR::AddConsentCallback(&CountCall);
    GDPR::AddConsentCallback(&CountCall);  // the same callback: queued once
    GDPR::AskConsentIfNeeded(&CountCall);  // asked with one: queued with it
    Frames(1);
    GDPRPanel* panel = Find<GDPRPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_TXT_Header->text(), "Welcome to Runner!");
    EXPECT_FALSE(panel->m_BTN_OK->interactable());  // as the template has it

    // One snapshot of everything a tick is meant to change, taken after each press.
    struct Look {
        bool check, agreeShadow, okInteractable, okShadow;
        float agreeAlpha;
    };
    const auto look = [&] {
        return Look{panel->m_BTN_Agree_Checkmark->activeSelf(), panel->m_BTN_AgreeShadow->enabled(),
                    panel->m_BTN_OK->interactable(), panel->m_BTN_OKShadow->enabled(),
                    panel->m_BTN_AgreeMainImage->color().a};
    };
    // Kept to show that ticking fades the image through its alpha and leaves its red channel
    // alone.
    const engine::Color before = panel->m_BTN_AgreeMainImage->color();
    // The box starts unticked, so the first press agrees. The sequence ends on true because OK has
    // to be unlocked for the accept further down.
    for (const bool agreed : {true, false, true}) {
        panel->m_BTN_Agree->onClick().Invoke();  // the box as the player ticks it
        const Look l = look();
        EXPECT_EQ(panel->m_Agreement, agreed);
        EXPECT_EQ(l.check, agreed);
        // The two shadows trade places: once agreed, the box loses its shadow and goes to half
        // alpha while OK becomes pressable and gains one. Unticking must restore all of it.
        EXPECT_EQ(l.agreeShadow, !agreed);
        EXPECT_EQ(l.okInteractable, agreed);
        EXPECT_EQ(l.okShadow, agreed);
        EXPECT_FLOAT_EQ(l.agreeAlpha, agreed ? 0.5f : 1.0f);
        EXPECT_EQ(panel->m_BTN_AgreeMainImage->color().r, before.r);
    }
    // Ticking the box is not an answer yet, so the queued callbacks still wait.
    EXPECT_EQ(calls, 0);
    RegisterRecorder();
    CvxAnalytics::Initialize();  // waits for the answer too
    // Although Initialize was called, no platform exists until the player answers. The accept
    // below releases that start, and only then is the recorder set.
    EXPECT_EQ(recorder, nullptr);
    panel->m_BTN_OK->onClick().Invoke();
    // No frame has run since the click, so the panel still exists and can take this second call.
    // It must neither run the callbacks again nor send a second gdpr_initialconsent.
    panel->Accept();      // pressed again before the panel goes
    EXPECT_EQ(calls, 2);  // the callback added twice ran once, the one of the ask once
    EXPECT_EQ(GDPR::PendingConsentCallbacks(), 0u);
    ASSERT_NE(recorder, nullptr);
    // Analytics start before the consent is reported, so session_start comes first.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"session_start", "gdpr_initialconsent"}));
    Frames(1);
    EXPECT_EQ(Find<GDPRPanel>(), nullptr);
    // Stored: the next launch reads both consents and does not ask.
    MobileToolkitProfile::ResetInstance();
    EXPECT_EQ(Profile().AskConsent(), Ask::HasAsked);
    EXPECT_TRUE(Profile().AdsConsent());
    EXPECT_TRUE(Profile().AnalyticsConsent());
    // With the answer stored there is nothing to ask: the callback runs within the call, taking
    // calls from 2 to 3, and no panel opens.
    GDPR::AskConsentIfNeeded(&CountCall);
    EXPECT_EQ(calls, 3);  // at once
    Frames(1);
    EXPECT_EQ(Find<GDPRPanel>(), nullptr);
}

TEST_F(GDPRTest, QuittingWithThePanelOpenAsksAgain) {
    Profile().EnforceGDPR();
    GDPR::AskConsentIfNeeded();
    Frames(2);
    ASSERT_NE(Find<GDPRPanel>(), nullptr);
    // Dropping the instance makes the following Profile() read what was stored. Showing the panel
    // must not count as an answer, so the state is still Default.
    MobileToolkitProfile::ResetInstance();  // the next launch
    EXPECT_EQ(Profile().AskConsent(), Ask::Default);
}

TEST_F(GDPRTest, PanelsAreMadeOnlyForKnownProjectTypes) {
    EXPECT_NE(GDPRPanel::InstantiatePanel(ProjectType::Production), nullptr);
    EXPECT_NE(GDPRPanel::InstantiatePanel(ProjectType::VZero), nullptr);
    // The cast builds a value outside the known types. The result is null, without an error in the
    // log, so callers have to check for it.
    EXPECT_EQ(GDPRPanel::InstantiatePanel(static_cast<ProjectType>(7)), nullptr);
    EXPECT_NE(GDPRPrivacy::InstantiatePanel(ProjectType::VZero), nullptr);
    EXPECT_EQ(GDPRPrivacy::InstantiatePanel(static_cast<ProjectType>(-1)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GDPRTest, BackStoresAChangeSendsItFirstAndAnnouncesItOnce) {
    // The last three fields describe the state after Back: whether a change was stored and
    // announced, then the two consents.
    struct Case {
        const char* label;
        std::vector<int> presses;  // 0 ads, 1 analytics
        std::vector<std::string> events;
        bool stored, ads, analytics;
    };
    // A press counts as a change even if it ends where it began: "pressed back" turns analytics
    // off and on again, yet both consents are stored and sent as True. In "both off" analytics is
    // pressed first, but the ad event still goes out first.
    const Case cases[] = {
        {"untouched", {}, {}, false, true, true},
        {"ads off", {0}, {"gdpr_adconsent_False", "gdpr_analyticsconsent_True"}, true, false, true},
        {"both off", {1, 0}, {"gdpr_adconsent_False", "gdpr_analyticsconsent_False"}, true, false, false},
        {"pressed back", {1, 1}, {"gdpr_adconsent_True", "gdpr_analyticsconsent_True"}, true, true, true},
    };
    // Started once for all rows, so the rows share one recorder and each has to clear its events.
    StartAnalytics();
    for (const Case& c : cases) {
        // Puts both consents back to granted, whatever the previous row left. The events are
        // cleared afterwards, so nothing this sends is counted for the row.
        Profile().SetConsent(true, true);
        Events().clear();
        std::vector<std::string> order;
        // The lambda holds this row's order by reference, so the subscription must not outlive the
        // row. It reads the profile when called, so "changed ads 0" in the "ads off" row shows
        // that the new value was stored before the announcement.
        auto changed = GDPR::OnConsentChanged.Subscribe(
            [&] { order.push_back("changed ads " + std::to_string(Profile().AdsConsent())); });
        GDPR::ChangeGDPRSettings();
        Frames(1);
        GDPRPrivacy* panel = Find<GDPRPrivacy>();
        ASSERT_NE(panel, nullptr) << c.label;
        EXPECT_TRUE(panel->m_AdsON->activeSelf()) << c.label;
        EXPECT_FALSE(panel->m_AdsOFF->activeSelf()) << c.label;
        for (int press : c.presses) (press == 0 ? panel->m_AdsButton : panel->m_AnalyticsButton)->onClick().Invoke();
        // The switches show the pending choice at once, while the profile below still holds the
        // old one.
        EXPECT_EQ(panel->m_AdsOFF->activeSelf(), !c.ads) << c.label;
        EXPECT_EQ(panel->m_AnalyticsON->activeSelf(), c.analytics) << c.label;
        EXPECT_TRUE(Profile().AdsConsent()) << c.label;  // nothing stored before Back
        panel->m_BackButton->onClick().Invoke();
        // A second Back before the panel goes must not send or announce again; the event list and
        // the size of order below would show it.
        panel->Back();
        EXPECT_EQ(EventNames(), c.events) << c.label;
        EXPECT_EQ(order.size(), c.stored ? 1u : 0u) << c.label;
        if (c.stored) {
            EXPECT_EQ(order[0], "changed ads " + std::to_string(c.ads)) << c.label;
        }
        EXPECT_EQ(Profile().AdsConsent(), c.ads) << c.label;
        EXPECT_EQ(Profile().AnalyticsConsent(), c.analytics) << c.label;
        // If the platform was never told about consent, that counts as granted, which is the state
        // each row starts from.
        EXPECT_EQ(recorder->consents.empty() ? true : recorder->consents.back(), c.analytics) << c.label;
        // The panel disappears once a frame has run. It must be gone before the next row, or Find
        // could return the old one.
        Frames(1);
        EXPECT_EQ(Find<GDPRPrivacy>(), nullptr) << c.label;
    }
}

TEST_F(GDPRTest, TextsComeInFrenchOnAFrenchDeviceAndInEnglishOtherwise) {
    struct Case {
        const char* language;
        const char* resource;
        const char* header;
        const char* back;
    };
    // French has its own document; the other three languages, including the neutral "C", fall back
    // to English.
    const Case cases[] = {{"French", "gdpr_fr", "Bienvenue dans Runner !", "RETOUR"},
                          {"German", "gdpr_en", "Welcome to Runner!", "BACK"},
                          {"Spanish", "gdpr_en", "Welcome to Runner!", "BACK"},
                          {"C", "gdpr_en", "Welcome to Runner!", "BACK"}};
    for (const Case& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(GDPRCommons::ResourceName(ProjectType::VZero), c.resource) << c.language;
        // Both panels are created directly, so the texts are tested without any stored consent
        // deciding whether a panel opens.
        GDPRPanel::InstantiatePanel(ProjectType::Production);
        GDPRPrivacy::InstantiatePanel(ProjectType::Production);
        Frames(1);
        EXPECT_EQ(Find<GDPRPanel>()->m_TXT_Header->text(), c.header) << c.language;
        EXPECT_EQ(Find<GDPRPrivacy>()->m_TXT_DataBack->text(), c.back) << c.language;
        // Both are destroyed and a frame run before the next language, so that Find cannot return
        // a panel with the previous texts.
        engine::Destroy(Find<GDPRPanel>()->gameObject());
        engine::Destroy(Find<GDPRPrivacy>()->gameObject());
        Frames(1);
    }
    // Every key of both documents is there, and "%APP%" only in the consent header.
    for (const char* language : {"French", "English"}) {
        UseLanguage(language);
        const engine::Json doc = GDPRCommons::GetLocalizationDictionary(ProjectType::Production);
        for (const char* key : {"header", "body", "explanation", "agree", "play", "ads", "analytics"})
            EXPECT_FALSE(GDPRCommons::Text(doc, "gdpr", key).empty()) << language << " gdpr/" << key;
        for (const char* key :
             {"header", "headerlink", "body_prod", "body_v0", "back", "forget", "disclaimer", "accept", "refuse"})
            EXPECT_FALSE(GDPRCommons::Text(doc, "managedata", key).empty()) << language << " managedata/" << key;
        // The raw document keeps the placeholder; the panel puts the product name in its place,
        // which is why the header above reads "Runner".
        EXPECT_NE(GDPRCommons::Text(doc, "gdpr", "header").find("%APP%"), std::string::npos) << language;
    }
}

TEST_F(GDPRTest, TheBodyFollowsTheProjectTypeAndMissingTextsReadEmpty) {
    // ChangeGDPRSettings takes no project type, so the panel has to get it from this manager. With
    // VZero the body comes from "body_v0" instead of "body_prod".
    auto* toolkit = engine::GameObject::Create("Toolkit")->AddComponent<MobileToolkitManager>();
    toolkit->SetProjectType(ProjectType::VZero);
    GDPR::ChangeGDPRSettings();
    Frames(1);
    const engine::Json doc = GDPRCommons::GetLocalizationDictionary(ProjectType::VZero);
    EXPECT_EQ(Find<GDPRPrivacy>()->m_TXT_DataBody->text(), GDPRCommons::Text(doc, "managedata", "body_v0"));

    // Each way a text can be absent: "body" is a number, "play" has no entry, "managedata" is a
    // string instead of an object, and the last call passes a null document. All read as an empty
    // string instead of throwing.
    const engine::Json partial = engine::Json::parse(R"({"gdpr": {"header": "H", "body": 3}, "managedata": "x"})");
    EXPECT_EQ(GDPRCommons::Text(partial, "gdpr", "header"), "H");
    EXPECT_EQ(GDPRCommons::Text(partial, "gdpr", "body"), "");
    EXPECT_EQ(GDPRCommons::Text(partial, "gdpr", "play"), "");
    EXPECT_EQ(GDPRCommons::Text(partial, "managedata", "back"), "");
    EXPECT_EQ(GDPRCommons::Text(nullptr, "gdpr", "header"), "");
}

TEST_F(GDPRTest, ForgetMeErasesWhatTheServicesKeptAndRefuseErasesNothing) {
    StartAnalytics();
    Profile().SetConsent(true, true);
    // Gives the profile something to lose, so the zeros at the end prove an erase.
    Profile().AdInterSeen();
    Profile().AdRewardedSeen();
    Profile().RegisterForAttribution();
    CvxAnalytics::LogEvent("before");
    // The log file must exist now, or finding it after the refusal would prove nothing about the
    // refusal.
    ASSERT_TRUE(std::filesystem::exists(data / engine::AnalyticsSink::kLogName));
    GDPR::ChangeGDPRSettings();
    Frames(1);
    GDPRPrivacy* panel = Find<GDPRPrivacy>();
    // Leaves a change pending that has not been stored, to see what forget-me does with it.
    panel->m_AdsButton->onClick().Invoke();

    // The answer is an index into the dialog's buttons, {"Erase", "Cancel"}: 1 cancels and 0
    // erases. It must be set before the press, because the result is checked right after it.
    Standalone::Dialogs::AnsweredButton() = 1;  // refused
    panel->m_ForgetMeButton->onClick().Invoke();
    ASSERT_EQ(Standalone::Dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(
        Standalone::Dialogs::ShownDialogs()[0],
        (Standalone::Dialogs::Shown{"Manage my data",
                                    "Everything the game's services keep about you on this device will be erased and "
                                    "both consents withdrawn. Your saved game stays. Do you want to continue?",
                                    {"Erase", "Cancel"}}));
    EXPECT_EQ(Profile().AdsInterSeenCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(data / engine::AnalyticsSink::kLogName));

    Standalone::Dialogs::AnsweredButton() = 0;  // confirmed
    // Drops what was sent so far, so the list below holds just what the confirmed erase sends.
    Events().clear();
    panel->m_ForgetMeButton->onClick().Invoke();
    EXPECT_TRUE(log.Contains("[GDPR] Forgot the player: "));
    EXPECT_EQ(recorder->forgets, 1);
    // The withdrawal goes out as this one event, without the two consent events that Back sends
    // for a change.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"gdpr_forgetme"});
    // The panel's switches show the withdrawal, and Back stores nothing more.
    EXPECT_TRUE(panel->m_AdsOFF->activeSelf());
    EXPECT_TRUE(panel->m_AnalyticsOFF->activeSelf());
    panel->Back();
    // The pending press on the ads switch was dropped with the erase; otherwise Back would have
    // sent the consent events here.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"gdpr_forgetme"});
    // Stored as the next launch reads it.
    MobileToolkitProfile::ResetInstance();
    EXPECT_EQ(Profile().AdsInterSeenCount(), 0);
    EXPECT_EQ(Profile().AdsRewardedSeenCount(), 0);
    EXPECT_FALSE(Profile().RegisteredForAttribution());
    EXPECT_EQ(Profile().RegisteredForAttributionTimestamp(), 0.0);
    // The answer itself survives as a refusal of both, so the next launch does not ask again.
    EXPECT_EQ(Profile().AskConsent(), Ask::HasAsked);
    EXPECT_FALSE(Profile().AdsConsent());
    EXPECT_FALSE(Profile().AnalyticsConsent());
}

TEST_F(GDPRTest, ForgetMeReportsEveryErasedItem) {
    Profile().AdInterSeen();
    CvxAnalytics::LogEvent("kept 1");  // not started yet: kept
    CvxAnalytics::LogEvent("kept 2");
    // Goes straight to the sink, past the queue, so a log file exists although analytics have not
    // started.
    engine::AnalyticsSink::CustomEvent("written");
    const std::vector<std::string> erased = GDPR::ForgetUser();
    // The items are named even when they held nothing: no rewarded ad was seen here, yet
    // AdsRewardedSeen is listed. The last entry counts the two queued events.
    EXPECT_EQ(erased, (std::vector<std::string>{"AdsInterSeen", "AdsRewardedSeen", "FirebaseRemoteLatestVersion",
                                                "RegisteredForAttribution", "RegisteredForAttributionTS",
                                                "InternetChecker_FirstConnectionTest", "AdsConsent", "AnalyticsConsent",
                                                engine::AnalyticsSink::kLogName, "2 analytics events not yet sent"}));
    EXPECT_FALSE(std::filesystem::exists(data / engine::AnalyticsSink::kLogName));
    // The two kept events are dropped first and the forget event is queued after that, which
    // leaves 1. In the opposite order it would be erased with them.
    EXPECT_EQ(CvxAnalytics::QueuedEvents(), 1u);  // "gdpr_forgetme", sent once analytics start
}

TEST_F(GDPRTest, TheLinkOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    engine::ApplicationConfig config;
    config.dataFolder = data.string();
    // Stands in for the system browser, recording each address that gets through.
    config.urlLauncher = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    engine::Application::Configure(config);
    auto* go = engine::GameObject::Create("Link");
    // The link shows its address in this text, so the object is given one first.
    go->AddComponent<engine::Text>();
    auto* link = go->AddComponent<GDPRLink>();
    link->SetLink("https://privacy.example.com/runner");
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "https://privacy.example.com/runner");
    go->GetComponent<engine::Button>()->onClick().Invoke();  // the button it added
    link->SetLink("javascript:alert(1)");
    // The address is refused before the launcher is reached: the call answers false, the list
    // below still holds just the first address, and a warning names the scheme.
    EXPECT_FALSE(link->GoToLink());
    EXPECT_EQ(opened, std::vector<std::string>{"https://privacy.example.com/runner"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "javascript:"));
}

}  // namespace
