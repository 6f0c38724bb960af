// Updates run per component type: the order between types, and changes made to components of a
// type while that type's pass runs.
#include <functional>
#include <ostream>
#include <string>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Routine.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Adds nothing to Probe, but being a type of its own gives it a pass of its own.
struct First : Probe {};
struct Second : Probe {};
struct Early : Probe {
    // A lower number runs earlier. Types without this constant run after -5 and before 5, as the
    // expected orders below show.
    static constexpr int kExecutionOrder = -5;
};
struct Late : Probe {
    static constexpr int kExecutionOrder = 5;
};

using UpdatePasses = WorldTest;

// What "P1" does in its Update to the other members of its type ("P2" after it, "P0" before it),
// and the Update lines of that frame and of the next one.
struct PassCase {
    const char* name;
    // Gets the neighbours by reference, so it may be called only while both are alive.
    std::function<void(Probe& p0, Probe& p2, GameObject& spare)> act;
    Lines thisFrame;
    Lines nextFrame;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// Its base is TestWithParam and not WorldTest, so it brings its own world, log and journal
// clearing.
class ChangesDuringTheirTypesPass : public ::testing::TestWithParam<PassCase> {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
    // Comes before the world so that it outlives it.
    Log::Capture log;
    World world;
};

// P1 acts after P0 has updated and before P2 has. A change to P0 therefore leaves its line in this
// frame and can show only in the next, while a P2 that is stopped loses its line at once. A member
// added during the pass waits for the next frame.
const PassCase kPassCases[] = {
    {"destroy a later member at once",
     [](Probe&, Probe& p2, GameObject&) { DestroyImmediate(&p2); },
     {"P0.Update", "P1.Update"},
     {"P0.Update", "P1.Update"}},
    {"destroy an earlier member at once",
     [](Probe& p0, Probe&, GameObject&) { DestroyImmediate(&p0); },
     {"P0.Update", "P1.Update", "P2.Update"},
     {"P1.Update", "P2.Update"}},
    {"destroy a later member at the end of the frame",
     [](Probe&, Probe& p2, GameObject&) { Destroy(&p2); },
     {"P0.Update", "P1.Update"},
     {"P0.Update", "P1.Update"}},
    {"destroy a later member's object at once",
     [](Probe&, Probe& p2, GameObject&) { DestroyImmediate(p2.gameObject()); },
     {"P0.Update", "P1.Update"},
     {"P0.Update", "P1.Update"}},
    {"disable a later member",
     [](Probe&, Probe& p2, GameObject&) { p2.SetEnabled(false); },
     {"P0.Update", "P1.Update"},
     {"P0.Update", "P1.Update"}},
    {"deactivate a later member's object",
     [](Probe&, Probe& p2, GameObject&) { p2.gameObject()->SetActive(false); },
     {"P0.Update", "P1.Update"},
     {"P0.Update", "P1.Update"}},
    {"add a member",
     [](Probe&, Probe&, GameObject& spare) { spare.AddComponent<Probe>()->label = "New"; },
     {"P0.Update", "P1.Update", "P2.Update"},
     {"P0.Update", "P1.Update", "P2.Update", "New.Update"}},
    {"disable and enable an earlier member",
     [](Probe& p0, Probe&, GameObject&) {
         // P0 has already run in this pass. Leaving and coming back may neither give it a second
         // Update in this frame nor move it behind the others in the next.
         p0.SetEnabled(false);
         p0.SetEnabled(true);
     },
     {"P0.Update", "P1.Update", "P2.Update"},
     {"P0.Update", "P1.Update", "P2.Update"}},
};

}  // namespace

TEST_F(UpdatePasses, TypesRunByExecutionOrderThenByWhichCameFirstEachInCreationOrder) {
    const char* kinds[] = {"First", "Second", "Early", "First", "Late", "Second", "Early"};
    int n = 0;
    // Copies the name into a std::string, so the comparisons below compare text and not pointers.
    for (const std::string kind : kinds) {
        // The number in the name is the creation order, so First4 was made after Second2.
        GameObject* go = GameObject::Create(kind + std::to_string(++n));
        if (kind == "First") go->AddComponent<First>();
        if (kind == "Second") go->AddComponent<Second>();
        if (kind == "Early") go->AddComponent<Early>();
        if (kind == "Late") go->AddComponent<Late>();
    }
    Frames(1);
    const Lines starts = {"First1", "Second2", "Early3", "First4", "Late5", "Second6", "Early7"};
    Lines expected;
    for (const char* callback : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(callback);
        Lines got = Only({callback});
        expected.clear();
        if (std::string(callback) == "Start") {
            // Starts keep one order over all types: execution order, then creation order.
            for (const char* who : {"Early3", "Early7", "First1", "Second2", "First4", "Second6", "Late5"})
                expected.push_back(std::string(who) + "." + callback);
        } else {
            // Here a type finishes before the next begins, so First4 moves ahead of Second2. First
            // goes before Second because First1 was created earlier.
            for (const char* who : {"Early3", "Early7", "First1", "First4", "Second2", "Second6", "Late5"})
                expected.push_back(std::string(who) + "." + callback);
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(UpdatePasses, AComponentThatStartsLateTakesItsCreationPlaceInItsType) {
    Probe* a = GameObject::Create("A")->AddComponent<Probe>();
    // Disabled before the first frame, so it does not start with the others although it was
    // created first.
    a->SetEnabled(false);
    GameObject::Create("B")->AddComponent<Probe>();
    Probe* c = GameObject::Create("C")->AddComponent<Probe>();
    GameObject::Create("D")->AddComponent<Probe>();
    Frames(1);
    DestroyImmediate(c);  // a hole before the newcomer's place
    a->SetEnabled(true);
    Journal().clear();
    Frames(1);
    // A starts and updates in the same frame, and ahead of B: its place comes from when it was
    // created, not from when it started.
    EXPECT_EQ(Only({"Start", "Update"}), (Lines{"A.Start", "A.Update", "B.Update", "D.Update"}));
    Journal().clear();
    GameObject::Create("E")->AddComponent<Probe>();
    Frames(1);
    // E goes to the end, and the hole C left does not disturb the order.
    EXPECT_EQ(Only({"Update"}), (Lines{"A.Update", "B.Update", "D.Update", "E.Update"}));
}

TEST_F(UpdatePasses, ManyComponentsComingAndGoingKeepTheirOrder) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 40; ++i) {
        probes.push_back(GameObject::Create("P" + std::to_string(i))->AddComponent<Probe>());
    }
    Frames(1);
    // Every third one goes, then a few new ones come: the survivors keep creation order.
    for (int i = 0; i < 40; i += 3) Destroy(probes[static_cast<std::size_t>(i)]);
    // Lets the destruction take effect before newcomers arrive. Of 40 probes 14 go, those at 0, 3
    // and so on to 39, and 26 stay.
    Frames(1);
    for (int i = 40; i < 44; ++i) GameObject::Create("P" + std::to_string(i))->AddComponent<Probe>();
    Journal().clear();
    Frames(1);
    Lines expected;
    // The newcomers have to be let through by number, since 42 is divisible by 3 but was not
    // removed. The list ends with 26 + 4 = 30 lines.
    for (int i = 0; i < 44; ++i)
        if (i >= 40 || i % 3 != 0) expected.push_back("P" + std::to_string(i) + ".Update");
    EXPECT_EQ(Only({"Update"}), expected);
}

TEST_P(ChangesDuringTheirTypesPass, SkipWhatStoppedAndWaitForWhatIsNew) {
    const PassCase& c = GetParam();
    Probe* p[3];
    for (int i = 0; i < 3; ++i) p[i] = GameObject::Create("P" + std::to_string(i))->AddComponent<Probe>();
    GameObject* spare = GameObject::Create("Spare");
    // Gets the Starts out of the way, so the frames compared below begin with three running
    // members.
    world.RunFrames(1, 0.02f);
    bool acted = false;
    // Handles are used because a case may destroy either probe while the test goes on.
    Handle<Probe> p0(p[0]);
    Handle<Probe> p2(p[2]);
    p[1]->onUpdate = [&](Probe&) {
        // P1 updates again in the next frame. Acting twice would spoil that frame's lines and
        // could reach through a handle whose probe is gone.
        if (acted) return;
        acted = true;
        c.act(*p0.Get(), *p2.Get(), *spare);
    };
    Journal().clear();
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(Only({"Update"}), c.thisFrame);
    Journal().clear();
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(Only({"Update"}), c.nextFrame);
    // An exception inside a callback ends up in the log, so the lines alone could match by chance
    // after a failure.
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesDuringTheirTypesPass, ::testing::ValuesIn(kPassCases));

TEST_F(UpdatePasses, RoutinesKeepTheirOrderAcrossStopsAndNewcomers) {
    Probe* host = GameObject::Create("H")->AddComponent<Probe>();
    // An endless routine that notes its number once a turn, then yields until the next frame. The
    // number is a parameter, so each routine keeps its own copy in its frame.
    auto step = [](int i) -> Routine {
        for (;;) {
            Note("r" + std::to_string(i));
            co_yield nullptr;
        }
    };
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(host->StartCoroutine(step(i)));
    Frames(1);
    // Stops the even ones, which leaves gaps between the ten odd ones.
    for (int i = 0; i < 20; i += 2) host->StopCoroutine(handles[static_cast<std::size_t>(i)]);
    host->StartCoroutine(step(20));
    // Comes after the newcomer is started, so a line noted by the start itself is not counted.
    Journal().clear();
    Frames(1);
    Lines expected;
    for (int i = 1; i < 20; i += 2) expected.push_back("r" + std::to_string(i));
    // The newcomer runs last and does not slip into a gap left by a stopped routine.
    expected.push_back("r20");
    Lines got;
    // The host is a probe and notes its own callbacks, which begin with "H", so they are filtered
    // out by first letter.
    for (const auto& line : Journal())
        if (line[0] == 'r') got.push_back(line);
    EXPECT_EQ(got, expected);
}
