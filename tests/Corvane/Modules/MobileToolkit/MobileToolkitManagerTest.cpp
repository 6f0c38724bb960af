// Start-up of the mobile services as the loading scene runs it: the order of its steps per
// mode, consent in playtest and asking builds, plug-in platforms one after another, the loading
// progress under a manual clock and the game scene let in once the bar is full.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/Core/TypeExtensions.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"
#include "Corvane/Modules/MobileToolkit/Startup/ILoadable.h"
#include "Corvane/Modules/MobileToolkit/Startup/LoadingScene.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

using namespace Corvane;
using Ask = MobileToolkitProfile::AskConsentBehaviour;
using Kind = IInstantiablePlatform::PlatformType;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the test platforms saw, in order: "start <name> <frame>", "end <name> <frame>".
std::vector<std::string>& PlatformTrace() {
    // One list for the whole process, so it outlives a test; the Startup constructor empties it
    // before each one.
    static std::vector<std::string> trace;
    return trace;
}

// Whether remote settings had started when a platform started (they come after the platforms).
std::vector<bool>& RemoteSettingsAtPlatformStart() {
    static std::vector<bool> seen;
    return seen;
}

// The name is taken by value because it is still needed after the coroutine has suspended, when a
// reference to the caller's string could dangle. Busy("Plain", 2) notes its start, gives up two
// frames and then notes its end.
engine::Routine Busy(std::string name, int frames) {
    // Noted once per platform, ahead of the first suspension, so the list ends up with one entry
    // for each platform that started.
    RemoteSettingsAtPlatformStart().push_back(RemoteSettings::Initialized());
    PlatformTrace().push_back("start " + name + " " + std::to_string(engine::Time::frameCount()));
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    PlatformTrace().push_back("end " + name + " " + std::to_string(engine::Time::frameCount()));
}

// A platform that is a scene component and takes three frames to start.
class ComponentPlatform : public engine::Component, public IInstantiablePlatform {
public:
    // The trace takes its name from the object handed in, not from GetName(). That way "start
    // Component" also proves that the object was named after the platform.
    engine::Routine Instantiate(engine::GameObject& object) override { return Busy(object.name(), 3); }
    std::string GetName() override { return "Component"; }
    static void StaticInit() {
        // The string given here differs from GetName(), and the tests expect the child object to
        // be called "Component", so the object's name follows GetName().
        MobileToolkitManager::AddInstantiablePlatform<ComponentPlatform>(Kind::Analytics, "ComponentPlatform");
    }
};

// A plain platform that takes two frames.
class PlainPlatform : public IInstantiablePlatform {
public:
    engine::Routine Instantiate(engine::GameObject& object) override { return Busy(object.name(), 2); }
    std::string GetName() override { return "Plain"; }
    static void StaticInit() {
        // Has the same kind as ComponentPlatform, which lets the trace show that two platforms of
        // one kind also wait for each other.
        MobileToolkitManager::AddInstantiablePlatform<PlainPlatform>(Kind::Analytics, "PlainPlatform");
    }
};

class OtherPlatform : public IInstantiablePlatform {
public:
    engine::Routine Instantiate(engine::GameObject& object) override { return Busy(object.name(), 1); }
    std::string GetName() override { return "Other"; }
    static void StaticInit() {
        // A second kind, expected in the trace after both analytics platforms.
        MobileToolkitManager::AddInstantiablePlatform<OtherPlatform>(Kind::Other, "OtherPlatform");
    }
};

class FixedLoadable : public engine::Component, public ILoadable {
public:
    // Stays where the test puts it and never moves with time, so a bar that stops at 0.5 is held
    // by this value alone.
    float progress = 0.5f;
    float GetLoadingProgress() override { return progress; }
};

// Stands in the game scene: notes what start-up had done when the scene woke up.
class GameMarker : public engine::Component {
public:
    // Static, because the scene's builder function creates the marker and the tests hold no
    // pointer to it. A negative awakeTime means that the game scene has not woken up; time 0 would
    // be a valid moment.
    static inline bool timeoutAtAwake = false;
    static inline float awakeTime = -1.0f;
    void Awake() override {
        timeoutAtAwake = RemoteSettings::TimeoutAsked();
        awakeTime = engine::Time::time();
    }
};

// Process id and test name keep parallel runs and different tests apart. current_test_info() is
// null outside a running test, so this may be called from the fixture's members but not from a
// static initialiser.
std::filesystem::path TestFolder(const std::string& what) {
    return std::filesystem::temp_directory_path() / ("mtm_" + what + "_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

struct Startup : ::testing::Test {
    Startup() {
        RegisterMobileToolkitTypes();
        // Both folders are removed and made again, so files left by an aborted run can't act as
        // stored consent or settings.
        std::filesystem::remove_all(prefs);
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(prefs);
        std::filesystem::create_directories(content);
        engine::PlayerPrefs::UseFolder(prefs.string());
        // The profile, the services and the platform list are reached through static functions and
        // survive a test. They are reset after the preferences point to the empty folder, so a
        // value loaded from here on can't come from an earlier test.
        MobileToolkitProfile::ResetInstance();
        MTSettingsFile::ResetWarnings();
        PlatformTrace().clear();
        RemoteSettingsAtPlatformStart().clear();
        RemoteSettings::Reset();
        GDPR::Reset();
        CvxAnalytics::Reset();
        MobileToolkitManager::ClearInstantiablePlatforms();
        TypeExtensions::Clear();
        GameMarker::timeoutAtAwake = false;
        GameMarker::awakeTime = -1.0f;
        // The order of the two AddScene calls matters: "Loading" gets index 0 and "Game" index 1,
        // and it is this 1 that the tests pass as m_SceneToLoad.
        world.scenes().AddScene("Loading", [](engine::Scene&) {});
        world.scenes().AddScene("Game",
                                [](engine::Scene&) { engine::GameObject::Create("Game")->AddComponent<GameMarker>(); });
    }
    ~Startup() override {
        // This body still runs with the world alive; the members go afterwards in reverse order,
        // the log capture first and then the world.
        MobileToolkitManager::ClearInstantiablePlatforms();
        TypeExtensions::Clear();
        MobileToolkitProfile::ResetInstance();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(prefs);
        std::filesystem::remove_all(content);
    }

    // Call this before a manager wakes up, since start-up depends on these settings. Each stream
    // is a temporary that closes at the end of its statement, so both files are complete when the
    // content root is switched to them.
    void Content(bool playtest, bool connectionEvents) {
        std::filesystem::create_directories(content / "Resources");
        std::ofstream(content / "Resources/MTBuildSettings.json")
            << R"({"$type": "Corvane.BuildSettings", "IsPlaytestBuild": )" << (playtest ? "true" : "false") << "}";
        std::ofstream(content / "Resources/MTAnalyticsSettings.json")
            << R"({"$type": "Corvane.AnalyticsSettings", "SendConnectionEvents": )"
            << (connectionEvents ? "true" : "false") << "}";
        world.Service<engine::ContentService>().UseContentRoot(content.string());
    }
    static void RegisterPlatforms() {
        TypeExtensions::Register<ComponentPlatform, IInstantiablePlatform>(&ComponentPlatform::StaticInit);
        TypeExtensions::Register<PlainPlatform, IInstantiablePlatform>(&PlainPlatform::StaticInit);
        TypeExtensions::Register<OtherPlatform, IInstantiablePlatform>(&OtherPlatform::StaticInit);
    }
    // A manager made as the loading scene makes it: fields set before it wakes up.
    MobileToolkitManager* MakeManager(int sceneToLoad, bool askGDPR = false) {
        engine::GameObject* go = engine::GameObject::Create("MobileToolkit");
        // On an active object AddComponent would wake the manager at once with its default fields.
        // While the object is inactive the wake-up waits for SetActive(true), and in mode 0 the
        // first platform already starts inside that call.
        go->SetActive(false);
        auto* manager = go->AddComponent<MobileToolkitManager>();
        manager->m_SceneToLoad = sceneToLoad;
        manager->m_ShouldAskGDPR = askGDPR;
        go->SetActive(true);
        return manager;
    }
    std::vector<std::string> ChildNames(const MobileToolkitManager& manager) const {
        std::vector<std::string> names;
        for (int i = 0; i < manager.transform()->childCount(); ++i)
            names.push_back(manager.transform()->GetChild(i)->gameObject()->name());
        return names;
    }
    void Run(int frames) { world.RunFrames(frames, kFrame); }

    std::filesystem::path prefs = TestFolder("prefs");
    std::filesystem::path content = TestFolder("content");
    engine::World world;
    engine::Log::Capture log;
};

}  // namespace

TEST_F(Startup, TheLoadingSceneStartsTheServicesInOrderAndLetsTheGameInOnceTheBarIsFull) {
    Content(false, true);
    RegisterPlatforms();
    MobileToolkitManager* manager = MakeManager(1);
    // The wake-up alone doesn't finish pre-initialisation; it takes some of the frames run next.
    EXPECT_FALSE(manager->ReadyToInitialize());
    Run(10);
    ASSERT_TRUE(manager->ReadyToInitialize());
    EXPECT_TRUE(InternetChecker::HasTestedConnection());
    // Platforms strictly one after another, kinds in order, each object named by its platform.
    for (int i = 0; i < 30 && !manager->Initialized(); ++i) Run(1);
    // The loop above goes one frame at a time, so the start time read below is at most a frame or
    // so after the end of initialisation. Running a block of frames instead would shift the bar's
    // measurements.
    ASSERT_TRUE(manager->Initialized());
    // The bar's time counts from here.
    const float start = engine::Time::time();
    // Three platforms with a start and an end each. The size is asserted first because the loop
    // below indexes the list.
    ASSERT_EQ(PlatformTrace().size(), 6u);
    for (std::size_t i = 0; i + 1 < PlatformTrace().size(); ++i) {
        // Takes the number after the last space, so "end Plain 17" gives 17. Equal frames are
        // allowed, since a platform may start in the frame in which the one before it ended.
        const auto frameOf = [](const std::string& s) { return std::stoi(s.substr(s.rfind(' ') + 1)); };
        EXPECT_LE(frameOf(PlatformTrace()[i]), frameOf(PlatformTrace()[i + 1])) << PlatformTrace()[i];
    }
    const auto starts = [] {
        std::vector<std::string> names;
        for (const std::string& s : PlatformTrace()) names.push_back(s.substr(0, s.rfind(' ')));
        return names;
    }();
    EXPECT_EQ(starts, (std::vector<std::string>{"start Component", "end Component", "start Plain", "end Plain",
                                                "start Other", "end Other"}));
    EXPECT_EQ(ChildNames(*manager),
              (std::vector<std::string>{"Native", "InternetChecker", "Component", "Plain", "Other"}));
    EXPECT_NE(CVNNative::Instance(), nullptr);
    // The parentheses build three elements that are all false: one per platform, none of which saw
    // remote settings started.
    EXPECT_EQ(RemoteSettingsAtPlatformStart(), std::vector<bool>(3, false));
    EXPECT_TRUE(RemoteSettings::Initialized());
    // Not asked for yet at this point, but timeoutAtAwake must be true further down, so the
    // request falls between the end of initialisation and the wake-up of the game scene.
    EXPECT_FALSE(RemoteSettings::TimeoutAsked());
    EXPECT_FALSE(manager->m_ShouldAskGDPR);
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::Default);

    // The bar fills over 3 s from the end of initialisation; the game comes 0.5 s after.
    while (engine::Time::time() - start < 1.5f - kFrame / 2) Run(1);
    // 1.5 s of a 3 s bar is 0.5. The loop stops half a frame early so that rounding in the summed
    // time can't add a frame, and the tolerance of 0.02 is 0.06 s, or between three and four
    // frames.
    EXPECT_NEAR(manager->LoadingProgress(), 0.5f, 0.02f);
    while (manager->LoadingProgress() < 1.0f && engine::Time::time() - start < 5.0f) Run(1);
    // The first frame with a full bar. If the loop ended at its 5 s limit instead, the next check
    // fails, because it expects about 3 s.
    const float full = engine::Time::time();
    EXPECT_NEAR(full - start, 3.0f, 2 * kFrame);
    EXPECT_LT(GameMarker::awakeTime, 0.0f);
    // 45 frames are 0.75 s, enough for the 0.5 s pause and the few frames of tolerance below.
    Run(45);
    ASSERT_GE(GameMarker::awakeTime, 0.0f) << "the game scene never activated";
    EXPECT_NEAR(GameMarker::awakeTime - full, 0.5f, 3 * kFrame);
    EXPECT_TRUE(GameMarker::timeoutAtAwake);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    // The manager and its services came along; the loading scene went.
    EXPECT_EQ(MobileToolkitManager::Instance(), manager);
    EXPECT_EQ(ChildNames(*manager).size(), 5u);
}

TEST_F(Startup, ModeZeroRunsBothRoutinesAtOnceAndLoadsNothing) {
    Content(false, false);
    RegisterPlatforms();
    MobileToolkitManager* manager = MakeManager(0);
    // The first platform starts inside the manager's wake-up, before pre-initialisation ends.
    ASSERT_FALSE(PlatformTrace().empty());
    // Platforms are already starting while this is still false, which is the overlap that sets
    // mode 0 apart from a positive scene index.
    EXPECT_FALSE(manager->ReadyToInitialize());
    Run(30);
    EXPECT_TRUE(manager->ReadyToInitialize());
    EXPECT_TRUE(manager->Initialized());
    EXPECT_TRUE(RemoteSettings::Initialized());
    // 300 frames are 5 s. With a scene to load, the game would be in after about 3.5 s, so a bar
    // at 0 here means that no loading began.
    Run(300);
    EXPECT_EQ(manager->LoadingProgress(), 0.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Untitled");
    EXPECT_LT(GameMarker::awakeTime, 0.0f);
}

TEST_F(Startup, BelowZeroOnlyPreinitialises) {
    Content(false, true);
    RegisterPlatforms();
    MobileToolkitManager* manager = MakeManager(-1);
    Run(300);
    EXPECT_TRUE(manager->ReadyToInitialize());
    EXPECT_FALSE(manager->Initialized());
    EXPECT_TRUE(PlatformTrace().empty());
    EXPECT_FALSE(RemoteSettings::Initialized());
    EXPECT_FALSE(CvxAnalytics::IsInitialized());
    EXPECT_EQ(ChildNames(*manager), (std::vector<std::string>{"Native", "InternetChecker"}));
}

TEST_F(Startup, APlaytestBuildRecordsConsentAndNeverAsks) {
    Content(true, false);
    // Asking is switched on here on purpose: the playtest setting has to win over it, and both
    // consents are recorded with no answer given.
    MobileToolkitManager* manager = MakeManager(-1, true);
    Run(10);
    EXPECT_TRUE(manager->ReadyToInitialize());
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::HasAsked);
    EXPECT_TRUE(MobileToolkitProfile::Instance().AdsConsent());
    EXPECT_TRUE(MobileToolkitProfile::Instance().AnalyticsConsent());
}

TEST_F(Startup, AnAskingBuildWaitsForTheAnswerBeforeAnyService) {
    Content(false, false);
    RegisterPlatforms();
    MobileToolkitManager* manager = MakeManager(1, true);
    // Two seconds pass without an answer, to show that time alone doesn't let start-up go on.
    Run(120);
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::ShouldAsk);
    EXPECT_FALSE(manager->ReadyToInitialize());
    EXPECT_TRUE(PlatformTrace().empty());

    // The panel's answer.
    MobileToolkitProfile::Instance().SetConsent(true, false);
    // The answer is stored before the callbacks run, so what they set going finds the new consent.
    // SetConsent(true, false) means yes to ads and no to analytics.
    GDPR::InvokeConsentCallbacks();
    // The platforms take 3 + 2 + 1 = 6 frames one after another; the rest is room for the other
    // steps.
    Run(20);
    EXPECT_TRUE(manager->ReadyToInitialize());
    EXPECT_TRUE(manager->Initialized());
    EXPECT_FALSE(PlatformTrace().empty());
    EXPECT_TRUE(MobileToolkitProfile::Instance().AdsConsent());
    EXPECT_FALSE(MobileToolkitProfile::Instance().AnalyticsConsent());

    // The next launch has its answer and asks nothing.
    MobileToolkitProfile::ResetInstance();
    // The profile object was dropped just above, so this answer must have been loaded from what
    // SetConsent stored.
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::HasAsked);
}

TEST_F(Startup, ALoadableHoldsTheBarAndTheGameBack) {
    Content(false, false);
    // Built by hand instead of with MakeManager, because the loadable must sit in m_Loadables
    // before the manager wakes up.
    engine::GameObject* go = engine::GameObject::Create("MobileToolkit");
    go->SetActive(false);
    auto* manager = go->AddComponent<MobileToolkitManager>();
    auto* loadable = go->AddComponent<FixedLoadable>();
    manager->m_SceneToLoad = 1;
    manager->m_Loadables = {engine::Handle<engine::Component>(loadable)};
    go->SetActive(true);
    // 6 s is well past the 3 s of the bar and the 0.5 s pause, so what still holds the game back
    // is the loadable at 0.5.
    Run(60 * 6);
    EXPECT_FLOAT_EQ(manager->LoadingProgress(), 0.5f);
    EXPECT_LT(GameMarker::awakeTime, 0.0f);
    loadable->progress = 1.0f;
    // The bar's own time has long run out, so one second covers the pause and the activation of
    // the scene.
    Run(60);
    EXPECT_GE(GameMarker::awakeTime, 0.0f);
}

TEST_F(Startup, ASecondManagerDestroysItsOwnObject) {
    Content(false, false);
    MobileToolkitManager* first = MakeManager(-1);
    MobileToolkitManager* second = MakeManager(-1);
    // A handle turns false once its object is destroyed, while the raw pointer would dangle after
    // the next frames and must not be used again.
    engine::Handle<engine::GameObject> secondObject(second->gameObject());
    Run(10);
    EXPECT_FALSE(secondObject);
    // The second manager's destruction must leave the instance alone, and the two children counted
    // below show that it added no services to the first.
    EXPECT_EQ(MobileToolkitManager::Instance(), first);
    EXPECT_TRUE(first->ReadyToInitialize());
    EXPECT_EQ(ChildNames(*first).size(), 2u);
}

TEST_F(Startup, TheLoadingBarFollowsTheProgress) {
    Content(false, false);
    engine::GameObject* barObject = engine::GameObject::Create("Bar");
    auto* bar = barObject->AddComponent<engine::Image>();
    // A fill that differs from 0, so a bar left alone can be told from one set to a progress of 0.
    bar->SetFillAmount(0.25f);
    auto* loading = barObject->AddComponent<LoadingScene>();
    loading->m_LoadingBar = bar;
    Run(2);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);  // no manager: left alone
    MobileToolkitManager* manager = MakeManager(1);
    Run(60 * 2);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    // The bar may be updated before the manager within a frame and then lag by one step. A step is
    // (1/60) / 3, about 0.0056 of the bar, and 1e-4 is left for rounding.
    EXPECT_NEAR(bar->fillAmount(), manager->LoadingProgress(), 1.0f / 60.0f / 3.0f + 1e-4f);
}
