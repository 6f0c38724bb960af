// Tween sequences played by SwoopDirector in a small UI scene: the input lock and the event
// system, every animation type, pausing and scrubbing, the slide in from off screen, the errors
// that abort one clip only, the audio and particle triggers and a sequence from a document.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopDirector.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopPlayableTrack.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineClip.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTriggers.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTypes.h"
#include "engine/assets/JsonText.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObjects.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/audio/AudioWorldFixture.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace Corvane;
using engine::Color;
using engine::GameObject;
using engine::PlayableDirector;
using engine::PlayState;
using engine::Vector2;
using engine::Vector3;
using Type = SwoopTimelineAnimationType;

// Compares one component at a time, so a failure names the axis that is off. The default tolerance
// leaves room for the rounding of a tween's last step.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Gives each test a canvas, an event system and a count of completed sequences. A test builds an
// asset with Sequence, fills it through Add and Tween, hands it to Director with its bindings,
// then plays it and moves time on with Frame or Run.
class SwoopTimelineTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Both registrations come before any sequence is made or any document is loaded.
        RegisterSwoopTypes();
        RegisterSwoopTimelineTypes();
        canvas = MakeCanvas();
        events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The event belongs to the class and not to one director, so completed counts the end of
        // every sequence in the test, whichever director played it.
        SwoopDirector::OnSequenceCompleted.AddFunction([this] { ++completed; }, events);
    }
    void TearDown() override {
        // The lock count is static and would carry over into the next test. It is checked before
        // the base class tears down the scene, so a release that only happens during teardown does
        // not hide a lock left behind by the test.
        EXPECT_EQ(SwoopDirector::s_InputLock, 0) << "a test left input locked";
        UITest::TearDown();
    }

    // One track of tween clips; each clip (start, duration) is set up by its function.
    SwoopTimelineAsset& Sequence(bool blocking = true) {
        // Each asset sits behind its own pointer, so the reference returned here stays valid when
        // a later call makes the vector grow.
        SwoopTimelineAsset& s = *sequences.emplace_back(std::make_unique<SwoopTimelineAsset>());
        s.ShouldDisableInput = blocking;
        s.CreateTrack<SwoopPlayableTrack>("Tweens");
        return s;
    }
    // Puts a clip on the first track, which Sequence has already created. The start and duration
    // belong to the track's entry for the clip, not to the Clip object that is returned for
    // further setup.
    template <class Clip = SwoopTimelineClip> Clip& Add(SwoopTimelineAsset& s, double start, double duration) {
        engine::TrackAsset& track = *s.tracks()[0];
        Clip& clip = track.CreateClip<Clip>(start);
        // Takes the last entry for the one just created, so it relies on CreateClip adding to the
        // end of the list, even when the new clip starts earlier than the ones before it.
        track.clips().back().duration = duration;
        return clip;
    }
    // The target is a name, not an object. It is resolved through the director's reference values,
    // so it must match a name in the bindings given to Director; "Nobody" further down is left
    // unbound on purpose.
    static SwoopTimelineClip& Tween(SwoopTimelineClip& clip, Type type, const char* target) {
        clip.m_AnimationType = type;
        clip.m_AffectedTransform.exposedName = target;
        return clip;
    }
    // A director of sequence s with bindings, woken as content would wake it.
    SwoopDirector* Director(engine::TimelineAsset& s,
                            std::initializer_list<std::pair<const char*, engine::Object*>> bindings) {
        GameObject* go = GameObject::Create("Director");
        // The object stays inactive while the asset and the bindings are set, because the director
        // builds its graph when it wakes. Waking it first would build the graph without them.
        // Playing is left to the caller.
        go->SetActive(false);
        SwoopDirector* d = go->AddComponent<SwoopDirector>();
        d->Director()->SetPlayableAsset(&s);
        for (const auto& [name, object] : bindings) d->Director()->SetReferenceValue(name, object);
        go->SetActive(true);
        return d;
    }
    // Turns seconds into whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so a
    // product such as 41.9999 for 0.7 s still gives 42 frames instead of 41.
    void Run(float seconds) { m_world.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }
    // Asks the control manager itself, so the tests check the lock's effect as well as the
    // director's own count.
    bool Locked() const { return ControlManager::Instance().Locked(); }

public:
    // A UI rectangle on the canvas (for the table's makers).
    GameObject* UiRect(const std::string& name) { return MakeRect(name, canvas->transform()); }

protected:
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    // Raised by the handler added in SetUp.
    int completed = 0;
    // The fixture owns the assets, since a director is only given a plain pointer. As members they
    // are destroyed after TearDown has run.
    std::vector<std::unique_ptr<SwoopTimelineAsset>> sequences;
    engine::Log::Capture log;
};

// The second sequence starts a little over 0.25 s after the first and both last 0.5 s. That gives
// three stretches to check: one lock, two locks, and one lock again after the first has ended.
// Input may come back only when the count reaches zero.
TEST_F(SwoopTimelineTest, OverlappingBlockingSequencesLockInputOnceAndTheEventSystemGoesOffAndOnAFrameLate) {
    GameObject* a = MakeRect("A", canvas->transform());
    GameObject* b = MakeRect("B", canvas->transform());
    SwoopTimelineAsset& first = Sequence();
    Tween(Add(first, 0.0, 0.5), Type::Scale, "A").m_TargetVector3Parameter = Vector3(2, 2, 2);
    SwoopTimelineAsset& second = Sequence();
    Tween(Add(second, 0.0, 0.5), Type::Scale, "B").m_TargetVector3Parameter = Vector3(3, 3, 3);
    SwoopDirector* one = Director(first, {{"A", a}});
    SwoopDirector* two = Director(second, {{"B", b}});

    one->Play();
    one->Play();  // counts once
    // If the repeated Play had counted, the single end of this sequence would leave the count at 1
    // and input locked for good.
    EXPECT_EQ(SwoopDirector::s_InputLock, 1);
    EXPECT_TRUE(Locked());
    // The control manager is locked within Play, but the event system is still on until the next
    // frame has run.
    EXPECT_TRUE(events->enabled());
    Frame();
    EXPECT_FALSE(events->enabled());
    Run(0.25f);
    // The first sequence is about halfway through, so from here both hold the lock.
    two->Play();
    EXPECT_EQ(SwoopDirector::s_InputLock, 2);

    Run(0.35f);  // the first has ended, the second plays on
    EXPECT_EQ(completed, 1);
    // The end of the first sequence takes away only its own share of the count, so the control
    // manager stays locked and the event system stays off.
    EXPECT_EQ(SwoopDirector::s_InputLock, 1);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(events->enabled());
    ExpectNear(a->transform()->localScale(), Vector3(2, 2, 2));

    // The second has now had 0.35 + 0.25 = 0.6 s, which is past its 0.5 s.
    Run(0.25f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(SwoopDirector::s_InputLock, 0);
    EXPECT_FALSE(Locked());
    ExpectNear(b->transform()->localScale(), Vector3(3, 3, 3));
    // Nothing in the test disables the director, so it has switched itself off at the end of its
    // sequence.
    EXPECT_FALSE(one->enabled());
    // Back on at most a frame after the release.
    Frame();
    EXPECT_TRUE(events->enabled());
}

// The same kind of tween with ShouldDisableInput off: it plays and completes as usual but takes no
// lock.
TEST_F(SwoopTimelineTest, ANonBlockingSequenceLeavesInputAlone) {
    GameObject* a = MakeRect("A", canvas->transform());
    SwoopTimelineAsset& s = Sequence(false);
    Tween(Add(s, 0.0, 0.2), Type::Scale, "A").m_TargetVector3Parameter = Vector3(2, 2, 2);
    SwoopDirector* d = Director(s, {{"A", a}});
    d->Play();
    // The checks sit inside the loop, so even a lock that lasts a single frame fails the test.
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_TRUE(events->enabled());
        EXPECT_FALSE(Locked());
    }
    // Completion is reported for sequences that never held the lock too.
    EXPECT_EQ(completed, 1);
    ExpectNear(a->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(SwoopTimelineTest, ADirectorDestroyedOrDisabledMidPlayGivesInputBack) {
    // Runs both ways of cutting a sequence short. Each round needs the count back at zero from the
    // one before, and the value streamed into the checks tells which round failed.
    for (const bool destroy : {true, false}) {
        GameObject* a = MakeRect("A", canvas->transform());
        SwoopTimelineAsset& s = Sequence();
        // At 5 s the clip is far from its end when the director goes, so the release cannot come
        // from normal completion.
        Tween(Add(s, 0.0, 5.0), Type::Scale, "A").m_TargetVector3Parameter = Vector3(2, 2, 2);
        SwoopDirector* d = Director(s, {{"A", a}});
        d->Play();
        Run(0.5f);
        // Makes sure the lock had really reached the event system; otherwise the checks below
        // would pass without proving anything.
        ASSERT_FALSE(events->enabled());
        if (destroy)
            engine::Destroy(d->gameObject());
        else
            d->SetEnabled(false);
        // One frame is allowed for the count and the control manager, and a second one for the
        // event system, which follows a frame later.
        Frame();
        EXPECT_EQ(SwoopDirector::s_InputLock, 0) << destroy;
        EXPECT_FALSE(Locked()) << destroy;
        Frame();
        EXPECT_TRUE(events->enabled()) << destroy;
    }
}

TEST_F(SwoopTimelineTest, ALockTakenAgainBeforeTheEventSystemCameBackKeepsIt) {
    GameObject* a = MakeRect("A", canvas->transform());
    SwoopTimelineAsset& s = Sequence();
    // The target scale is left at its default, since only the timing of the lock matters here.
    Tween(Add(s, 0.0, 0.1), Type::Scale, "A");
    SwoopDirector* d = Director(s, {{"A", a}});
    d->Play();
    Run(0.2f);  // ended; the event system is due back next frame
    ASSERT_EQ(SwoopDirector::s_InputLock, 0);
    // Play has to work on a director that switched itself off when its first run ended.
    d->Play();  // locked again before that
    Frame();
    // Switching the event system back on for the first run must not undo the lock of the second.
    EXPECT_FALSE(events->enabled());
    Run(0.2f);
    Frame();
    EXPECT_TRUE(events->enabled());
}

// One row of the animation table. make builds the animated object, setup fills in the clip's type
// and values, and expectEnd checks the object once the clip is over. make takes the fixture
// because UI objects need its canvas.
struct TypeCase {
    const char* name;
    std::function<GameObject*(SwoopTimelineTest&)> make;
    std::function<void(SwoopTimelineClip&)> setup;
    std::function<void(GameObject*)> expectEnd;
};
// GoogleTest finds this overload by argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class SwoopTimelineTypes : public SwoopTimelineTest, public ::testing::WithParamInterface<TypeCase> {};

// The clip runs from 0.1 s to 0.6 s and the check comes at 0.7 s, so the end value must be reached
// and must also stay in place after the clip is over.
TEST_P(SwoopTimelineTypes, EachAnimationReachesItsTargetAtTheClipsEnd) {
    GameObject* go = GetParam().make(*this);
    GameObject* from = GameObject::Create("From");
    // From and To differ in both x and y, so an object left at the wrong one, or stuck between
    // them, cannot pass for the right end.
    from->transform()->SetPosition(Vector3(1, 0, 0));
    GameObject* to = GameObject::Create("To");
    to->transform()->SetPosition(Vector3(0, 4, 0));
    SwoopTimelineAsset& s = Sequence(false);
    SwoopTimelineClip& clip = Add(s, 0.1, 0.5);
    clip.m_AffectedTransform.exposedName = "Target";
    clip.m_InitialTransformParameter.exposedName = "From";
    clip.m_TargetTransformParameter.exposedName = "To";
    // Runs after the shared names are set, so a row only adds what its own type needs and could
    // still replace a name.
    GetParam().setup(clip);
    SwoopDirector* d = Director(s, {{"Target", go}, {"From", from}, {"To", to}});
    d->Play();
    Run(0.7f);
    // A clip that cannot find its object or component logs an error and gives up, so a clean log
    // shows that each lookup worked.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    GetParam().expectEnd(go);
}

GameObject* Plain(SwoopTimelineTest&) { return GameObject::Create("Plain"); }
GameObject* UiImage(SwoopTimelineTest& f) {
    GameObject* go = f.UiRect("Image");
    // Starts opaque white, so a change of green, blue or alpha shows up against it.
    go->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 1));
    return go;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SwoopTimelineTypes,
    ::testing::Values(
        TypeCase{"TranslateToFromTheInitialObject", Plain,
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::TranslateTo;
                     // In this table the flag goes with an explicit initial value: here the From
                     // object, in later rows an initial vector, colour or float. The rows without
                     // it give the clip no start value.
                     c.m_BooleanParameter = true;
                 },
                 [](GameObject* go) { ExpectNear(go->transform()->position(), Vector3(0, 4, 0)); }},
        TypeCase{"RotateTheShortWay", Plain,
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::Rotate;
                     // Starting at 0, the short way to 270 is a quarter turn backwards. That ends
                     // at -90, which is the same heading and is read back as 270. The tolerance is
                     // wider because the angle is derived from the stored rotation.
                     c.m_TargetVector3Parameter = Vector3(0, 270, 0);
                 },
                 [](GameObject* go) { EXPECT_NEAR(go->transform()->eulerAngles().y, 270.0f, 1e-2f); }},
        TypeCase{"ScaleFromTheInitialVector", Plain,
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::Scale;
                     c.m_BooleanParameter = true;
                     c.m_InitialVector3Parameter = Vector3(0, 0, 0);
                     // Three different components, so swapped axes would be noticed.
                     c.m_TargetVector3Parameter = Vector3(1, 2, 3);
                 },
                 [](GameObject* go) { ExpectNear(go->transform()->localScale(), Vector3(1, 2, 3)); }},
        TypeCase{"ColorOfAGraphic", UiImage,
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::Color;
                     // Compared without a tolerance: the tween has to finish exactly on its
                     // target, not merely close to it.
                     c.m_TargetColorParameter = Color(1, 0, 0, 0.5f);
                 },
                 [](GameObject* go) { EXPECT_EQ(go->GetComponent<engine::Image>()->color(), Color(1, 0, 0, 0.5f)); }},
        TypeCase{
            "ColorOfASprite",
            [](SwoopTimelineTest&) {
                GameObject* go = GameObject::Create("Sprite");
                // A sprite renderer is not a UI graphic, so this row covers another lookup for the
                // same animation type.
                go->AddComponent<engine::SpriteRenderer>();
                return go;
            },
            [](SwoopTimelineClip& c) {
                c.m_AnimationType = Type::Color;
                c.m_TargetColorParameter = Color(0, 0, 1, 1);
            },
            [](GameObject* go) { EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->color(), Color(0, 0, 1, 1)); }},
        TypeCase{"AlphaOfACanvasGroup",
                 [](SwoopTimelineTest& f) {
                     GameObject* go = f.UiRect("Group");
                     // A canvas group has no colour of its own. Only the alpha of the clip's
                     // colour can show, going from 1 to 0.25.
                     go->AddComponent<engine::CanvasGroup>();
                     return go;
                 },
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::Color;
                     c.m_BooleanParameter = true;
                     c.m_InitialColorParameter = Color(1, 1, 1, 1);
                     c.m_TargetColorParameter = Color(1, 1, 1, 0.25f);
                 },
                 [](GameObject* go) { EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 0.25f); }},
        TypeCase{"FillOfAnImage", UiImage,
                 [](SwoopTimelineClip& c) {
                     c.m_AnimationType = Type::Fill;
                     c.m_BooleanParameter = true;
                     c.m_InitialFloatParameter = 0.0f;
                     c.m_TargetFloatParameter = 0.75f;
                 },
                 [](GameObject* go) { EXPECT_FLOAT_EQ(go->GetComponent<engine::Image>()->fillAmount(), 0.75f); }}));

// Uses a plain PlayableDirector, so pausing and scrubbing are tested on the track and its clips
// without SwoopDirector's lock and completion. The scale goes from 1 to 3 in one second, so x
// should be 1 + 2t.
TEST_F(SwoopTimelineTest, PausingHalfwayPausesTheTweenAndPlayingAgainResumesItWhileScrubbingKillsIt) {
    GameObject* go = GameObject::Create("Grower");
    SwoopTimelineAsset& s = Sequence(false);
    Tween(Add(s, 0.0, 1.0), Type::Scale, "Grower").m_TargetVector3Parameter = Vector3(3, 3, 3);
    GameObject* host = GameObject::Create("Director");
    PlayableDirector* d = host->AddComponent<PlayableDirector>();
    // The component is added to an active object, so it must not start by itself before the asset
    // and the binding are set.
    d->SetPlayOnAwake(false);
    d->SetPlayableAsset(&s);
    d->SetReferenceValue("Grower", go);
    d->Play();
    Run(0.5f);
    d->Pause();
    const Vector3 halfway = go->transform()->localScale();
    // At 0.5 s, 1 + 2 * 0.5 = 2. One frame changes the scale by 2/60, about 0.033, so the
    // tolerance allows for a single frame of offset but not for two.
    EXPECT_NEAR(halfway.x, 2.0f, 0.05f);
    Run(0.5f);
    // Exact equality: the tween must stand still for the whole half second, not just slow down.
    EXPECT_EQ(go->transform()->localScale(), halfway);
    d->Play();
    Run(0.25f);
    // The paused time does not count: 0.5 s + 0.25 s played gives 1 + 2 * 0.75 = 2.5. A tween
    // restarted by the second Play would give another value.
    EXPECT_NEAR(go->transform()->localScale().x, 2.5f, 0.05f);
    Run(0.3f);
    ExpectNear(go->transform()->localScale(), Vector3(3, 3, 3));
    // A director that runs to its end reports Paused, the same state as after a call to Pause.
    EXPECT_EQ(d->state(), PlayState::Paused);

    d->Play();  // from 3 to 3: nothing to see, so scale back down first
    go->transform()->SetLocalScale(Vector3::one);
    Run(0.25f);
    d->Pause();
    // Jumps from 0.25 s to 0.75 s while paused, still inside the clip, and Evaluate makes the
    // graph act on the new time. The tween cannot follow such a jump, so it must be gone instead
    // of resuming from its old place.
    d->SetTime(0.75);
    d->Evaluate();
    EXPECT_FALSE(engine::Tweens::IsTweening(go->transform()));
    d->Stop();
}

// The clip waits 0.25 s and then slides for 0.5 s. The checks fall at 0 s, 0.2 s, 0.4 s and 0.9 s:
// before the first frame, just before the clip, during the slide and after it.
TEST_F(SwoopTimelineTest, ASlideInHidesItsPanelAtSequenceStartAndShowsItSlidingInWhenItsClipBegins) {
    GameObject* panel = MakeRect("Panel", canvas->transform(), Vector2(0, 0), Vector2(200, 200));
    SwoopTimelineAsset& s = Sequence();
    SwoopTimelineClip& slide = Tween(Add(s, 0.25, 0.5), Type::TranslateOutOfScreen, "Panel");
    // Turns the slide out into a slide in: the panel finishes at its own place instead of leaving
    // it.
    slide.m_BooleanParameter = true;
    // Makes the sequence prepare the panel when it starts. Without that, the panel would stand in
    // plain view until its clip begins.
    slide.m_SetInitialValuesAtStart = true;
    slide.m_ScreenDirectionParameter = SwoopScreenDirection::Down;
    SwoopDirector* d = Director(s, {{"Panel", panel}});
    d->Play();
    // No frame has run yet, so the panel must be hidden by Play itself.
    EXPECT_FALSE(panel->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    // At 0.4 s the slide is 0.15 s into its 0.5 s. The limit of -100 is half the panel's height,
    // measured from its resting place at y = 0.
    EXPECT_LT(RT(panel)->anchoredPosition().y, -100.0f);  // still below, on its way up
    Run(0.5f);
    // The slide must end exactly where the panel stood before, with no leftover offset.
    EXPECT_EQ(RT(panel)->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(completed, 1);
}

// Three broken clips, each with its own error, share a track with one good clip. The good clip
// must still reach its end, and the sequence must still complete.
TEST_F(SwoopTimelineTest, AClipWithoutObjectOrColourTargetLogsAndTheRestOfTheSequencePlays) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* grower = GameObject::Create("Grower");
    SwoopTimelineAsset& s = Sequence(false);
    // No binding has this name, so the clip finds no transform at all.
    Tween(Add(s, 0.0, 0.3), Type::Scale, "Nobody");
    SwoopTimelineClip& colour = Tween(Add(s, 0.0, 0.3), Type::Color, "Plain");
    colour.m_BooleanParameter = true;
    // Asks for its initial values at sequence start, a path the other two broken clips do not
    // take.
    colour.m_SetInitialValuesAtStart = true;
    // Starts at 0.1 s, so its error comes up while the good clip is already playing.
    Tween(Add(s, 0.1, 0.3), Type::Fill, "Plain");
    // Overlaps all the broken clips and outlasts them, so an abort that spread beyond its own clip
    // would leave the scale short of 2.
    Tween(Add(s, 0.0, 0.5), Type::Scale, "Grower").m_TargetVector3Parameter = Vector3(2, 2, 2);
    SwoopDirector* d = Director(s, {{"Plain", plain}, {"Grower", grower}});
    d->Play();
    Run(0.6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SwoopTimeline] No affected transform specified"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SwoopTimelineSequence] Could not find a color property on object Plain"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SwoopTimelineSequence] Could not find an image component on object Plain"));
    ExpectNear(grower->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completed, 1);
}

// Sound at 0.1 s, particles at 0.2 s, each clip 0.1 s long. By 0.5 s both are over, and what they
// started is checked.
TEST_F(SwoopTimelineTest, TheTriggersPlayTheirSoundAndTheirEffect) {
    m_world.Service<engine::AudioSystem>().Open("null");
    RegisterAudioManagerTypes();
    // The clip stores its event as a number while the sound table is keyed by name. This list
    // joins the two: 1 stands for "Whoosh".
    static constexpr engine::EnumName kEvents[] = {{"None", 0}, {"Whoosh", 1}};
    AudioManager::RegisterEventEnumeration(kEvents);
    auto clip = engine::testing::SilentClip("whoosh", 1.0f);
    auto table = engine::ScriptableObject::CreateInstance<AudioEventsData>();
    table->Events().Set("Whoosh", AudioData({clip.get()}));
    GameObject* audio = GameObject::Create("Audio");
    // Kept inactive until the event file is set, so the manager has it when it wakes.
    audio->SetActive(false);
    audio->AddComponent<AudioManager>()->m_AudioEventFile = table.get();
    audio->SetActive(true);
    std::vector<std::pair<std::string, float>> sounds;
    // Stores the name as a string of its own, since the view may not outlast the call. The
    // subscription is declared after sounds and so is destroyed before the vector its callback
    // writes to.
    const engine::Subscription heard = AudioManager::OnSoundStarted.Subscribe(
        [&](std::string_view name, engine::AudioSource* source) { sounds.emplace_back(name, source->pitch()); });

    GameObject* effect = GameObject::Create("Effect");
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // A second system below the first, there to show that m_IncludeChildren = false leaves
    // children alone.
    auto* child = GameObject::Create("Sparks", effect->transform())->AddComponent<engine::ParticleSystem>();
    SwoopTimelineAsset& s = Sequence(false);
    auto& sound = Add<SwoopTimelineAudioTriggerClip>(s, 0.1, 0.1);
    sound.m_AudioEvent = 1;
    sound.m_Pitch = 1.5f;
    auto& burst = Add<SwoopTimelineParticleTriggerClip>(s, 0.2, 0.1);
    // The binding behind this name is the game object, so the clip has to find the particle system
    // on it.
    burst.m_ParticleSystem.exposedName = "Effect";
    burst.m_IncludeChildren = false;
    SwoopDirector* d = Director(s, {{"Effect", effect}});
    d->Play();
    Run(0.5f);
    // Exactly one start, although time passes through the clip for several frames.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, "Whoosh");
    EXPECT_FLOAT_EQ(sounds[0].second, 1.5f);
    // The clip ended at 0.3 s and the effect is still playing: the clip starts it but does not
    // stop it.
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(SwoopTimelineTest, ASequenceDocumentLoadsAndItsClipsShowTheirNames) {
    // Covers the forms a document may use: an enumerator by name, a vector as an array, a
    // reference by its exposed name, and clips that leave out their start or duration.
    const char* text = R"({"$type": "Corvane.SwoopTimelineAsset", "ShouldDisableInput": false, "tracks": [
        {"$type": "Corvane.SwoopPlayableTrack", "clips": [
            {"$type": "Corvane.SwoopTimelineClip", "m_AnimationType": "Scale", "m_AffectedTransform": {"exposedName": "A"},
             "m_TargetVector3Parameter": [2, 2, 2]},
            {"$type": "Corvane.SwoopTimelineAudioTriggerClip", "start": 0.25},
            {"$type": "Corvane.SwoopTimelineParticleTriggerClip", "start": 0.25, "duration": 0.1}]}]})";
    engine::LoadContext context("Pop.json");
    const auto document = engine::ParseJson(text, context);
    ASSERT_TRUE(document);
    auto loaded = engine::TimelineTypes::Load(*document, engine::AssetSource{"Pop.json", "Pop", "", nullptr}, context);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(context.problems(), 0u);
    // The loader returns a general asset, so the cast shows that "$type" picked the right class.
    auto* s = dynamic_cast<SwoopTimelineAsset*>(loaded.get());
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->ShouldDisableInput);
    const auto& clips = s->tracks()[0]->clips();
    // The first two clips give no duration and get 0.25; the third keeps the 0.1 it was given.
    EXPECT_EQ(clips[0].duration, 0.25);
    EXPECT_EQ(clips[1].duration, 0.25);
    EXPECT_EQ(clips[2].duration, 0.1);

    GameObject* a = MakeRect("A", canvas->transform());
    // Only the scale clip has a target to bind. The audio and particle clips name no event and no
    // system.
    SwoopDirector* d = Director(*s, {{"A", a}});
    // clips refers to the asset's own list, so the names written there by the director are visible
    // without fetching it again.
    EXPECT_EQ(clips[0].displayName, "Scale");  // named when the director woke and built its graph
    EXPECT_EQ(clips[1].displayName, "Audio");
    EXPECT_EQ(clips[2].displayName, "Particle");
    d->Play();
    Run(0.5f);
    ExpectNear(a->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
