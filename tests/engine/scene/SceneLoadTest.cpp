/*
 * Requests scene loads and unloads from a world's scene manager and checks what has happened after
 * a given number of frames. The fixture registers three small scenes of probes; a test makes a
 * request, steps frames, then reads the results. A request that succeeds takes effect while a
 * frame runs, not at the call, so the stepping in between is part of what is tested. Callback
 * order comes from the journal the probes write to, object lifetime from handles that turn false,
 * and refused requests from the captured log.
 */
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Registration order gives the build indexes the tests rely on: Menu is 0, Level is 1, Extra is 2.
struct Scenes : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        // Each scene: a root with one probe and a child with another.
        for (const char* name : {"Menu", "Level", "Extra"}) {
            // The builder runs when the scene is loaded, long after this loop has ended, so it
            // captures name by value.
            world->scenes().AddScene(name, [name](Scene&) {
                auto* root = GameObject::Create(std::string(name) + "Root");
                root->AddComponent<Probe>();
                GameObject::Create(std::string(name) + "Child", root->transform())->AddComponent<Probe>();
            });
        }
    }
    SceneSystem& scenes() { return world->scenes(); }
};

}  // namespace

TEST_F(Scenes, ALoadBuildsTheWholeSceneBeforeAnyCallbackAndCompletesNextFrame) {
    scenes().LoadScene("Menu");
    // The call has only queued the load: the world's first scene is still active and no probe has
    // woken.
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Untitled");
    EXPECT_TRUE(Journal().empty());
    std::vector<std::string> loaded;
    auto sub = scenes().sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) {
        loaded.push_back(s.name());
        Note("sceneLoaded");
    });
    Frames(1);
    EXPECT_EQ(loaded, (Lines{"Menu"}));
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Menu");
    EXPECT_EQ(scenes().GetActiveScene()->buildIndex(), 0);
    // Awake of everything, then sceneLoaded, then the Starts of the same frame.
    EXPECT_EQ(Only({"Awake", "sceneLoaded", "Start"}),
              (Lines{"MenuRoot.Awake", "MenuChild.Awake", "MenuRoot.Start", "MenuChild.Start"}));
    // The note has no dot, so Only leaves it out and its place is read from the raw journal. The
    // Awake and OnEnable lines of two probes fill indexes 0 to 3, which puts it at 4, ahead of
    // both Starts.
    EXPECT_EQ(Journal()[4], "sceneLoaded");
    EXPECT_EQ(GameObject::Find("/MenuRoot/MenuChild")->scene(), scenes().GetActiveScene());
}

TEST_F(Scenes, SingleLoadsReplaceScenesButKeepObjectsMarkedToStay) {
    scenes().LoadScene("Menu");
    Frames(1);
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    GameObject* child = GameObject::Create("KeeperChild", keeper->transform());
    DontDestroyOnLoad(child);  // a non-root: warns and keeps its root
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    EXPECT_TRUE(keeper->scene()->isKeptAcrossLoads());
    // A handle can be tested after its object is destroyed; a plain pointer to MenuRoot would
    // dangle after the next load.
    Handle<GameObject> menuRoot(GameObject::Find("MenuRoot"));
    Journal().clear();

    // Index 1 is Level, the second scene registered.
    scenes().LoadScene(1);
    Frames(1);
    EXPECT_FALSE(menuRoot);
    // Keeper carries a probe too, so its missing OnDestroy line shows that the load left it alone.
    EXPECT_EQ(Only({"OnDestroy"}), (Lines{"MenuRoot.OnDestroy", "MenuChild.OnDestroy"}));
    // The scene that holds kept objects exists beside Level but is not counted.
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Level");
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 3u);  // the kept one and the two of Level

    scenes().LoadScene("Extra", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(scenes().sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Level");
    EXPECT_NE(GameObject::Find("ExtraChild"), nullptr);
}

TEST_F(Scenes, AsyncProgressHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = scenes().LoadSceneAsync("Level");
    ASSERT_TRUE(op);
    // Has to be set before the frames run, since a load that may activate does so in its second
    // frame.
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);
    Scene* before = scenes().GetActiveScene();
    // One frame more than a free load needs, so 0.9 is where progress is held and not a stage it
    // is passing.
    Frames(3);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);  // built, not loaded: not found
    EXPECT_TRUE(Journal().empty());
    Scene* previous = nullptr;
    Scene* next = nullptr;
    auto sub = scenes().activeSceneChanged.Subscribe([&](Scene* a, Scene* b) {
        previous = a;
        next = b;
    });
    int completed = 0;
    auto done = op->completed.Subscribe([&](AsyncOperation&) { ++completed; });
    op->SetAllowSceneActivation(true);
    // The scene is already built, so a single frame is enough to activate it.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(previous, before);
    EXPECT_EQ(next->name(), "Level");
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
}

TEST_F(Scenes, ARoutineCanWaitForALoad) {
    auto* host = GameObject::Create("Host")->AddComponent<Probe>();
    // The single load destroys the objects of the scene it replaces, and the routine would go with
    // its host.
    DontDestroyOnLoad(host);
    int doneAt = -1;
    // The routine reads its captures through this lambda object, so the lambda needs a name and
    // has to outlive the routine. Called as a temporary, it would leave doneAt dangling after the
    // first wait.
    auto waiter = [&]() -> Routine {
        auto op = SceneManager::LoadSceneAsync("Menu");
        co_await *op;
        doneAt = Time::frameCount();
    };
    host->StartCoroutine(waiter());
    // More frames than needed: a late resume then shows as a wrong number, and one that never
    // comes as -1.
    Frames(4);
    EXPECT_EQ(doneAt, 2);  // built in frame 1, activated early in frame 2, seen by the routine later in 2
}

TEST_F(Scenes, UnknownScenesAndUnloads) {
    scenes().LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    // Only indexes 0 to 2 are registered. A refused request gives a null operation, so callers
    // have to test the result before using it.
    EXPECT_EQ(scenes().LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid scene with build index: 7"));
    EXPECT_EQ(scenes().UnloadSceneAsync(scenes().GetActiveScene()), nullptr);  // the last one
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not supported"));

    // A second scene is needed first, because the last one left cannot be unloaded.
    scenes().LoadScene("Extra", LoadSceneMode::Additive);
    Frames(1);
    Handle<GameObject> extra(GameObject::Find("ExtraRoot"));
    Handle<Scene> extraScene(scenes().GetSceneByName("Extra"));
    auto op = scenes().UnloadSceneAsync("Extra");
    ASSERT_TRUE(op);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(extra);
    EXPECT_FALSE(extraScene);
    EXPECT_EQ(scenes().sceneCount(), 1);
}

namespace {
// Counts the probes that can be found while its own Awake runs. The start value of -1 tells an
// Awake that did not run from one that found none.
struct Seeker : Component {
    int found = -1;
    void Awake() override { found = static_cast<int>(FindObjectsOfType<Probe>().size()); }
};
}  // namespace

TEST_F(Scenes, AwakeOfTheFirstRootFindsTheRootsThatFollowIt) {
    world->scenes().AddScene("Wide", [](Scene&) {
        GameObject::Create("First")->AddComponent<Seeker>();
        GameObject::Create("Second")->AddComponent<Probe>();
        GameObject::Create("Third")->AddComponent<Probe>();
    });
    scenes().LoadScene("Wide");
    Frames(1);
    // Second and Third are created after First, yet both are found. If objects became findable one
    // by one as they woke, this would be 0.
    EXPECT_EQ(FindObjectOfType<Seeker>()->found, 2);
}
