/*
 * Checks how objects, components and message handlers are found: by type, through the hierarchy,
 * across the world, by name, path and tag. Small component types with mixed bases, a common
 * interface and numbered templates supply the cases, and expected results are written by hand or
 * built with dynamic_cast. World-wide searches must stay right as components come and go, so some
 * tests search, change the scene and search again.
 */
#include <utility>

#include "engine/scene/Messages.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// An interface not derived from Object.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual void Hit(int) = 0;
};

struct Base : Component {};
// IDamageable is a second base, so its pointer normally differs from the Derived pointer to the
// same object; a lookup by interface has to return the adjusted address.
struct Derived : Base, IDamageable {
    void Hit(int) override {}
};
struct Other : Component {};

struct Receiver : Component {
    void Plain() { Note(name() + ".Plain"); }
    void Amount(int v) { Note(name() + ".Amount(" + std::to_string(v) + ")"); }
    // Multiplied by ten and cut to an int, so 1.5 is noted as 15 and not as 1.500000.
    void Scale(float v) { Note(name() + ".Scale(" + std::to_string(static_cast<int>(v * 10)) + ")"); }
    void Say(const std::string& s) { Note(name() + ".Say(" + s + ")"); }
};
// Inherits the other handlers, while its own Plain2 is registered under the name "Plain" and so
// takes the place of the base class's handler.
struct SpecialReceiver : Receiver {
    void Plain2() { Note(name() + ".Special"); }
};

// Many types, so that the casts remembered per type run out of room: every other one is also an
// IDamageable, placed after a base of its own so that the interface sits at an offset.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
// Each N gives a separate type, so a few lines yield as many component types as a test needs.
// Plain is neither a Base nor an IDamageable; Hurtable is both.
template <int N> struct Plain : Component {};
template <int N> struct Hurtable : Padding, Base, IDamageable {
    void Hit(int) override {}
};

// The comma fold runs left to right, so components are added as Plain<0>, Hurtable<0>, Plain<1>
// and so on, and the returned list keeps that order.
template <int... N> std::vector<Component*> AddMany(GameObject* go, std::integer_sequence<int, N...>) {
    std::vector<Component*> added;
    ((added.push_back(go->AddComponent<Plain<N>>()), added.push_back(go->AddComponent<Hurtable<N>>())), ...);
    return added;
}

// Joins the names without a separator: R, B and B1 come out as "RBB1".
std::string Names(const std::vector<Base*>& list) {
    std::string s;
    for (auto* c : list) s += c->name();
    return s;
}

struct Lookups : WorldTest {
    // Runs before each test, so the same registrations are repeated within one process. They are
    // kept per class: a SpecialReceiver still answers "Say" through Receiver's entry.
    void SetUp() override {
        WorldTest::SetUp();
        MessageRegistry::Register<Receiver>("Plain", &Receiver::Plain);
        MessageRegistry::Register<Receiver>("Amount", &Receiver::Amount);
        MessageRegistry::Register<Receiver>("Scale", &Receiver::Scale);
        MessageRegistry::Register<Receiver>("Say", &Receiver::Say);
        MessageRegistry::Register<SpecialReceiver>("Plain", &SpecialReceiver::Plain2);
    }
};

}  // namespace

TEST_F(Lookups, ByTypeMatchesDerivedTypesAndInterfacesInComponentOrder) {
    auto* go = GameObject::Create("A");
    auto* base = go->AddComponent<Base>();
    go->AddComponent<Other>();
    auto* derived = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), base);
    EXPECT_EQ(go->GetComponentExact<Base>(), base);
    EXPECT_EQ(go->GetComponentExact<Derived>(), derived);
    EXPECT_EQ(go->GetComponent<IDamageable>(), derived);
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{base, derived}));
    EXPECT_EQ(go->GetComponents<Component>().size(), 4u);  // the transform first
    EXPECT_EQ(go->GetComponents<Component>().front(), go->transform());
    IDamageable* d = nullptr;
    // Called on a component, the search covers its whole object: base is no IDamageable itself,
    // yet d receives its sibling.
    EXPECT_TRUE(base->TryGetComponent(d));
    EXPECT_EQ(d, derived);
}

TEST_F(Lookups, ByTypeGivesWhatACastGivesForEveryTypeEveryTime) {
    auto* go = GameObject::Create("Many");
    const std::vector<Component*> all = AddMany(go, std::make_integer_sequence<int, 70>());
    std::vector<IDamageable*> damageable;
    std::vector<Base*> bases;
    // dynamic_cast supplies the expected pointers independently of the lookup, and comparing
    // addresses also catches an interface pointer that was not adjusted.
    for (Component* c : all) {
        if (auto* d = dynamic_cast<IDamageable*>(c)) damageable.push_back(d);
        if (auto* b = dynamic_cast<Base*>(c)) bases.push_back(b);
    }
    ASSERT_EQ(damageable.size(), 70u);
    auto* plain = GameObject::Create("Plain");
    // Repeated so that later rounds meet casts remembered from earlier ones, among them the
    // negative answers for Other and for the object that has just its transform.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(go->GetComponents<IDamageable>(), damageable);
        EXPECT_EQ(go->GetComponents<Base>(), bases);
        EXPECT_EQ(go->GetComponent<Other>(), nullptr);
        EXPECT_EQ(plain->GetComponent<IDamageable>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Hurtable<69>>(), dynamic_cast<Hurtable<69>*>(all.back()));
    }
}

TEST_F(Lookups, InChildrenWalksPreOrderAndSkipsInactiveUnlessAsked) {
    //  R
    //  +- A (inactive)
    //  |  +- A1
    //  +- B
    //     +- B1
    GameObject* r = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", r->transform());
    GameObject* a1 = GameObject::Create("A1", a->transform());
    GameObject* b = GameObject::Create("B", r->transform());
    GameObject* b1 = GameObject::Create("B1", b->transform());
    // Children get their component before their parents do, so a pre-order result cannot come from
    // creation order.
    for (GameObject* go : {b1, a1, b, a, r}) go->AddComponent<Base>();
    a->SetActive(false);
    EXPECT_EQ(Names(r->GetComponentsInChildren<Base>()), "RBB1");
    EXPECT_EQ(Names(r->GetComponentsInChildren<Base>(true)), "RAA1BB1");
    // The starting object gets no exemption: A is itself inactive, so the default search finds
    // nothing.
    EXPECT_EQ(a->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Base>(true)->name(), "A");
    EXPECT_EQ(b1->GetComponentInParent<Base>()->name(), "B1");
    EXPECT_EQ(Names(b1->GetComponentsInParent<Base>()), "B1BR");
    EXPECT_EQ(Names(a1->GetComponentsInParent<Base>()), "R");
    EXPECT_EQ(Names(a1->GetComponentsInParent<Base>(true)), "A1AR");
}

TEST_F(Lookups, FindObjectsOfTypeListsActiveSceneObjectsInCreationOrder) {
    auto* first = GameObject::Create("First")->AddComponent<Derived>();
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Base>();
    // A detached object is outside the scene, so it is missing below even from the list that
    // includes inactive objects.
    GameObject* tmpl = GameObject::CreateDetached("Template");
    tmpl->AddComponent<Base>();
    auto* disabled = GameObject::Create("Disabled")->AddComponent<Base>();
    disabled->SetEnabled(false);
    // Created last but on the first object, so "First" stands at both ends of the list: order
    // follows the components, not their objects.
    auto* late = first->gameObject()->AddComponent<Base>();
    EXPECT_EQ(Names(FindObjectsOfType<Base>()), "FirstDisabledFirst");
    EXPECT_EQ(FindObjectsOfType<Base>().back(), late);
    EXPECT_EQ(Names(FindObjectsOfType<Base>(true)), "FirstHiddenDisabledFirst");
    EXPECT_EQ(FindObjectOfType<IDamageable>(), first);
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<GameObject>().size(), 2u);
    EXPECT_FALSE(tmpl->activeInHierarchy());
}

TEST_F(Lookups, FindByNamePathAndTag) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    leaf->SetTag("Player");
    GameObject* off = GameObject::Create("Off", root->transform());
    off->SetActive(false);
    GameObject::CreateDetached("Loose");
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/Root/Mid/Leaf"), leaf);
    // A leading slash ties the path to a root object; without one it may begin further down, so
    // this matches below Root.
    EXPECT_EQ(GameObject::Find("Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/Mid/Leaf"), nullptr);  // not a root
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(GameObject::Find("Loose"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    EXPECT_TRUE(leaf->CompareTag("Player"));
    // Root and Mid: Leaf carries another tag, Off is inactive and Loose is detached.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
    leaf->SetLayer(40);
    EXPECT_EQ(leaf->layer(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The layer needs to be in the range [0...31]"));
}

TEST_F(Lookups, MessagesReachNamedHandlersWithTheirArgument) {
    GameObject* root = GameObject::Create("R");
    root->AddComponent<Receiver>();
    GameObject* child = GameObject::Create("C", root->transform());
    child->AddComponent<SpecialReceiver>();
    GameObject* off = GameObject::Create("Off", root->transform());
    off->AddComponent<Receiver>();
    off->SetActive(false);

    root->SendMessage("Amount", 7);
    root->BroadcastMessage("Plain");
    child->SendMessageUpwards("Say", std::string("hi"));
    child->SendMessage("Scale", 1.5f);
    // SendMessage stays on R, the broadcast goes down to C and skips the inactive Off, and the
    // upward message starts at C itself before it reaches R.
    EXPECT_EQ(Journal(), (Lines{"R.Amount(7)", "R.Plain", "C.Special", "C.Say(hi)", "R.Say(hi)", "C.Scale(15)"}));

    root->SendMessage("Amount", std::string("seven"));  // wrong argument type
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to call function Amount"));
    root->SendMessage("Nobody");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nobody has no receiver!"));
    log.Clear();
    root->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.Count(), 0u);
}

// Searches by type go through the world's components grouped by type: each group and each
// search's list of groups must follow components added, freed and compacted away.
TEST_F(Lookups, SearchesByTypeFollowComponentsComingAndGoing) {
    auto* go = GameObject::Create("Holder");
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);  // searched before any Other exists
    auto* other = go->AddComponent<Other>();
    EXPECT_EQ(FindObjectOfType<Other>(), other);

    // A type whose only member is gone before the first search, so its group cannot be told
    // apart then; a later member is found all the same.
    DestroyImmediate(go->AddComponent<Plain<1>>());
    EXPECT_EQ(FindObjectOfType<Plain<1>>(), nullptr);
    auto* plain = go->AddComponent<Plain<1>>();
    EXPECT_EQ(FindObjectOfType<Plain<1>>(), plain);

    // Most of a group freed and the holes closed at the end of the frame: the rest is still
    // found in order, and so is a newcomer.
    std::vector<Base*> bases;
    for (int i = 0; i < 20; ++i) bases.push_back(GameObject::Create("B" + std::to_string(i))->AddComponent<Base>());
    std::vector<Base*> kept;
    for (int i = 0; i < 20; ++i) {
        // Keeps B1, B5, B9, B13 and B17; the other 15 objects are destroyed.
        if (i % 4 == 1)
            kept.push_back(bases[i]);
        else
            Destroy(bases[i]->gameObject());
    }
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 20u);  // still there until the frame's end
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Base>(), kept);
    // This is the Base on B9, and just the component goes. The list expected at the end is B1, B5,
    // B13, B17, Late.
    Destroy(kept[2]);
    Frames(1);
    kept.erase(kept.begin() + 2);
    kept.push_back(GameObject::Create("Late")->AddComponent<Base>());
    EXPECT_EQ(FindObjectsOfType<Base>(), kept);
    EXPECT_EQ(FindObjectOfType<Base>(), kept.front());
}

// A base with members of many types, interleaved: creation order across all of them, for a
// few types (merged) and for many (walked).
TEST_F(Lookups, SearchesByBaseTypeKeepCreationOrderAcrossSubtypes) {
    auto* go = GameObject::Create("Mixed");
    std::vector<Base*> expected;
    std::vector<IDamageable*> hurtable;
    auto add = [&](Base* b) {
        expected.push_back(b);
        if (auto* d = dynamic_cast<IDamageable*>(b)) hurtable.push_back(d);
    };
    // Interleaved on purpose: joining the results type by type would give Base, Base, Derived,
    // Derived and so on instead of creation order. Two rounds leave 6 entries in expected and 4 in
    // hurtable.
    for (int round = 0; round < 2; ++round) {
        add(go->AddComponent<Base>());
        add(go->AddComponent<Derived>());
        add(go->AddComponent<Hurtable<3>>());
    }
    EXPECT_EQ(FindObjectsOfType<Base>(), expected);
    EXPECT_EQ(FindObjectsOfType<IDamageable>(), hurtable);
    // Twelve new types, Hurtable<10> to Hurtable<21>, arrive after both searches have already run,
    // so the types each search covers must grow. With the final Base the lists hold 19 and 16
    // entries.
    auto more = [&]<int... N>(std::integer_sequence<int, N...>) { (add(go->AddComponent<Hurtable<N + 10>>()), ...); };
    more(std::make_integer_sequence<int, 12>());
    add(go->AddComponent<Base>());
    EXPECT_EQ(FindObjectsOfType<Base>(), expected);
    EXPECT_EQ(FindObjectsOfType<IDamageable>(), hurtable);
    EXPECT_EQ(FindObjectOfType<IDamageable>(), hurtable.front());
}
