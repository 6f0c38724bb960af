/*
 * Checks what a copied object tree takes from its original, when it wakes, how its references are
 * redirected and where it is placed. A CloneContext maps originals to copies and keeps deferred
 * fixups that run once the tree is complete; two tests drive that map on its own. Copy hooks are
 * registered per component type and outlive a test, so the test that sets one removes it again.
 * Detached objects serve as templates that stay asleep while their copies in a scene wake up.
 */
#include "engine/scene/CloneContext.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

struct Stats : Probe {
    int hp = 10;
};

// Not copyable: the copy gets a fresh instance.
struct Unique : Component {
    // The unique_ptr makes this type non-copyable. The test sets the original to 5, so a 1 in the
    // copy shows a newly built instance.
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

// Holds a reference that a copy hook remaps into the copied tree.
struct Link : Component {
    Handle<Transform> target;
};

// Checks in Awake that the whole copy is there.
struct SeesChildren : Component {
    // Stays at -1 until Awake has run, so a missing Awake cannot be taken for an empty tree.
    int childStatsAtAwake = -1;
    void Awake() override { childStatsAtAwake = static_cast<int>(GetComponentsInChildren<Stats>(true).size()); }
};

struct Copies : WorldTest {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(Copies, ACopyTakesTheTreeAndItsComponentsAndAwakesDepthFirstAfterwards) {
    GameObject* root = GameObject::Create("Enemy");
    root->SetTag("Enemy");
    root->SetLayer(8);
    root->AddComponent<SeesChildren>();
    auto* stats = root->AddComponent<Stats>();
    stats->hp = 42;
    stats->label = "root";
    stats->SetEnabled(false);
    GameObject* arm = GameObject::Create("Arm", root->transform());
    arm->transform()->SetLocalPosition({1, 0, 0});
    arm->AddComponent<Stats>()->label = "arm";
    GameObject* off = GameObject::Create("Off", root->transform());
    off->AddComponent<Stats>()->label = "off";
    off->SetActive(false);
    root->AddComponent<Unique>();
    *root->GetComponent<Unique>()->data = 5;
    // Drops the notes of the originals, so that the journal holds only what the copy does.
    Journal().clear();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Arm");
    // The inactive state is copied too, which is why off has no Awake in the journal.
    EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
    ExpectNear(copy->transform()->GetChild(0)->localPosition(), {1, 0, 0});
    EXPECT_EQ(copy->GetComponent<Stats>()->hp, 42);
    EXPECT_FALSE(copy->GetComponent<Stats>()->enabled());
    EXPECT_EQ(*copy->GetComponent<Unique>()->data, 1);  // fresh, not copied
    // Counts the Stats on the root itself, on Arm and on the inactive Off. Seeing all three means
    // that no Awake ran before the whole tree had been built.
    EXPECT_EQ(copy->GetComponent<SeesChildren>()->childStatsAtAwake, 3);
    // Awake of the copy depth first, in document order; the disabled one gets no OnEnable.
    EXPECT_EQ(Journal(), (Lines{"root.Awake", "arm.Awake", "arm.OnEnable"}));
}

TEST_F(Copies, CopyHooksRemapReferencesInsideTheTree) {
    ComponentTypes::SetCloner(typeid(Link), [](const Component& source, CloneContext& context) {
        auto copy = std::make_unique<Link>();
        const auto& original = static_cast<const Link&>(source);
        // Taken before the unique_ptr is moved into the result. Moving it does not move the
        // object, so the deferred fixup can still write through this pointer.
        Link* raw = copy.get();
        Handle<Transform> target = original.target;
        // The target may be copied later in the walk: remap once the whole copy exists.
        context.Defer([raw, target](const CloneContext& c) { raw->target = c.Remap(target); });
        return std::unique_ptr<Component>(std::move(copy));
    });
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    auto* inner = root->AddComponent<Link>();
    // This reference points into the copied tree and the one below points out of it. Remap gives
    // the copied child for the first and returns the second unchanged, because Outside has no
    // entry in the map.
    inner->target = child->transform();
    auto* outer = child->AddComponent<Link>();
    outer->target = outside->transform();

    GameObject* copy = Instantiate(root);
    Transform* copiedChild = copy->transform()->GetChild(0);
    EXPECT_EQ(copy->GetComponent<Link>()->target.Get(), copiedChild);
    EXPECT_EQ(copiedChild->GetComponent<Link>()->target.Get(), outside->transform());
    // The hook would otherwise stay registered and affect Link copies made after this test.
    ComponentTypes::SetCloner(typeid(Link), nullptr);
}

// The map from originals to copies, filled past what was reserved so that it grows: every
// original finds its own copy, a later Add replaces it, anything else maps to itself.
TEST(CloneContextMap, EveryOriginalFindsItsCopyThroughGrowth) {
    struct Case {
        std::size_t reserved, added;
    };
    // The cases cover a map with nothing reserved, one filled exactly to its reserve and one
    // filled to a hundred times its reserve.
    for (const Case c : {Case{0, 1}, Case{0, 300}, Case{64, 64}, Case{10, 1000}}) {
        SCOPED_TRACE(testing::Message() << "reserved " << c.reserved << ", added " << c.added);
        std::vector<std::unique_ptr<Object>> originals, copies;
        for (std::size_t i = 0; i < c.added; ++i) {
            originals.push_back(std::make_unique<Object>());
            copies.push_back(std::make_unique<Object>());
        }
        CloneContext context;
        context.Reserve(c.reserved);
        for (std::size_t i = 0; i < c.added; ++i) context.Add(originals[i].get(), copies[i].get());
        // Adding a known original again replaces its copy. With a single entry the last copy is
        // also the first, so only the larger cases can tell the two apart.
        context.Add(originals[0].get(), copies.back().get());
        EXPECT_EQ(context.Remap(originals[0].get()), copies.back().get());
        // Starts at 1 because the first original now maps to the last copy.
        for (std::size_t i = 1; i < c.added; ++i) {
            ASSERT_EQ(context.Remap(originals[i].get()), copies[i].get()) << i;
            EXPECT_TRUE(context.Contains(originals[i].get()));
        }
        // Stands for a reference out of the tree: it is not contained and comes back unchanged. A
        // copy is no key either, so the map works in one direction only.
        const Object outside;
        EXPECT_EQ(context.Remap(&outside), &outside);
        EXPECT_FALSE(context.Contains(&outside));
        EXPECT_FALSE(context.Contains(copies[0].get()));
        EXPECT_EQ(context.Remap(static_cast<const Object*>(nullptr)), nullptr);
    }
}

// One map serves copy after copy: cleared, it forgets its last tree and takes a tree smaller or
// larger than that one (growing again past what it was reserved for).
TEST(CloneContextMap, AClearedMapForgetsItsLastTreeAndServesTheNext) {
    std::vector<std::unique_ptr<Object>> originals, copies;
    for (std::size_t i = 0; i < 2000; ++i) {
        originals.push_back(std::make_unique<Object>());
        copies.push_back(std::make_unique<Object>());
    }
    CloneContext context;
    const std::size_t counts[] = {1000, 3, 40, 1500};
    for (std::size_t round = 0; round < std::size(counts); ++round) {
        // Trees from either end of the originals, so each overlaps the last one little or not at all.
        const std::size_t count = counts[round];
        // Even rounds take the front and odd rounds the back, giving the index ranges 0 to 999,
        // 1997 to 1999, 0 to 39 and 500 to 1999.
        const std::size_t from = round % 2 == 0 ? 0 : 2000 - count;
        SCOPED_TRACE(testing::Message() << count << " entries from " << from);
        context.Clear();
        // Reserves half of what is needed, so that the adds go past it in every round, for
        // instance 1000 entries after reserving 500.
        context.Reserve(count / 2);
        for (std::size_t i = from; i < from + count; ++i) context.Add(originals[i].get(), copies[i].get());
        int deferred = 0;
        // The fixup refers to a local of this round, so it has to run before the round ends and
        // must not be kept for the next.
        context.Defer([&deferred](const CloneContext&) { ++deferred; });
        context.RunFixups();
        EXPECT_EQ(deferred, 1);
        // Goes through all originals, not just this round's, to find stale entries. Index 500 maps
        // to its copy in the first round and must map to itself again in the second.
        for (std::size_t i = 0; i < 2000; ++i) {
            const bool inTree = i >= from && i < from + count;
            ASSERT_EQ(context.Remap(originals[i].get()), inTree ? copies[i].get() : originals[i].get()) << i;
        }
    }
}

TEST_F(Copies, PlacementUnderAParentOrAtAPose) {
    GameObject* original = GameObject::Create("O");
    original->transform()->SetPosition({1, 2, 3});
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    // Without the flag the original's local values are kept under the new parent. Here (1, 2, 3)
    // ends up at (10 + 2 * 1, 2 * 2, 2 * 3) = (12, 4, 6) in the world.
    GameObject* local = Instantiate(original, parent->transform());
    ExpectNear(local->transform()->localPosition(), {1, 2, 3});
    // With true the world pose is kept instead, so the local values must undo the parent: position
    // (-4.5, 1, 1.5) and scale 0.5.
    GameObject* kept = Instantiate(original, parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});
    ExpectNear(kept->transform()->lossyScale(), Vector3::one);
    GameObject* posed = Instantiate(original, Vector3(0, 5, 0), Quaternion::Euler(0, 90, 0));
    ExpectNear(posed->transform()->position(), {0, 5, 0});
    // A turn of 90 degrees about y carries forward from +z to +x.
    ExpectNear(posed->transform()->forward(), Vector3::right);
    EXPECT_EQ(posed->scene(), original->scene());
    auto* stats = original->AddComponent<Stats>();
    // Given a component, Instantiate returns the matching component of the copy, and the parent
    // applies to the object that holds it.
    Stats* copied = Instantiate(stats, parent->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, stats);
    EXPECT_EQ(copied->transform()->parent(), parent->transform());
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The Object you want to instantiate is null."));
}

TEST_F(Copies, TemplatesStayAsleepAndTheirCopiesWakeUp) {
    // A detached object belongs to no scene, so adding a component to it triggers no Awake.
    GameObject* prefab = GameObject::CreateDetached("Coin");
    prefab->AddComponent<Stats>()->label = "coin";
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(prefab->scene(), nullptr);
    // The copy enters a scene and wakes within this call, before any frame has run.
    GameObject* coin = Instantiate(prefab);
    EXPECT_EQ(Journal(), (Lines{"coin.Awake", "coin.OnEnable"}));
    EXPECT_TRUE(coin->activeInHierarchy());
    // A copy under a template stays a template.
    Journal().clear();
    GameObject* nested = Instantiate(prefab, prefab->transform());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(nested->scene(), nullptr);
    Frames(1);
    // Only the copy in the scene takes part in the frame. Neither the template nor the copy nested
    // under it gets a Start.
    EXPECT_EQ(Only({"Start"}), (Lines{"coin.Start"}));
}
