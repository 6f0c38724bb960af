/*
 * Checks that writing one component through a QuickKiln wrapper reaches the target and leaves the
 * other components alone. A table hides nine wrappers behind read and write functions that take a
 * component index, so one parameterised test covers them all without knowing their types. That
 * test builds new Targets for each component, takes a snapshot, writes through one wrapper and
 * reads back through others. The tests after it cover what the table can't show: angles that read
 * back differently, several wrappers on one target, and targets that are refused.
 */
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "Corvane/Templates/QuickPrototyping/QuickKiln.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace QuickKiln = Corvane::QuickKiln;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Targets with distinct values in every component, under a moved and turned parent so that
// local and world values differ.
struct Targets {
    // Declared first because members are initialised in declaration order: the world exists before
    // the objects below are created, and is destroyed after the other members.
    engine::World world;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Thing", parent->transform());
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("Panel");
    engine::Image* image = ui->AddComponent<engine::Image>();
    engine::SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    engine::Material material;
    // Needs go, so it must stay declared below it.
    engine::Transform* t = go->transform();

    Targets() {
        parent->transform()->SetPosition(Vector3(10, 20, 30));
        parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        t->SetLocalPosition(Vector3(1, 2, 3));
        t->SetLocalScale(Vector3(4, 5, 6));
        t->SetLocalRotation(Quaternion::Euler(10, 20, 30));
        // The downcast holds because the panel was created with a RectTransform as its transform.
        static_cast<engine::RectTransform*>(ui->transform())->SetAnchoredPosition(Vector2(7, 8));
        image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
        sprite->SetColor(Color(0.5f, 0.6f, 0.7f, 0.8f));
        material.SetColor("_Color", Color(0.25f, 0.35f, 0.45f, 0.55f));
    }
};

// One wrapper: how many components it has, and reading / writing component i through it.
struct WrapperCase {
    // Shown by PrintTo, so a failing case is reported by name.
    const char* name;
    int components;
    std::function<float(Targets&, int)> read;
    std::function<void(Targets&, int, float)> write;
    // Absolute, in the component's own unit. It is widest for the rotations, whose degrees pass
    // through a quaternion on the way in and out, and wider for the world position, which passes
    // through the turned parent, than for the local one.
    float tolerance;
    // GoogleTest finds this by argument-dependent lookup, which is why it is a friend in the
    // type's own scope.
    friend void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }
};

// The test for z depends on W, so for a two-component wrapper the first branch is discarded and
// w.z is never compiled. Index 0 is x; the last component takes whatever index is left, so callers
// must stay below the case's component count.
template <class W> float Axis(const W& w, int i) {
    if constexpr (requires { w.z; })
        return i == 0 ? w.x : i == 1 ? w.y : w.z;
    else
        return i == 0 ? w.x : w.y;
}
// Takes the wrapper by value, so a temporary can be passed. The write still arrives because
// assigning to a wrapper's field changes the target; with a plain vector it would change this copy
// and be lost.
template <class W> void SetAxis(W w, int i, float v) {
    if constexpr (requires { w.z; }) {
        if (i == 0)
            w.x = v;
        else if (i == 1)
            w.y = v;
        else
            w.z = v;
    } else {
        if (i == 0)
            w.x = v;
        else
            w.y = v;
    }
}
template <class W> float Channel(const W& w, int i) { return i == 0 ? w.r : i == 1 ? w.g : i == 2 ? w.b : w.a; }
// By value for the same reason as SetAxis. Index 3 falls through to alpha.
template <class W> void SetChannel(W w, int i, float v) {
    if (i == 0)
        w.r = v;
    else if (i == 1)
        w.g = v;
    else if (i == 2)
        w.b = v;
    else
        w.a = v;
}

// The lambdas capture nothing and build a new wrapper on each call, so a read after a write has to
// get its value from the target and not from the wrapper that wrote it.
std::vector<WrapperCase> Cases() {
    return {
        {"localPosition", 3, [](Targets& s, int i) { return Axis(QuickKiln::localPosition(*s.t), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::localPosition(*s.t), i, v); }, 1e-5f},
        {"position", 3, [](Targets& s, int i) { return Axis(QuickKiln::position(*s.t), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::position(*s.t), i, v); }, 1e-4f},
        {"localScale", 3, [](Targets& s, int i) { return Axis(QuickKiln::localScale(*s.t), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::localScale(*s.t), i, v); }, 1e-5f},
        {"localRotation", 3, [](Targets& s, int i) { return Axis(QuickKiln::localRotation(*s.t), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::localRotation(*s.t), i, v); }, 1e-2f},
        {"rotation", 3, [](Targets& s, int i) { return Axis(QuickKiln::rotation(*s.t), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::rotation(*s.t), i, v); }, 1e-2f},
        {"anchoredPosition", 2, [](Targets& s, int i) { return Axis(QuickKiln::anchoredPosition(*s.image), i); },
         [](Targets& s, int i, float v) { SetAxis(QuickKiln::anchoredPosition(*s.image), i, v); }, 1e-5f},
        {"image color", 4, [](Targets& s, int i) { return Channel(QuickKiln::color(*s.image), i); },
         [](Targets& s, int i, float v) { SetChannel(QuickKiln::color(*s.image), i, v); }, 1e-6f},
        {"sprite renderer color", 4, [](Targets& s, int i) { return Channel(QuickKiln::color(*s.sprite), i); },
         [](Targets& s, int i, float v) { SetChannel(QuickKiln::color(*s.sprite), i, v); }, 1e-6f},
        {"material color", 4, [](Targets& s, int i) { return Channel(QuickKiln::color(s.material, "_Color"), i); },
         [](Targets& s, int i, float v) { SetChannel(QuickKiln::color(s.material, "_Color"), i, v); }, 1e-6f},
    };
}

class QuickWrapper : public ::testing::TestWithParam<WrapperCase> {};

TEST_P(QuickWrapper, AWriteChangesOnlyItsComponent) {
    const WrapperCase& c = GetParam();
    // New Targets for each component, so an earlier write can't hide or cause a change in a later
    // pass.
    for (int target = 0; target < c.components; ++target) {
        SCOPED_TRACE(target);
        Targets s;
        std::vector<float> before;
        // The snapshot is taken before the write. Three-component cases then move by 40.125, so a
        // local pitch of 10 becomes 50.125; the others move by 0.125, so the largest colour
        // channel, 0.8, becomes 0.925 and stays below 1.
        for (int i = 0; i < c.components; ++i) before.push_back(c.read(s, i));
        // Angles stay below 90 degrees of pitch, where the Euler view reads back what was written.
        const float value = before[static_cast<std::size_t>(target)] + 0.125f + (c.components == 3 ? 40.0f : 0.0f);
        c.write(s, target, value);
        // Reads every component again: the target must hold the new value and the rest their
        // snapshot.
        for (int i = 0; i < c.components; ++i)
            EXPECT_NEAR(c.read(s, i), i == target ? value : before[static_cast<std::size_t>(i)], c.tolerance)
                << "component " << i;
    }
}

// Building the cases needs no world, since the lambdas get their Targets only when a test runs.
INSTANTIATE_TEST_SUITE_P(QuickKiln, QuickWrapper, ::testing::ValuesIn(Cases()));

TEST(QuickKilnRotation, AWriteRebuildsFromTheReadAnglesAndAPitchPastNinetyReadsBackNormalised) {
    Targets s;
    s.t->SetRotation(Quaternion::Euler(15, 40, 25));
    // Only yaw is written, so pitch 15 and roll 25 must come from the angles read. The parent is
    // itself turned by 90 degrees, so mixing up world and local rotation would show.
    QuickKiln::rotation(*s.t).y = 90;
    EXPECT_EQ(s.t->rotation(), Quaternion::Euler(15, 90, 25));

    s.t->SetLocalRotation(Quaternion::identity);
    // From identity the angles read are 0, 0, 0, so this write gives exactly pitch 120.
    QuickKiln::localRotation(*s.t).x = 120;
    EXPECT_EQ(s.t->localRotation(), Quaternion::Euler(120, 0, 0));
    // The same rotation seen as pitch 60 with yaw and roll turned half way round.
    const auto view = QuickKiln::localRotation(*s.t);
    // 180 - 120 = 60. A further write to a single component would start from these angles, not
    // from 120, 0, 0.
    EXPECT_NEAR(view.x, 60.0f, 1e-3f);
    EXPECT_NEAR(view.y, 180.0f, 1e-3f);
    EXPECT_NEAR(view.z, 180.0f, 1e-3f);
}

TEST(QuickKilnTargets, WrappersOnOneTargetSeeEachOthersWritesAndANonRectIsRefused) {
    Targets s;
    // Two wrappers reach the same transform by different routes, and both stay alive across the
    // writes below.
    auto first = QuickKiln::localPosition(*s.t);
    auto second = QuickKiln::localPosition(*s.go->transform());
    first.y = 9;
    EXPECT_EQ(static_cast<float>(second.y), 9.0f);
    // Must copy the value 9 from one component to the other, not tie the wrappers together. With z
    // still at 3 from Targets, the position becomes (9, 9, 3).
    second.x = first.y;
    EXPECT_EQ(s.t->localPosition(), Vector3(9, 9, 3));
    // A compound assignment reads the target's 3 and writes back 4.
    first.z += 1;
    EXPECT_EQ(s.t->localPosition().z, 4.0f);
    // Made before the write below, so it can only see the new green by reading the material again.
    auto tint = QuickKiln::color(s.material, "_Color");
    QuickKiln::color(s.material, "_Color").g = 1;
    EXPECT_EQ(static_cast<float>(tint.g), 1.0f);

    // Both objects were made with a plain Transform. The second call goes through a component, so
    // the check has to look at the transform of that component's object.
    EXPECT_THROW(QuickKiln::anchoredPosition(*s.t), engine::InvalidCastError);
    EXPECT_THROW(QuickKiln::anchoredPosition(*s.sprite), engine::InvalidCastError);
}

}  // namespace
