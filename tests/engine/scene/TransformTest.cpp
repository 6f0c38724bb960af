/*
 * Checks how transforms combine poses through a hierarchy and how they react to reparenting,
 * reordering, rotation and replacement by a subclass. Tests build small trees with Make, set a
 * value on one side, local or world, and read it back from the other. No test here steps a frame:
 * a change has to show in the next call. Poses are compared within a tolerance, except in the
 * matrix test, which compares bytes.
 */
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Compares by component with an absolute tolerance, so the default suits values near those used
// here and not very large ones.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between them, so 0.9999 lets through about 1.6 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.9999f); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A transform subclass standing in for the UI's RectTransform.
struct WideTransform : Transform {
    float width = 100.0f;
};

struct Transforms : WorldTest {
    // A null parent makes a root. The object owns the transform, so the pointer is good until the
    // object is destroyed or a subclass takes the transform's place.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

}  // namespace

TEST_F(Transforms, WorldAndLocalValuesRoundTripThroughAHierarchy) {
    Transform* a = Make("A");
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    a->SetLocalScale({2, 2, 2});
    Transform* b = Make("B", a);
    b->SetLocalPosition({0, 0, 1});
    // Euler(0, 90, 0) turns forward onto right; scale 2 doubles the offset.
    ExpectNear(b->position(), {3, 2, 3});
    ExpectNear(b->forward(), Vector3::right);
    b->SetPosition({5, 5, 5});
    ExpectNear(b->position(), {5, 5, 5});
    // The setter stores a local value. From (5, 5, 5), taking off A's position leaves (4, 3, 2),
    // undoing its turn gives (-2, 3, 4), and halving gives (-1, 1.5, 2).
    ExpectNear(b->localPosition(), a->InverseTransformPoint({5, 5, 5}));
    b->SetRotation(Quaternion::Euler(10, 20, 30));
    ExpectSameRotation(b->rotation(), Quaternion::Euler(10, 20, 30));
    const Vector3 p(0.5f, -1.0f, 2.0f);
    // Each pair of calls has to cancel out while both levels are rotated and the parent is scaled.
    ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
    ExpectNear(b->InverseTransformDirection(b->TransformDirection(p)), p);
    ExpectNear(b->InverseTransformVector(b->TransformVector(p)), p);
    ExpectNear(b->localEulerAngles(), b->localRotation().eulerAngles());
    // A moved parent moves the cached child.
    a->SetPosition({0, 0, 0});
    ExpectNear(b->TransformPoint(Vector3::zero), b->position());
    ExpectNear(b->localToWorldMatrix().GetPosition(), b->position());
}

// The cached world matrix is the math library's parent * TRS(local) to the bit (signed zeros
// included): renderers, physics and the recorded levels compare it exactly, and a parent's move
// recomputes every level below.
TEST_F(Transforms, WorldMatricesAreTheProductOfTheLevelsToTheBit) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Pose poses[] = {
        {{1, 1, 1}, {0, 0, 0}, {-0.0f, -1, -1}},  // its child's row sums start at -0
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
        {{-0.0f, 0.0f, -0.0f}, {0, 0, 0}, {1, 1, 1}},
        {{0.25f, -7, 1e6f}, {33, -71, 190}, {-1, 0.5f, 3}},
        {{-3, 0, 0}, {180, 0, 45}, {0, 1, -0.0f}},
        {{1e-8f, 5, -2}, {-12.5f, 300, 7}, {1e-4f, 1e4f, -2}},
    };
    std::vector<Transform*> chain;
    // Each pose becomes the child of the one before, so level i is the product of i + 1 local
    // matrices.
    for (const Pose& p : poses) {
        chain.push_back(Make("Level", chain.empty() ? nullptr : chain.back()));
        chain.back()->SetLocalPosition(p.position);
        chain.back()->SetLocalEulerAngles(p.euler);
        chain.back()->SetLocalScale(p.scale);
    }
    // Walks from the root down with a running product. It reads the local values anew at each
    // call, so it can be repeated after changes.
    const auto expectProducts = [&] {
        Matrix4x4 expected = Matrix4x4::identity;
        Quaternion rotation = Quaternion::identity;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const Transform* t = chain[i];
            const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
            // The root's local matrix is taken as it is. Multiplying by identity adds +0 terms,
            // which can turn a -0 into +0 and fail the byte comparison.
            expected = i == 0 ? local : expected * local;
            rotation = i == 0 ? t->localRotation() : rotation * t->localRotation();
            const Matrix4x4& got = t->localToWorldMatrix();
            // Compares bytes because == treats -0 and +0 as equal.
            EXPECT_EQ(std::memcmp(got.m, expected.m, sizeof expected.m), 0) << "level " << i;
            const Quaternion r = t->rotation();
            EXPECT_EQ(std::memcmp(&r, &rotation, sizeof r), 0) << "level " << i;
            const Vector3 at = t->position();
            // The position is the three floats from index 12 on, the translation column of the
            // matrix.
            EXPECT_EQ(std::memcmp(&at, &expected.m[12], sizeof at), 0) << "level " << i;
        }
    };
    expectProducts();
    // The check above has read every level, so caches are filled. Changing level 1 and then the
    // root now shows whether a stale matrix survives further down.
    chain[1]->SetLocalRotation(Quaternion::Euler(5, 6, 7));
    chain[0]->SetLocalPosition({-0.0f, 4, 0});
    expectProducts();
    // A world rotation set below a rotated parent is taken back through the parent's inverse.
    const Quaternion target = Quaternion::Euler(40, -15, 100);
    chain[3]->SetRotation(target);
    // Written with the same operations in the same order as the result it is compared with. A
    // formula that is merely equal in mathematics could round differently in the last bit.
    const Quaternion local = Quaternion::Normalize(Quaternion::Inverse(chain[2]->rotation()) * target);
    const Quaternion got = chain[3]->localRotation();
    EXPECT_EQ(std::memcmp(&got, &local, sizeof got), 0);
    // Levels 4 to 6 hang below the one just turned and have to follow it.
    expectProducts();
}

TEST_F(Transforms, LossyScaleKeepsSignsAndZeroScaleStaysFinite) {
    Transform* a = Make("A");
    a->SetLocalScale({-2, 3, 1});
    Transform* b = Make("B", a);
    b->SetLocalScale({1, -1, 0.5f});
    // Scales multiply by axis: -2 * 1, 3 * -1 and 1 * 0.5. Lengths taken from the matrix columns
    // would lose the minus signs.
    ExpectNear(b->lossyScale(), {-2, -3, 0.5f});
    b->SetLocalPosition({1, 1, 1});
    ExpectNear(b->position(), {-2, 3, 1});
    ExpectNear(b->InverseTransformPoint(b->position()), Vector3::zero);

    // A zero on one axis flattens the space, so the matrix has no inverse and a plain one would
    // divide by zero.
    a->SetLocalScale({0, 1, 1});
    // No particular value is expected, because the lost axis cannot be recovered; it just may not
    // be infinite or NaN.
    const Vector3 local = b->InverseTransformPoint({4, 5, 6});
    EXPECT_TRUE(Finite(local));
    EXPECT_TRUE(Finite(b->worldToLocalMatrix().MultiplyPoint3x4({1, 2, 3})));
    EXPECT_TRUE(Finite(b->lossyScale()));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform* parent = Make("P");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("C");
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 45, 0));

    // To stay in place, the child gets new local values: scale 1 / 2 = 0.5 and position (-1.5, 1,
    // -4.5), which is its offset (-9, 2, 3) turned back and halved.
    child->SetParent(parent);  // world pose stays
    ExpectNear(child->position(), {1, 2, 3});
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 45, 0));
    ExpectNear(child->lossyScale(), Vector3::one);
    ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});

    child->SetParent(nullptr, false);  // local values stay
    ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});
    // With no parent, local and world are the same, so the child jumps from (1, 2, 3) to (-1.5, 1,
    // -4.5).
    ExpectNear(child->position(), child->localPosition());
    EXPECT_EQ(child->parent(), nullptr);

    Transform* grandchild = Make("G", child);
    // Would make a loop of the two, and a walk up to the root would not end. The call is refused
    // with an error and changes nothing.
    child->SetParent(grandchild);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot set the parent of 'C'"));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(grandchild->IsChildOf(child));
    // A transform counts as its own child here, so callers that need a real descendant have to
    // rule out equality themselves.
    EXPECT_TRUE(child->IsChildOf(child));
    EXPECT_FALSE(child->IsChildOf(grandchild));
    EXPECT_EQ(grandchild->root(), child);
}

TEST_F(Transforms, SiblingOrderAndPaths) {
    Transform* p = Make("P");
    Transform* a = Make("A", p);
    Transform* b = Make("B", p);
    Transform* c = Make("C", p);
    // One letter per child, so the order can be compared as a short string.
    auto order = [p] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->gameObject()->name();
        return s;
    };
    EXPECT_EQ(order(), "ABC");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    c->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(order(), "ABC");
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "BCA");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    // Valid indexes are 0 to 2. One past the end logs an error and gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform child out of bounds"));

    Make("Leaf", b);
    EXPECT_EQ(p->Find("B/Leaf")->gameObject()->name(), "Leaf");
    EXPECT_EQ(p->Find("B/Nope"), nullptr);
    // The empty step between the slashes is not skipped; it names no child, so the path fails.
    EXPECT_EQ(p->Find("B//Leaf"), nullptr);
    // Roots of a scene have an order too.
    Transform* q = Make("Q");
    EXPECT_EQ(q->GetSiblingIndex(), 1);
    q->SetAsFirstSibling();
    EXPECT_EQ(p->GetSiblingIndex(), 1);

    // The children become roots behind those already there and keep their order, so B comes right
    // after Q and P.
    p->DetachChildren();
    EXPECT_EQ(p->childCount(), 0);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->GetSiblingIndex(), 2);  // Q, P, then B, C, A
}

TEST_F(Transforms, TheHierarchyCountMovesOnWithEveryChangeOfShapeOnly) {
    auto* a = GameObject::Create("A")->transform();
    auto* b = GameObject::Create("B")->transform();
    auto* c = GameObject::Create("C", a)->transform();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The steps build on each other, so their order matters. The roots go from A, B to A, B, C
    // when C is detached, then to C, A, B and to C, B, A, which makes both reorderings real
    // changes.
    const Step steps[] = {
        {"a pose", [&] { c->SetLocalPosition(Vector3(1, 2, 3)); }, false},
        {"a parent", [&] { c->SetParent(b); }, true},
        {"the same parent", [&] { c->SetParent(b); }, false},
        {"a root", [&] { c->SetParent(nullptr); }, true},
        {"the roots' order", [&] { c->SetAsFirstSibling(); }, true},
        {"the last root", [&] { a->SetAsLastSibling(); }, true},
        {"a new object", [&] { GameObject::Create("D"); }, true},
        {"a destroyed parent",
         [&] {
             // C goes down with A, so both pointers are dead after this step and it has to stay
             // last.
             c->SetParent(a);
             DestroyImmediate(a->gameObject());
         },
         true},
    };
    for (const Step& step : steps) {
        // The count belongs to the class and not to one transform, so it is compared before and
        // after a step and not with a fixed number.
        const std::uint64_t before = Transform::hierarchyCount();
        step.change();
        // Asks whether the count moved, not by how much, since one step may change the shape more
        // than once.
        EXPECT_EQ(Transform::hierarchyCount() != before, step.moves) << step.what;
    }
}

TEST_F(Transforms, RotateInSelfOrWorldSpace) {
    struct Case {
        Space space;
        Vector3 expectedForward;
    };
    // Start turned 90 degrees about y (forward = right), then turn 90 about x.
    const Case cases[] = {
        {Space::Self, Vector3::down},    // about the object's own right axis (world back)
        {Space::World, Vector3::right},  // about world x: the forward (world right) does not move
    };
    // Runs both overloads, Euler angles and axis with angle, and expects the same forward from
    // them.
    for (const Case& c : cases) {
        Transform* t = Make("T");
        t->SetRotation(Quaternion::Euler(0, 90, 0));
        t->Rotate(Vector3(90, 0, 0), c.space);
        ExpectNear(t->forward(), c.expectedForward);
        Transform* u = Make("U");
        u->SetRotation(Quaternion::Euler(0, 90, 0));
        u->Rotate(Vector3::right, 90, c.space);
        ExpectNear(u->forward(), c.expectedForward);
    }
    Transform* t = Make("Orbit");
    t->SetPosition({1, 0, 0});
    t->RotateAround(Vector3::zero, Vector3::up, 90);
    // A quarter turn about up takes right to back, so (1, 0, 0) lands on (0, 0, -1).
    ExpectNear(t->position(), {0, 0, -1});
    // The orbit has turned the object too. From (0, 0, -1) the target lies straight ahead, which
    // gives it a plain forward again.
    t->LookAt(Vector3(0, 0, 5));
    ExpectNear(t->forward(), Vector3::forward);
    // Forward now equals world forward, so the step ends at the origin whether it is taken in own
    // or in world space.
    t->Translate(Vector3(0, 0, 1));
    ExpectNear(t->position(), {0, 0, 0});
}

TEST_F(Transforms, HasChangedFollowsOwnAndParentChanges) {
    Transform* p = Make("P");
    Transform* c = Make("C", p);
    // A new transform starts out marked as changed, so the flags are cleared before the real
    // check.
    EXPECT_TRUE(c->hasChanged());
    c->SetHasChanged(false);
    p->SetHasChanged(false);
    EXPECT_FALSE(c->hasChanged());
    // Changes the parent alone; the child's world pose moves with it, so both flags are set.
    p->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(c->hasChanged());
    EXPECT_TRUE(p->hasChanged());
    c->SetHasChanged(false);
    EXPECT_FALSE(c->hasChanged());
    // Clearing the child's flag leaves the parent's set, and so did reading the parent's flag
    // above.
    EXPECT_TRUE(p->hasChanged());
}

TEST_F(Transforms, ATransformSubclassTakesThePlaceOfThePlainOne) {
    Transform* parent = Make("P");
    Transform* plain = Make("UI", parent);
    // Gives the old transform a child, so the swap has links to mend both above and below it.
    Make("Child", plain);
    plain->SetLocalPosition({1, 2, 3});
    // Shows afterwards that the old transform is gone; plain itself may not be used once the
    // subclass is added.
    Handle<Transform> old(plain);
    // Fetched now, while the old transform can still be asked for its object.
    GameObject* go = plain->gameObject();
    auto* wide = go->AddComponent<WideTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), wide);
    EXPECT_EQ(wide->parent(), parent);
    EXPECT_EQ(parent->GetChild(0), wide);
    EXPECT_EQ(wide->childCount(), 1);
    // The child has to point to the new transform as well, or its parent pointer would dangle.
    EXPECT_EQ(wide->GetChild(0)->parent(), wide);
    ExpectNear(wide->localPosition(), {1, 2, 3});
    EXPECT_EQ(go->GetComponent<WideTransform>(), wide);

    auto* direct = GameObject::CreateWith<WideTransform>("Direct", parent);
    EXPECT_NE(dynamic_cast<WideTransform*>(direct->transform()), nullptr);
    EXPECT_EQ(direct->transform()->parent(), parent);
}
