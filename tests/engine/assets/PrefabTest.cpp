/*
 * Loads prefab templates from a test content folder, instantiates them and checks the resulting
 * object trees field by field. The fixture points the world's content service at that folder;
 * after that Resources::Load hands out a cached template that belongs to no scene, and Instantiate
 * makes the live copy whose Awake runs. Components report their callbacks as strings in the shared
 * Journal(), so a test clears it right before the step whose order it checks. Log::Capture
 * collects what loading logs and therefore has to exist before the load it observes.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "tests/engine/assets/ContentComponents.h"

namespace {

using namespace engine;
using contenttest::Counter;
using contenttest::Journal;
using contenttest::Lamp;
using contenttest::Spinner;

class Prefabs : public ::testing::Test {
protected:
    // Registration comes before the first load, because component names in the prefab files are
    // looked up among the registered types. It is repeated for each test, so it has to tolerate
    // types that are already known. Journal() outlives the fixture, so lines from an earlier test
    // must be dropped here.
    void SetUp() override {
        contenttest::RegisterContentComponents();
        Journal().clear();
        world.Service<ContentService>().UseContentRoot("tests/data/assets/content");
    }

    // Takes a slash-separated path, so "Blade/Tip" gives the Tip object below Blade. A path that
    // names nothing gives null, which BrokenFilesReportFileObjectAndField uses to show that an
    // object was not built; callers that chain on the result rely on the object being there.
    static GameObject* Child(GameObject* go, std::string_view path) {
        Transform* t = go->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    World world;
};

TEST_F(Prefabs, LoadBuildsTheWholeTemplateWithReferences) {
    Log::Capture capture;
    GameObject* piece = Resources::Load<GameObject>("Prefabs/Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(capture.Count(), 0u) << (capture.Count() ? capture.Entries()[0].text : "");
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Piece"), piece);  // cached
    EXPECT_EQ(piece->scene(), nullptr);                              // a detached template
    EXPECT_TRUE(Journal().empty());                                  // that gets no callbacks

    EXPECT_EQ(piece->tag(), "Track");
    EXPECT_EQ(piece->layer(), 3);
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 0, 10));
    // The conversion from Euler angles leaves rounding errors, so the rotations are compared by
    // the angle between them and not component by component.
    EXPECT_LT(Quaternion::Angle(piece->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    GameObject* blade = Child(piece, "Blade");
    GameObject* tip = Child(piece, "Blade/Tip");
    GameObject* lamp = Child(piece, "Lamp");
    // Stops the test here if a child is missing, since the lines below dereference these pointers.
    ASSERT_TRUE(blade && tip && lamp);
    EXPECT_EQ(blade->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(tip->activeSelf());

    auto* spinner = piece->GetComponent<Spinner>();
    EXPECT_EQ(spinner->m_Speed, 90.0f);
    const std::string described = SerializedTypes::Describe(*spinner);
    // rfind with start position 0 can match at the very beginning or not at all, so a result of 0
    // means "starts with". Whatever follows the 90 in the description is left open.
    EXPECT_EQ(described.rfind("Sample.Spinner {\"m_Speed\":90", 0), 0u) << described;
    EXPECT_EQ(spinner->m_Target.Get(), blade->transform());
    EXPECT_EQ(spinner->m_Peer.Get(), blade->GetComponent<Spinner>());
    ASSERT_EQ(spinner->m_List.size(), 3u);
    EXPECT_EQ(spinner->m_List[0].Get(), piece);
    EXPECT_EQ(spinner->m_List[1].Get(), tip);
    // A null entry keeps its place in the list: the size is 3 and not 2, and the indices of the
    // other entries do not shift.
    EXPECT_EQ(spinner->m_List[2].Get(), nullptr);
    ASSERT_TRUE(spinner->m_Notes);
    EXPECT_EQ(spinner->m_Notes.Get(), Resources::Load<TextAsset>("Tables/Notes"));
    EXPECT_FALSE(blade->GetComponent<Spinner>()->enabled());
    EXPECT_EQ(blade->GetComponent<Spinner>()->m_Other.Get(), piece);
    EXPECT_EQ(piece->GetComponent<Counter>()->m_Next.Get(), lamp->GetComponent<Counter>());
    // The lower bound leaves room for more than one restore while the template is built; the copy
    // in the next test is held to exactly one.
    EXPECT_GE(piece->GetComponent<Counter>()->restored, 1);

    // The nested prefab instance, with its overrides (whose references name the outer document).
    GameObject* tree = Child(piece, "Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Tree")->name(), "Tree");  // named after its file
    EXPECT_EQ(tree->transform()->localPosition(), Vector3(0, 0, 3));
    auto* trunk = Child(tree, "Trunk")->GetComponent<Spinner>();
    EXPECT_EQ(trunk->m_Speed, 7.0f);
    EXPECT_EQ(trunk->m_Other.Get(), blade);
    EXPECT_FALSE(Child(tree, "Leaves")->activeSelf());
}

// Copies twice, first from the template and then from the live copy. Both times a reference into
// the source tree has to land on its counterpart in the new tree: m_List[0] names piece in the
// template, copy in the first copy and clone in the second.
TEST_F(Prefabs, InstantiateAndCloneRemapReferencesInsideTheCopy) {
    GameObject* piece = Resources::Load<GameObject>("Prefabs/Piece");
    ASSERT_NE(piece, nullptr);
    GameObject* outside = GameObject::Create("Outside");
    // Gives the template a value that differs from the default, so the 0 found in the copy shows
    // that the field was left behind.
    piece->GetComponent<Spinner>()->runtimeOnly = 5;

    GameObject* copy = Instantiate(piece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Piece(Clone)");
    auto* s = copy->GetComponent<Spinner>();
    EXPECT_EQ(s->m_Speed, 90.0f);
    EXPECT_EQ(s->runtimeOnly, 0);  // only serialized fields travel
    EXPECT_EQ(s->m_Target.Get(), Child(copy, "Blade")->transform());
    EXPECT_EQ(s->m_Peer.Get(), Child(copy, "Blade")->GetComponent<Spinner>());
    EXPECT_EQ(s->m_List[0].Get(), copy);
    EXPECT_EQ(s->m_List[1].Get(), Child(copy, "Blade/Tip"));
    EXPECT_EQ(s->m_Notes.Get(), piece->GetComponent<Spinner>()->m_Notes.Get());  // assets are kept
    EXPECT_EQ(Child(copy, "Tree/Trunk")->GetComponent<Spinner>()->m_Other.Get(), Child(copy, "Blade"));
    EXPECT_FALSE(Child(copy, "Blade")->GetComponent<Spinner>()->enabled());
    EXPECT_FALSE(Child(copy, "Blade/Tip")->activeSelf());

    // Store hook on the source, restore hook on the copy, all before the copy's first Awake.
    auto* counter = copy->GetComponent<Counter>();
    EXPECT_GE(piece->GetComponent<Counter>()->stored, 1);
    EXPECT_EQ(counter->restored, 1);
    EXPECT_EQ(counter->m_Count, 4);
    EXPECT_EQ(counter->m_Next.Get(), Child(copy, "Lamp")->GetComponent<Counter>());
    // Snapshot taken before the second Instantiate adds its own lines. The root's Awake is first
    // and already reports a target in its own tree, so references are remapped before callbacks
    // start; restored=1 in the Counter line shows the same for the restore hook.
    const std::vector<std::string> awakes(Journal().begin(), Journal().end());
    EXPECT_EQ(awakes.front(), "Piece(Clone).Awake speed=90 target=same-tree");
    EXPECT_NE(std::find(awakes.begin(), awakes.end(), "Piece(Clone).Counter.Awake restored=1"), awakes.end());

    // A live tree clones the same way; a reference leaving the tree is kept.
    s->m_Other = outside;
    GameObject* clone = Instantiate(copy);
    auto* cs = clone->GetComponent<Spinner>();
    EXPECT_EQ(cs->m_Target.Get(), Child(clone, "Blade")->transform());
    EXPECT_EQ(cs->m_List[0].Get(), clone);
    EXPECT_EQ(cs->m_Other.Get(), outside);
    EXPECT_EQ(s->m_Target.Get(), Child(copy, "Blade")->transform());  // the original is untouched
}

// m_Peer holds a Spinner while the referenced prefab is a GameObject, so the loader has to go from
// the prefab to the matching component on its root. The Counter field is the failing counterpart.
TEST_F(Prefabs, APrefabNamedForAComponentGivesTheComponentOnItsRoot) {
    Log::Capture capture;
    GameObject* hub = Resources::Load<GameObject>("Prefabs/Hub");
    GameObject* rotor = Resources::Load<GameObject>("Prefabs/Rotor");
    ASSERT_TRUE(hub && rotor);
    auto* spinner = hub->GetComponent<Spinner>();
    EXPECT_EQ(spinner->m_Peer.Get(), rotor->GetComponent<Spinner>());
    EXPECT_EQ(spinner->m_Other.Get(), rotor);  // an object field keeps the prefab itself
    // A root without the wanted component is still a content error, and the field stays empty.
    EXPECT_EQ(hub->GetComponent<Counter>()->m_Next.Get(), nullptr);
    // A failed Contains can also mean that nothing was logged, so the message checks the count
    // before it indexes the first entry.
    EXPECT_TRUE(capture.Contains("field 'Counter.m_Next': reference"))
        << (capture.Count() ? capture.Entries()[0].text : "");
    // Exactly one entry, so the references that did resolve were silent.
    EXPECT_EQ(capture.Count(), 1u);
    // A copy of the holder still names the template's component: assets are kept.
    EXPECT_EQ(Instantiate(hub)->GetComponent<Spinner>()->m_Peer.Get(), rotor->GetComponent<Spinner>());
}

// m_Values is reached through a pointer, so equal contents would not tell a real copy from a
// shared one. The last check compares the addresses.
TEST_F(Prefabs, FieldsOutsideTheObjectAreCopiedToo) {
    GameObject* go = GameObject::Create("Boxed");
    auto* boxed = go->AddComponent<contenttest::Boxed>();
    *boxed->m_Values = {1, 2, 3};
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<contenttest::Boxed>();
    EXPECT_EQ(*copied->m_Values, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(copied->m_Values.get(), boxed->m_Values.get());
}

TEST_F(Prefabs, PersistentCallsRunFirstInOrderThenCodeListeners) {
    GameObject* copy = Instantiate(Resources::Load<GameObject>("Prefabs/Piece"));
    auto* s = copy->GetComponent<Spinner>();
    ASSERT_EQ(s->m_OnSpin.GetPersistentEventCount(), 2);
    // The target of a persistent call is remapped like any other reference inside the tree. The
    // count is asserted first because index 0 needs at least one call.
    EXPECT_EQ(s->m_OnSpin.persistentCalls()[0].target.Get(), Child(copy, "Lamp")->GetComponent<Lamp>());
    s->m_OnSpin.AddListener([] { Journal().push_back("listener"); });
    // Instantiate has already journalled the Awake lines; without this they would precede the
    // three expected entries.
    Journal().clear();
    s->m_OnSpin.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Lamp.SetLevel 3", "Lamp.TurnOn", "listener"}));
    EXPECT_TRUE(Child(copy, "Lamp")->GetComponent<Lamp>()->on);

    // Copies take the persistent calls, never the code listeners.
    GameObject* clone = Instantiate(copy);
    Journal().clear();
    clone->GetComponent<Spinner>()->m_OnSpin.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Lamp.SetLevel 3", "Lamp.TurnOn"}));
    EXPECT_TRUE(Child(clone, "Lamp")->GetComponent<Lamp>()->on);
}

TEST_F(Prefabs, BrokenFilesReportFileObjectAndField) {
    // A false loads means that no template comes back at all. With true, the faulty parts are
    // reported and the rest of the prefab is still built.
    struct Case {
        const char* path;
        bool loads;
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"Prefabs/BrokenSyntax", false, {"BrokenSyntax.json: not valid JSON"}},
        {"Prefabs/NotAPrefab", false, {"NotAPrefab.json"}},
        {"Prefabs/BadFields",
         true,
         {"BadFields.json: object 'BadFields', field 'layer'", "object 'BadFields', field 'colour'",
          "'Nope' is no registered component type", "field 'Spinner.m_Spedd': no such field",
          "object 'BadFields/Child', field 'Spinner.m_Speed'", "field 'Spinner.m_Target': no object 'Missing'",
          "object 'BadFields/Ghost': nested prefab \"Prefabs/NoSuchPrefab\" not loaded",
          "object 'BadFields/Odd', field 'children'", "object 'BadFields/T2': override path 'Nope' names no object",
          "object 'BadFields/T2/Trunk': override of", "an object must be a JSON object"}},
        {"Prefabs/SelfNested", true, {"SelfNested.json: includes itself"}},
    };
    for (const Case& c : cases) {
        // One capture per file, so a fragment cannot be satisfied by a message from the case
        // before. Fragments are searched one at a time, which leaves their order and any further
        // messages open.
        Log::Capture capture;
        GameObject* go = Resources::Load<GameObject>(c.path);
        EXPECT_EQ(go != nullptr, c.loads) << c.path;
        for (const char* fragment : c.logged) EXPECT_TRUE(capture.Contains(fragment)) << c.path << ": " << fragment;
    }
    GameObject* bad = Resources::Load<GameObject>("Prefabs/BadFields");
    auto* child = Child(bad, "Child")->GetComponent<Spinner>();
    EXPECT_EQ(child->m_Speed, 1.0f);  // the bad field kept its default
    EXPECT_EQ(bad->layer(), 0);
    EXPECT_EQ(Child(bad, "Ghost"), nullptr);
    // Odd has an unusable 'children' field yet still exists, whereas Ghost, whose nested prefab
    // could not be loaded, leaves no object behind.
    EXPECT_NE(Child(bad, "Odd"), nullptr);
}

}  // namespace
