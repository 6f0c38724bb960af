/*
 * Drives the animation component through its whole life: waking, waiting, playing, reversing,
 * stopping, finishing and being copied. A helper adds the component to an inactive object, applies
 * the settings and then activates it, so automatic starts see the finished setup; tests then
 * advance fixed frames and compare the object with hand-worked values. Parameterised cases cover
 * the kinds of animation and the targets they act on, and others cover settings for which no
 * target exists. A log capture lives as long as the fixture, because setup errors appear there and
 * are not thrown to the caller.
 */
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace Corvane;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class SwooperTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterSwoopTypes();
    }
    // Rounds to the nearest whole frame, so the time that passes is a multiple of 1/60 s. Tests
    // keep their checks well away from the moment an animation ends.
    void Run(float seconds) { m_world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // A swooper set up before it wakes (as content would), on a fresh object at p.
    Swooper* Make(const std::function<void(Swooper&)>& setup, Vector3 p = Vector3(2, 3, 4), GameObject* go = nullptr) {
        // When an object is passed in, the position is not applied and the object stays where its
        // creator put it.
        if (!go) {
            go = GameObject::Create("Animated");
            go->transform()->SetLocalPosition(p);
        }
        // The object must be inactive before the component is added. Otherwise the component could
        // wake, and start on its own, with default settings before the setup has run.
        go->SetActive(false);
        Swooper* s = go->AddComponent<Swooper>();
        setup(*s);
        go->SetActive(true);
        return s;
    }

public:
    // Public because the free functions and lambdas in the case tables receive the fixture by
    // reference and need its members.
    engine::Log::Capture log;
    engine::Material material;
};

TEST_F(SwooperTest, TheDefaultsMoveByOneOnEveryAxisInHalfASecondAndEveryPlayStartsFromTheSamePlace) {
    Swooper* s = Make([](Swooper&) {});
    const Vector3 p(2, 3, 4);
    // Half of the default 0.5 s, so each axis has moved by 0.5 out of 1. The next run brings the
    // total to 0.55 s, just past the end.
    Run(0.25f);
    ExpectNear(s->transform()->localPosition(), p + Vector3(0.5f, 0.5f, 0.5f));
    Run(0.3f);
    ExpectNear(s->transform()->localPosition(), p + Vector3::one);
    EXPECT_FALSE(s->IsPlaying());

    s->Play();  // back to p first
    ExpectNear(s->transform()->localPosition(), p);
    Run(0.6f);
    ExpectNear(s->transform()->localPosition(), p + Vector3::one);

    s->PlayReverse();  // from p + 1 back to p
    // One step of 0.05 s is a tenth of the duration, so the offset has gone from 1 down to 0.9.
    m_world.RunFrames(1, 0.05f);
    ExpectNear(s->transform()->localPosition(), p + Vector3(0.9f, 0.9f, 0.9f));
    Run(0.5f);
    ExpectNear(s->transform()->localPosition(), p);
    EXPECT_TRUE(s->IsReversed());
}

// One row of the table: how to configure the swooper, which object to put it on and what to find
// once it has finished. The target is built inside the running test, not when the table is
// created, since it needs the fixture's world.
struct TypeCase {
    const char* name;
    std::function<void(Swooper&)> setup;
    std::function<GameObject*(SwooperTest&)> target;  // nullptr: a plain object at (2, 3, 4)
    std::function<void(GameObject*)> expectEnd;
};
// Prints the name in failure output; the function objects in the struct have no readable form.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class SwooperTypes : public SwooperTest, public ::testing::WithParamInterface<TypeCase> {};

// Builds an image on its own canvas with known starting values: position (10, 20), fill 0.2 and
// opaque white. The expected ends differ from these, so an animation that never ran would be
// noticed. The fixture parameter is there to fit the signature of the table's target function.
GameObject* UiImage(SwooperTest&) {
    engine::Screen::SetSize(1080, 1920);
    engine::Canvas* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas")->AddComponent<engine::Canvas>();
    engine::Image* image =
        GameObject::CreateWith<engine::RectTransform>("Image", canvas->transform())->AddComponent<engine::Image>();
    static_cast<engine::RectTransform*>(image->transform())->SetAnchoredPosition(Vector2(10, 20));
    image->SetFillAmount(0.2f);
    image->SetColor(Color(1, 1, 1, 1));
    return image->gameObject();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SwooperTypes,
    ::testing::Values(
        TypeCase{"TranslateExplicitGlobal",
                 [](Swooper& s) {
                     // With explicit values the axis vector is the end point itself and not an
                     // offset, so the object finishes at (0, 5, 0) wherever it stood before.
                     s.m_SpecifyStartEndValues = true;
                     s.m_SpaceType = Swooper::Space::Global;
                     s.m_StartVector = Vector3(0, 0, 0);
                     s.m_Axis = Vector3(0, 5, 0);
                 },
                 nullptr, [](GameObject* go) { ExpectNear(go->transform()->position(), Vector3(0, 5, 0)); }},
        TypeCase{"TranslateUiAnchored", [](Swooper& s) { s.m_Axis = Vector3(100, 0, 0); }, UiImage,
                 [](GameObject* go) {
                     // Here the axis is an offset on the anchored position: 10 + 100 gives 110,
                     // and y stays at 20.
                     EXPECT_EQ(static_cast<engine::RectTransform*>(go->transform())->anchoredPosition(),
                               Vector2(110, 20));
                 }},
        TypeCase{"RotateByAxis",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Rotate;
                     s.m_Axis = Vector3(0, 1, 0);
                     // The axis is multiplied by the amplitude, so (0, 1, 0) with 90 ends at 90
                     // degrees around y.
                     s.m_Amplitude = 90;
                 },
                 nullptr,
                 [](GameObject* go) { ExpectNear(go->transform()->localEulerAngles(), Vector3(0, 90, 0), 0.01f); }},
        TypeCase{"ScaleExplicit",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Scale;
                     s.m_SpecifyStartEndValues = true;
                     s.m_StartVector = Vector3(0, 0, 0);
                     s.m_Axis = Vector3(2, 2, 2);
                 },
                 nullptr, [](GameObject* go) { ExpectNear(go->transform()->localScale(), Vector3(2, 2, 2)); }},
        TypeCase{"ColorOnGraphicFirst",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Color;
                     s.m_TargetColor = Color(1, 0, 0, 0.5f);
                 },
                 [](SwooperTest& fixture) {
                     GameObject* go = UiImage(fixture);
                     // The object now has two possible colour targets. The graphic takes the
                     // colour and the group's alpha must stay at 1, which fixes the order of the
                     // search.
                     go->AddComponent<engine::CanvasGroup>();
                     return go;
                 },
                 [](GameObject* go) {
                     EXPECT_EQ(go->GetComponent<engine::Image>()->color(), Color(1, 0, 0, 0.5f));
                     EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
                 }},
        TypeCase{
            "ColorOnSprite",
            [](Swooper& s) {
                s.m_AnimationType = Swooper::Type::Color;
                s.m_TargetColor = Color(0, 1, 0, 1);
            },
            [](SwooperTest&) {
                GameObject* go = GameObject::Create("Sprite");
                go->AddComponent<engine::SpriteRenderer>();
                return go;
            },
            [](GameObject* go) { EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->color(), Color(0, 1, 0, 1)); }},
        TypeCase{"ColorOnCanvasGroupIsItsAlpha",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Color;
                     // A canvas group has no colour to set, so just the alpha of the target, 0.25,
                     // arrives there and the red is ignored.
                     s.m_TargetColor = Color(1, 0, 0, 0.25f);
                 },
                 [](SwooperTest&) {
                     GameObject* go = GameObject::CreateWith<engine::RectTransform>("Group");
                     go->AddComponent<engine::CanvasGroup>();
                     return go;
                 },
                 [](GameObject* go) { EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 0.25f); }},
        TypeCase{"ColorOnMaterialProperty",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Color;
                     s.m_TargetColor = Color(0, 0, 1, 1);
                     s.m_ColorProperty = "_Color";
                 },
                 [](SwooperTest& fixture) {
                     GameObject* go = GameObject::Create("Mesh");
                     auto* renderer = go->AddComponent<engine::MeshRenderer>();
                     // The material belongs to the fixture, so it outlives the animation. The
                     // result is read through the renderer's material list and not from this
                     // object.
                     renderer->SetSharedMaterial(&fixture.material);
                     return go;
                 },
                 [](GameObject* go) {
                     EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->materials()[0]->GetColor("_Color"),
                               Color(0, 0, 1, 1));
                 }},
        TypeCase{"FillExplicit",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Fill;
                     s.m_SpecifyStartEndValues = true;
                     s.m_StartFloat = 0.0f;
                     // For a fill with explicit values the amplitude is the end value: from 0 to
                     // 0.8, not 0.2 + 0.8.
                     s.m_Amplitude = 0.8f;
                 },
                 UiImage,
                 [](GameObject* go) { EXPECT_FLOAT_EQ(go->GetComponent<engine::Image>()->fillAmount(), 0.8f); }},
        TypeCase{"GradientOnGraphic", [](Swooper& s) { s.m_AnimationType = Swooper::Type::Gradient; }, UiImage,
                 [](GameObject* go) { EXPECT_EQ(go->GetComponent<engine::Image>()->color(), Color::black); }},
        TypeCase{"Infinite8LoopEndsWhereItStarted",
                 [](Swooper& s) {
                     s.m_AnimationType = Swooper::Type::Path;
                     s.m_PredefinedPath = SwooperPath::Path::Infinite8Loop;
                     s.m_Amplitude = 10;
                 },
                 nullptr,
                 [](GameObject* go) {
                     ExpectNear(go->transform()->localPosition(), Vector3(2, 3, 4));
                     // The active component is handed out through a base type, so the cast also
                     // checks that a path animation was created.
                     const auto* path = dynamic_cast<SwooperPath*>(go->GetComponent<Swooper>()->ActiveComponent());
                     ASSERT_NE(path, nullptr);
                     ASSERT_EQ(path->Pathing().size(), 16u);
                     // With amplitude 10 the first of the 16 points lies at an offset of (-5, -6)
                     // from the start, which is (-3, -3, 4). The last point is the start itself,
                     // and that closes the loop.
                     ExpectNear(path->Pathing().front(), Vector3(2 - 5, 3 - 6, 4));
                     ExpectNear(path->Pathing().back(), Vector3(2, 3, 4));
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// Runs each row for 0.6 s, longer than the default 0.5 s duration. Rows without a target function
// pass null, which makes the helper create a plain object at (2, 3, 4). An exception in the log
// fails the row even if the end value happens to match.
TEST_P(SwooperTypes, EndsAtItsTarget) {
    const TypeCase& c = GetParam();
    GameObject* go = c.target ? c.target(*this) : nullptr;
    Swooper* s = Make(c.setup, Vector3(2, 3, 4), go);
    Run(0.6f);
    c.expectEnd(s->gameObject());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(SwooperTest, ExplicitValuesJumpToTheStartOnTheFirstPlay) {
    Swooper* s = Make([](Swooper& sw) {
        sw.m_AutoStart = Swooper::StartBehaviour::Manual;
        sw.m_SpecifyStartEndValues = true;
        sw.m_StartVector = Vector3(10, 0, 0);
        sw.m_Axis = Vector3(20, 0, 0);
    });
    // Waking a manual swooper moves nothing. The jump to the explicit start happens inside the
    // play call, before any frame runs, and 0.25 s later x is halfway from 10 to 20.
    ExpectNear(s->transform()->localPosition(), Vector3(2, 3, 4));
    s->Play();
    ExpectNear(s->transform()->localPosition(), Vector3(10, 0, 0));
    Run(0.25f);
    ExpectNear(s->transform()->localPosition(), Vector3(15, 0, 0));
}

struct MissingCase {
    const char* name;
    Swooper::Type type;
    // The start of the logged text; the test appends the object's name to it.
    const char* message;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class SwooperMissingTarget : public SwooperTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SwooperMissingTarget, IsLoggedAndLeavesTheObjectAsItWas) {
    // The name chosen here ends the expected message, so changing it means changing the
    // expectation below as well.
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Bare");
    go->AddComponent<engine::CanvasGroup>();  // a colour target, yet no gradient or image target
    Swooper* s = Make([&](Swooper& sw) { sw.m_AnimationType = GetParam().type; }, Vector3::zero, go);
    Run(0.6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, std::string(GetParam().message) + "Bare"));
    EXPECT_FALSE(s->IsPlaying());
    // The group could have served as a colour target, so an unchanged alpha shows that the failed
    // setup did not fall back to it.
    EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SwooperMissingTarget,
    ::testing::Values(MissingCase{"Fill", Swooper::Type::Fill,
                                  "[Swooper] Could not find an image component on object "},
                      MissingCase{"Gradient", Swooper::Type::Gradient,
                                  "[Swooper] Could not find a gradient-applyable color property on object "}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SwooperTest, AColourWithoutAnyTargetIsLogged) {
    // A plain object has nothing to colour. No frame is run here: the failure is already in the
    // log when the helper returns.
    Make([](Swooper& sw) { sw.m_AnimationType = Swooper::Type::Color; });
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Exception, "[Swooper] Could not find a color property on object Animated"));
    // A type outside the handled ones also ends up in the log and is not thrown to whoever
    // activates the object.
    Make([](Swooper& sw) { sw.m_AnimationType = static_cast<Swooper::Type>(9); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "out_of_range"));
}

TEST_F(SwooperTest, StopInTheStartDelayLetsItStartButPlayRestartsTheWait) {
    Swooper* s = Make([](Swooper& sw) { sw.m_DelayOnStart = 0.5f; });
    Run(0.3f);
    // Stopping 0.3 s into a 0.5 s delay does not cancel the pending start. At 0.6 s the swooper
    // has been playing for about 0.1 s.
    s->Stop();
    Run(0.3f);
    EXPECT_TRUE(s->IsPlaying());  // started when the delay ended

    s->Stop();
    s->Play();
    Run(0.3f);
    // At the next check 0.6 s have passed since the first play call but only 0.3 s since this one,
    // so a swooper already playing would mean that the first wait was still counting. A further
    // 0.3 s completes the new wait.
    s->Play();  // the wait starts again
    Run(0.3f);
    EXPECT_FALSE(s->IsPlaying());
    Run(0.3f);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SwooperTest, WaitingForSeveralIgnoresEndlessOnes) {
    Swooper* endless = Make([](Swooper& sw) {
        sw.m_LoopCount = -1;
        sw.m_LoopType = engine::LoopType::Yoyo;
    });
    Swooper* finite = Make([](Swooper& sw) { sw.m_Duration = 1.0f; });
    // An empty component, needed just to have something that can run the waiting coroutines.
    struct Host : engine::Component {};
    Host* host = GameObject::Create("Waiter")->AddComponent<Host>();
    bool done = false;
    // The list and the flag are parameters and not captures. The lambda object is gone after this
    // statement, while parameters live in the coroutine's frame; the flag itself is a local that
    // outlasts the frames run below.
    host->StartCoroutine([](std::vector<engine::Handle<Swooper>> list, bool& flag) -> engine::Routine {
        co_await SwooperExtensions::WaitForCompletion(std::move(list));
        flag = true;
    }({endless, finite}, done));
    bool ownDone = false;
    host->StartCoroutine([](Swooper* s, bool& flag) -> engine::Routine {
        co_await s->WaitForCompletion();
        flag = true;
    }(finite, ownDone));
    // At 0.9 s the 1 s animation is still going, so neither wait may have ended. At 1.2 s both
    // have, although the endless swooper in the list is still playing.
    Run(0.9f);
    EXPECT_FALSE(done);
    Run(0.3f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ownDone);
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_EQ(SwooperExtensions::GetSwooper(finite->gameObject(), ""), finite);
    // A name that does not match gives null, even though the object does have a swooper.
    EXPECT_EQ(SwooperExtensions::GetSwooper(finite->gameObject(), "other"), nullptr);
}

TEST_F(SwooperTest, StartAndStopBehaviours) {
    GameObject* screen = GameObject::Create("Screen");
    GameObject* child = GameObject::Create("Child", screen->transform());
    // Both swoopers loop endlessly, so a change in their playing state comes from the start and
    // stop rules and not from reaching the end.
    Swooper* onEnable = Make(
        [](Swooper& sw) {
            sw.m_AutoStart = Swooper::StartBehaviour::OnEnabled;
            sw.m_AutoStop = Swooper::StopBehaviour::OnDisabled;
            sw.m_LoopCount = -1;
        },
        Vector3::zero, child);
    Swooper* onShow = Make(
        [](Swooper& sw) {
            sw.m_TweenName = "Show";
            sw.m_AutoStart = Swooper::StartBehaviour::OnShow;
            sw.m_AutoStop = Swooper::StopBehaviour::OnHide;
            sw.m_LoopCount = -1;
        },
        Vector3::zero, GameObject::Create("Other", screen->transform()));
    EXPECT_TRUE(onEnable->IsPlaying());
    EXPECT_FALSE(onShow->IsPlaying());
    onEnable->SetEnabled(false);
    EXPECT_FALSE(onEnable->IsPlaying());
    onEnable->SetEnabled(true);
    EXPECT_TRUE(onEnable->IsPlaying());
    // The message is sent to the parent and reaches the swooper on a child object.
    screen->BroadcastMessage("OnShow");
    EXPECT_TRUE(onShow->IsPlaying());
    EXPECT_EQ(SwooperExtensions::GetSwooperInChildren(screen, "Show"), onShow);
    screen->BroadcastMessage("OnHide");
    EXPECT_FALSE(onShow->IsPlaying());
    EXPECT_TRUE(onEnable->IsPlaying());  // stops only when disabled
}

TEST_F(SwooperTest, AResetOnKillPutsTheValueBackWhenStoppedOrDone) {
    Swooper* s = Make([](Swooper& sw) { sw.m_ResetValueOnKill = true; });
    Run(0.25f);
    // Stopped halfway, the object returns to (2, 3, 4) within the call, before another frame runs.
    // Completing the animation further down has the same effect.
    s->Stop();
    ExpectNear(s->transform()->localPosition(), Vector3(2, 3, 4));
    s->Play();
    Run(0.6f);
    ExpectNear(s->transform()->localPosition(), Vector3(2, 3, 4));
    // No expectation follows: the frames just have to get through destroying a swooper that has
    // finished and reset its value.
    engine::Destroy(s->gameObject());
    Run(0.1f);
}

TEST_F(SwooperTest, TheMirroredCurveRunsBackwards) {
    const engine::AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0.5f, 0}});
    const engine::AnimationCurve mirrored = Swooper::Mirrored(curve);
    ASSERT_EQ(mirrored.length(), 2);
    // Mirroring turns a key at time t into one at 1 - t, reverses the key order, and swaps and
    // negates the tangents. The key (1, 1, in 0.5, out 0) becomes (0, 1, in -0, out -0.5), and (0,
    // 0, in 0, out 2) becomes (1, 0, in -2, out -0).
    EXPECT_EQ(mirrored[0], engine::Keyframe(0, 1, -0.0f, -0.5f));
    EXPECT_EQ(mirrored[1], engine::Keyframe(1, 0, -2, -0.0f));
    // Samples between the keys as well, since wrong tangents would still give the right values at
    // both ends.
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) EXPECT_NEAR(mirrored.Evaluate(t), curve.Evaluate(1 - t), 1e-5f);
}

// A copy carries every serialized field as it is; a playing animation stays with the swooper it was
// copied from.
TEST_F(SwooperTest, ACopyCarriesEveryFieldButNotThePlayingAnimation) {
    // A field left at its default would compare equal even if copying skipped it. A serialized
    // field added to the component should therefore get a distinctive value here too.
    Swooper* original = Make([](Swooper& s) {
        s.m_TweenName = "Pulse";
        s.m_AutoStart = Swooper::StartBehaviour::OnCreated;
        s.m_AutoStop = Swooper::StopBehaviour::OnDisabled;
        s.m_DelayOnStart = 0.25f;
        s.m_ResetValueOnStart = false;
        s.m_ResetValueOnKill = true;
        s.m_AnimationType = Swooper::Type::Scale;
        s.m_Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
        s.m_LoopCount = -1;
        s.m_LoopType = engine::LoopType::Yoyo;
        s.m_Duration = 1.5f;
        s.m_DelayBetweenLoops = 0.1f;
        s.m_Amplitude = 3.0f;
        s.m_SpecifyStartEndValues = true;
        s.m_IndependentTimeScale = true;
        s.m_StartFloat = 0.4f;
        s.m_SpaceType = Swooper::Space::Global;
        s.m_Axis = Vector3(1, 2, 3);
        s.m_StartVector = Vector3(4, 5, 6);
        s.m_PredefinedPath = SwooperPath::Path::Infinite8Loop;
        s.m_Path = {Vector3(0, 1, 0), Vector3(1, 0, 0)};
        s.m_ReversePath = true;
        s.m_PathType = engine::PathType::CatmullRom;
        s.m_StartColor = Color::red;
        s.m_TargetColor = Color::blue;
        s.m_StartGradient.SetKeys({{Color::green, 0.0f}, {Color::red, 0.5f}}, {{0.5f, 0.0f}});
        s.m_TargetGradient.SetKeys({{Color::blue, 0.2f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        s.m_ColorMaterialID = 2;
        s.m_ColorProperty = "_TintColor";
    });
    // Goes past the 0.25 s start delay, so the original has really begun. Without that, finding
    // the copy unplayed would prove nothing.
    Run(0.5f);
    ASSERT_TRUE(original->PlayedAtLeastOnce());
    original->gameObject()->SetActive(false);  // the copy is made asleep, to be looked at as made
    GameObject* copy = engine::Instantiate(original->gameObject());
    Swooper* copied = copy->GetComponent<Swooper>();
    ASSERT_NE(copied, nullptr);
    // Compares the descriptions of the serialized fields as a whole, so the runtime state has to
    // be checked separately below.
    EXPECT_EQ(engine::SerializedTypes::Describe(*copied), engine::SerializedTypes::Describe(*original));
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_FALSE(copied->PlayedAtLeastOnce());
    EXPECT_EQ(copied->ActiveComponent(), nullptr);
}

}  // namespace
