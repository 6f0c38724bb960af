/*
 * Drives small scenes through frames, activation, destruction and quitting, then compares the
 * recorded callbacks with the exact lines expected. Probe components write lines such as "A.Start"
 * to the shared journal, Frames() advances the fixture's world, and Only() narrows the journal to
 * the named events. A test interested in a later stretch clears the journal first.
 * GameObject::Create takes no world argument and uses the current one, so replacing the fixture's
 * world, or nesting another, decides where new objects live.
 */
#include <stdexcept>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Lower values run first: Early at -10 goes ahead of a plain Probe and Late at 10 follows it,
// whatever the order of creation.
struct Early : Probe {
    static constexpr int kExecutionOrder = -10;
};
struct Late : Probe {
    static constexpr int kExecutionOrder = 10;
};

// Registered for creation by name, with its order in the registry record.
struct Registered : Probe {};

struct Body : Probe {};
// Adding NeedsBody to an object without a Body puts one there first, through this alias alone; no
// test adds a Body itself.
struct NeedsBody : Probe {
    using RequiredComponents = RequireComponents<Body>;
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom in Update"); }
};

// Hierarchy messages, heard through an override of its own, one inherited and one kept private.
struct HierarchyWatcher : Component {
    void OnTransformParentChanged() override { Note(name() + ".ParentChanged"); }
    void OnTransformChildrenChanged() override { Note(name() + ".ChildrenChanged"); }
};
// Declares nothing itself, so looking for overrides in the most derived class alone would miss
// that it listens.
struct InheritedWatcher : HierarchyWatcher {};
// Access is checked against the static type at the call, so a virtual call made through Component
// still lands in this private override.
class PrivateWatcher : public Component {
    void OnTransformParentChanged() override { Note(name() + ".ParentChanged"); }
};

using Lifecycle = WorldTest;

}  // namespace

TEST_F(Lifecycle, AddComponentAwakesAtOnceAndStartsBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>();
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable"}));
    Frames(2);
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivationOnly) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->SetActive(false);
    parent->AddComponent<Probe>();
    child->AddComponent<Probe>();
    // The child is active itself but sits under an inactive parent, so its Awake is held back as
    // well.
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);  // depth first: the parent's component, then the child's
    EXPECT_EQ(Journal(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    Journal().clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, ADisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>();
    probe->SetEnabled(false);
    Frames(1);
    // The frame ran with the component disabled, so Start is still owed, not lost; it comes in the
    // next frame, after the second OnEnable.
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    Journal().clear();
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// A newcomer made in FixedUpdate still gets Start, Update and LateUpdate in frame 1 and its first
// FixedUpdate in frame 2. The other three rows expect nothing in frame 1 and the full set, Start
// included, in frame 2.
TEST_F(Lifecycle, WhatIsCreatedDuringAPhaseFirstRunsInThatPhaseNextFrame) {
    struct Case {
        const char* phase;
        // The second frame is declared before the first, so in each row below the middle list
        // belongs to frame 2 and the last to frame 1.
        Lines secondFrameOfNewcomer;
        Lines firstFrameOfNewcomer;
    };
    // A component made in a phase of frame 1 by "Host"; what "New" gets in frame 1 and frame 2.
    const Case cases[] = {
        {"Start", {"New.Start", "New.FixedUpdate", "New.Update", "New.LateUpdate"}, {}},
        {"FixedUpdate",
         {"New.FixedUpdate", "New.Update", "New.LateUpdate"},
         {"New.Start", "New.Update", "New.LateUpdate"}},
        {"Update", {"New.Start", "New.FixedUpdate", "New.Update", "New.LateUpdate"}, {}},
        {"LateUpdate", {"New.Start", "New.FixedUpdate", "New.Update", "New.LateUpdate"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The new world is built before the assignment destroys the old one, whose teardown can
        // still note OnDestroy lines; the journal is therefore cleared after the swap.
        world = std::make_unique<World>();
        Journal().clear();
        auto* host = GameObject::Create("Host")->AddComponent<Probe>();
        bool made = false;
        // The per-frame callbacks fire again in frame 2, so without the flag a second newcomer
        // would add its lines there. The label is set once AddComponent has returned, after Awake
        // and OnEnable have run.
        auto make = [&made](Probe& self) {
            if (made) return;
            made = true;
            self.gameObject()->AddComponent<Probe>()->label = "New";
        };
        const std::string phase = c.phase;
        if (phase == "Start") host->onStart = make;
        if (phase == "FixedUpdate") host->onFixedUpdate = make;
        if (phase == "Update") host->onUpdate = make;
        if (phase == "LateUpdate") host->onLateUpdate = make;
        auto newcomer = [] {
            Lines out;
            for (const auto& l : Journal())
                if (l.rfind("New.", 0) == 0 && l != "New.Awake" && l != "New.OnEnable") out.push_back(l);
            return out;
        };
        Frames(1);
        EXPECT_EQ(newcomer(), c.firstFrameOfNewcomer);
        Journal().clear();
        Frames(1);
        EXPECT_EQ(newcomer(), c.secondFrameOfNewcomer);
    }
}

// Parent changes reach every listener of the moved tree, then the old and the new parent;
// components that do not listen sit beside them.
TEST_F(Lifecycle, ParentChangesReachTheListenersOfTheTreeAndBothParents) {
    GameObject* from = GameObject::Create("From");
    from->AddComponent<HierarchyWatcher>();
    GameObject* to = GameObject::Create("To");
    to->AddComponent<Probe>();
    to->AddComponent<InheritedWatcher>();
    GameObject* moved = GameObject::Create("Moved", from->transform());
    moved->AddComponent<Probe>();
    moved->AddComponent<InheritedWatcher>();
    GameObject* below = GameObject::Create("Below", moved->transform());
    below->AddComponent<PrivateWatcher>();
    Journal().clear();

    // Below hears ParentChanged too, although its direct parent stays the same. From has lost a
    // child and To has gained one, hence their ChildrenChanged.
    moved->transform()->SetParent(to->transform());
    EXPECT_EQ(Only({"ParentChanged", "ChildrenChanged"}),
              (Lines{"Moved.ParentChanged", "Below.ParentChanged", "From.ChildrenChanged", "To.ChildrenChanged"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndSkipsStart) {
    auto* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>();
    // The handle turns false once the object is gone, while go and probe keep their old addresses
    // and must not be dereferenced after the frame.
    Handle<GameObject> handle(go);
    Destroy(go);
    Destroy(go);  // idempotent
    EXPECT_TRUE(handle);
    EXPECT_EQ(FindObjectOfType<Probe>(), probe);  // still found until the end of the frame
    EXPECT_EQ(GameObject::Find("A"), go);
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    // Two Destroy calls give one OnDisable and one OnDestroy, and Start is missing because the
    // frame passes over a marked component.
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, OnDestroyOnlyFollowsAnAwake) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    DestroyImmediate(go);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto* go = GameObject::Create("A");
    auto* probe = go->AddComponent<Probe>();
    Frames(1);
    Journal().clear();
    Destroy(probe);
    Frames(1);  // no further Update for the marked component
    EXPECT_EQ(Journal(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
    Destroy(go->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy Transform component"));
}

TEST_F(Lifecycle, ImmediateDestroyDuringUpdateSkipsTheVictim) {
    auto* a = GameObject::Create("A")->AddComponent<Probe>();
    auto* b = GameObject::Create("B")->AddComponent<Probe>();
    Handle<GameObject> bObject(b->gameObject());
    Frames(1);
    Journal().clear();
    // A was created before B with the same execution order, so its Update runs first and frees B
    // while the update pass is under way. The pass must then not call B: B.OnDestroy is expected
    // without a B.Update.
    a->onUpdate = [&](Probe&) {
        if (bObject) DestroyImmediate(bObject.Get());
    };
    Frames(1);
    EXPECT_EQ(Only({"Update", "OnDestroy"}), (Lines{"A.Update", "B.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyHappensOnceItsTimeHasCome) {
    auto* go = GameObject::Create("A");
    Handle<GameObject> handle(go);
    // 0.025f is exactly a quarter of 0.1f, since dividing by four changes just the exponent. Four
    // steps therefore reach the delay, while three make 0.075 and must leave the object alive.
    Destroy(go, 0.1f);
    Frames(4, 0.025f);  // time 0.1 reached at the end of frame 4
    EXPECT_FALSE(handle);
    world = std::make_unique<World>();
    auto* other = GameObject::Create("B");
    Handle<GameObject> otherHandle(other);
    Destroy(other, 0.1f);
    Frames(3, 0.025f);
    EXPECT_TRUE(otherHandle);
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrderDecideStartsAndUpdates) {
    ComponentTypes::Register<Registered>("SceneTest.Registered", "test").executionOrder = -20;
    GameObject::Create("L")->AddComponent<Late>();
    GameObject::Create("D1")->AddComponent<Probe>();
    GameObject::Create("E")->AddComponent<Early>();
    GameObject::Create("D2")->AddComponent<Probe>();
    // Registered as "SceneTest.Registered", yet found by the last part of that name.
    const TypeInfo* byName = TypeRegistry::Find("Registered");
    ASSERT_NE(byName, nullptr);
    Component* made = GameObject::Create("R")->AddComponent(*byName);
    ASSERT_NE(dynamic_cast<Registered*>(made), nullptr);
    Journal().clear();
    Frames(1);
    // The order values give R (-20), E (-10), D1 and D2, then L (10). D1 and D2 tie, so creation
    // order decides between them; L comes last although it was created first.
    EXPECT_EQ(Only({"Start"}), (Lines{"R.Start", "E.Start", "D1.Start", "D2.Start", "L.Start"}));
    EXPECT_EQ(Only({"Update"}), (Lines{"R.Update", "E.Update", "D1.Update", "D2.Update", "L.Update"}));
}

TEST_F(Lifecycle, RequiredComponentsComeFirst) {
    auto* go = GameObject::Create("A");
    auto* needs = go->AddComponent<NeedsBody>();
    needs->label = "needs";
    ASSERT_NE(go->GetComponent<Body>(), nullptr);
    EXPECT_EQ(go->componentAt(1), go->GetComponent<Body>());
    EXPECT_EQ(go->componentAt(2), needs);
    go->AddComponent<NeedsBody>();  // the Body is there already
    EXPECT_EQ(go->GetComponents<Body>().size(), 1u);
}

TEST_F(Lifecycle, QuitSendsQuitThenDisablesThenDestroysInReverseCreationOrder) {
    GameObject::Create("A")->AddComponent<Probe>();
    GameObject::Create("B")->AddComponent<Late>();
    GameObject::Create("C")->AddComponent<Probe>();
    Frames(1);
    Journal().clear();
    bool quitting = false;
    auto sub = world->quitting.Subscribe([&] { quitting = true; });
    world->Quit();
    EXPECT_TRUE(quitting);
    EXPECT_TRUE(world->hasQuit());
    // Three full passes: Quit goes by execution order, so B with its Late component comes last,
    // while OnDisable and then OnDestroy go by reverse creation. The last OnDisable precedes the
    // first OnDestroy.
    EXPECT_EQ(Journal(), (Lines{"A.Quit", "C.Quit", "B.Quit", "C.OnDisable", "B.OnDisable", "A.OnDisable",
                                "C.OnDestroy", "B.OnDestroy", "A.OnDestroy"}));
    EXPECT_EQ(world->RunFrames(1, 0.02f), 0);
}

TEST_F(Lifecycle, AQuitDuringAFrameWaitsForItsEnd) {
    auto* probe = GameObject::Create("A")->AddComponent<Probe>();
    // Quitting on the spot would destroy the component whose callback is still running, so the
    // request has to wait until LateUpdate is done.
    probe->onUpdate = [this](Probe&) { world->Quit(); };
    Frames(1);
    EXPECT_EQ(Only({"LateUpdate", "Quit"}), (Lines{"A.LateUpdate", "A.Quit"}));
}

TEST_F(Lifecycle, PauseAndFocusArriveAtTheNextFrameInOrder) {
    GameObject::Create("A")->AddComponent<Late>();
    GameObject::Create("B")->AddComponent<Probe>();
    Frames(1);
    Journal().clear();
    world->QueueLeave();
    EXPECT_TRUE(Journal().empty());
    Frames(1);
    // Both components hear Focus(false) before either hears Pause(true); the return below swaps
    // the two events. Within an event B precedes A, whose Late order outweighs its earlier
    // creation.
    EXPECT_EQ(Only({"Pause(true)", "Focus(false)"}),
              (Lines{"B.Focus(false)", "A.Focus(false)", "B.Pause(true)", "A.Pause(true)"}));
    Journal().clear();
    world->QueueReturn();
    Frames(1);
    EXPECT_EQ(Only({"Pause(false)", "Focus(true)"}),
              (Lines{"B.Pause(false)", "A.Pause(false)", "B.Focus(true)", "A.Focus(true)"}));
    EXPECT_EQ(Journal().front(), "B.Pause(false)");  // before anything else of the frame
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Probe>();
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom in Update"));
    EXPECT_EQ(Only({"Update"}), (Lines{"A.Update", "A.Update"}));
}

TEST_F(Lifecycle, TeardownOfTheWorldFreesEverything) {
    const std::size_t before = Object::LiveCount();
    {
        // The inner world is the current one while it lives and gives that place back when it
        // ends, as the TryCurrent check below confirms.
        World inner;
        auto* go = GameObject::Create("A");
        GameObject::Create("B", go->transform())->AddComponent<Probe>();
        inner.RunFrames(1, 0.02f);
        EXPECT_GT(Object::LiveCount(), before);
    }
    EXPECT_EQ(Object::LiveCount(), before);
    EXPECT_EQ(World::TryCurrent(), world.get());
    EXPECT_EQ(Only({"OnDestroy"}), (Lines{"B.OnDestroy"}));
}
