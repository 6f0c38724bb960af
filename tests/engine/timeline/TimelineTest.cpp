// Directors playing sequences in a world: what each clip's behaviour is told and when, the
// bindings, pausing, scrubbing, disabling and destroying, and sequences loaded from documents.
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineTypes.h"

namespace engine {
namespace {

// One list serves the whole program because the directors create the behaviours, which have no
// link back to the running test. Calls are appended in the order they happen, so a comparison
// checks the order across clips as well as the text.
std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

// Two decimals hide the rounding of float frame times: after a frame of 0.3f a clip time may be a
// hair off 0.1 and still reads "0.10". snprintf cuts a longer text to fit the buffer and ends it
// with a null.
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", t);
    return text;
}

// Writes "<clip> <call> <time in clip>[ eval]" for every call it gets.
class NoteBehaviour : public PlayableBehaviour {
public:
    explicit NoteBehaviour(std::string name) : m_name(std::move(name)) {}
    void OnGraphStart(const Playable& p) override { Note("start", p); }
    void OnGraphStop(const Playable& p) override { Note("stop", p); }
    void OnBehaviourPlay(const Playable& p, const FrameData& f) override { Note("play", p, &f); }
    void OnBehaviourPause(const Playable& p, const FrameData& f) override { Note("pause", p, &f); }

private:
    // The graph calls carry no FrameData and pass null here, so a start or stop note never ends in
    // "eval". The time is read at the moment of the call, which lets the tests see what the clip's
    // clock said just then.
    void Note(const char* what, const Playable& p, const FrameData* f = nullptr) {
        std::string note = m_name + " " + what + " " + Seconds(p.GetTime());
        if (f && f->evaluationType == FrameEvaluationType::Evaluate) note += " eval";
        Notes().push_back(note);
    }
    std::string m_name;
};

// A clip whose behaviour notes its calls; it also shows the bound object's name.
class NoteClip : public PlayableAsset {
public:
    std::string m_Name = "clip";
    ExposedReference<GameObject> m_Target;
    // The target is resolved once, when the behaviour is made, and goes into its name: "A" bound
    // to HeroObject notes as "A@HeroObject", and an unresolved reference leaves plain "A". The
    // behaviour keeps its own copy of the text, so it doesn't need the clip afterwards.
    std::unique_ptr<PlayableBehaviour> CreatePlayable(const IExposedPropertyTable& table, GameObject*) override {
        const GameObject* target = m_Target.Resolve(table);
        return std::make_unique<NoteBehaviour>(target ? m_Name + "@" + target->name() : m_Name);
    }
    // Differs from the 0.25 that NoteTrack sets, so a loaded clip's length tells which of the two
    // decided it.
    double defaultDuration() const override { return 0.5; }
    // These strings are the keys a document uses, as in "m_Name": "Late" in the loading test.
    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Target", m_Target);
    }
};

// A track that takes note clips only and makes them a quarter second long.
class NoteTrack : public TrackAsset {
public:
    // The cast asks for the clip's real type, so a refusal depends on the class and not on the
    // registered name.
    bool Accepts(const PlayableAsset& asset) const override { return dynamic_cast<const NoteClip*>(&asset) != nullptr; }
    // This acts as a default: in the loading test a clip without a duration ends up with 0.25,
    // while one that gives 0.125 keeps its own value.
    void OnCreateClip(TimelineClip& clip) override { clip.duration = 0.25; }
};

// Serves as the clip that NoteTrack refuses, and as content for a muted track, where the missing
// behaviour doesn't matter. It has no defaultDuration of its own, so the base class's length
// applies.
class OtherClip : public PlayableAsset {
public:
    std::unique_ptr<PlayableBehaviour> CreatePlayable(const IExposedPropertyTable&, GameObject*) override {
        return nullptr;
    }
};

class TimelineTest : public ::testing::Test {
protected:
    // The names must be registered before a document mentions them. GoogleTest also calls this for
    // the derived TimelineBadSequence suite, so registering the same types twice in one process
    // has to be harmless.
    static void SetUpTestSuite() {
        RegisterTimelineTypes();
        TimelineTypes::RegisterClip<NoteClip>("Test.NoteClip", "test");
        TimelineTypes::RegisterClip<OtherClip>("Test.OtherClip", "test");
        TimelineTypes::RegisterTrack<NoteTrack>("Test.NoteTrack", "test");
    }
    // GoogleTest builds a new fixture for each test, so notes left by the previous one, including
    // those written after its last check, don't leak in.
    TimelineTest() { Notes().clear(); }

    // Clips given as (name, start, duration) on one plain track.
    TimelineAsset& Sequence(std::initializer_list<std::tuple<const char*, double, double>> clips) {
        // The sequence lives on the heap, so the returned reference stays good when m_sequences
        // grows with a later call.
        TimelineAsset& sequence = *m_sequences.emplace_back(std::make_unique<TimelineAsset>());
        PlayableTrack& track = sequence.CreateTrack<PlayableTrack>("Track");
        for (const auto& [name, start, length] : clips) {
            // The length is set after CreateClip because the track gives a new clip a length of
            // its own. The reference is finished with before the next CreateClip, which can move
            // the track's clips.
            TimelineClip& clip = track.CreateClip(std::make_unique<NoteClip>(), start);
            clip.duration = length;
            static_cast<NoteClip&>(*clip.asset).m_Name = name;
        }
        return sequence;
    }
    // The flag is set after AddComponent, which works because a director doesn't act on it until a
    // frame begins. With the default of false a test decides itself when Play happens.
    PlayableDirector* Director(TimelineAsset* sequence, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Director");
        auto* director = go->AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(playOnAwake);
        director->SetPlayableAsset(sequence);
        return director;
    }
    // A quarter second is exact in binary, so times add up without error and tests can compare
    // them with EXPECT_EQ.
    void Frames(int n, float dt = 0.25f) { world.RunFrames(n, dt); }
    // Empties the list as it returns it, so each check sees just the calls made since the one
    // before.
    std::vector<std::string> TakeNotes() { return std::exchange(Notes(), {}); }

    World world;
    std::vector<std::unique_ptr<TimelineAsset>> m_sequences;
};

using Notes_ = std::vector<std::string>;

TEST_F(TimelineTest, ClipsArePlayedAsTimeEntersThemAndPausedAtTheirFullLengthAsItLeaves) {
    PlayableDirector* d = Director(&Sequence({{"A", 0.0, 0.5}, {"B", 0.5, 0.5}, {"C", 0.25, 0.25}}));
    d->Play();
    // Play tells the clips at once, without a frame. Each clip gets its start in the order the
    // clips were made, before the first play; then A plays, being the one clip that covers time 0.
    EXPECT_EQ(TakeNotes(), (Notes_{"A start 0.00", "B start 0.00", "C start 0.00", "A play 0.00"}));
    EXPECT_EQ(d->state(), PlayState::Playing);

    Frames(1);  // 0.25
    EXPECT_EQ(TakeNotes(), (Notes_{"C play 0.00"}));
    Frames(1);  // 0.5: A and C end where B begins; the leaving ones go first
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 0.50", "C pause 0.25", "B play 0.00"}));
    Frames(2);  // 1.0: the end
    // Stop reaches the clips that had already left too. Their time is held at their length: at
    // 1.0, C would be at 0.75 but reports 0.25.
    EXPECT_EQ(TakeNotes(), (Notes_{"B pause 0.50", "A stop 0.50", "B stop 0.50", "C stop 0.25"}));
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_FALSE(d->playableGraphValid());
    // Reaching the end rewinds the director, so the Play below begins at 0 again.
    EXPECT_EQ(d->time(), 0.0);

    d->Play();  // a fresh graph, started again
    EXPECT_EQ(TakeNotes(), (Notes_{"A start 0.00", "B start 0.00", "C start 0.00", "A play 0.00"}));
}

TEST_F(TimelineTest, AClipJumpedOverInOneFrameIsStillPlayedAndPaused) {
    PlayableDirector* d = Director(&Sequence({{"Long", 0.0, 2.0}, {"Trigger", 0.1, 0.1}}));
    d->Play();
    TakeNotes();
    // The frame goes from 0 to 0.3 and steps over Trigger's whole span of 0.1 to 0.2. Both calls
    // therefore report its full length, where a clip entered normally plays from about 0.
    world.RunFrames(1, 0.3f);
    EXPECT_EQ(TakeNotes(), (Notes_{"Trigger play 0.10", "Trigger pause 0.10"}));
    // A second frame shows that the jumped clip isn't caught up with again.
    world.RunFrames(1, 0.3f);
    EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(TimelineTest, PauseKeepsTheTimeAndPlayResumesTheClipWithoutANewGraphStart) {
    PlayableDirector* d = Director(&Sequence({{"A", 0.0, 1.0}}));
    d->Play();
    Frames(1);
    TakeNotes();
    d->Pause();
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 0.25"}));
    // Frames that pass while paused must not count: the time stays at exactly 0.25, and the three
    // frames after resuming bring it to 1.0, the end.
    Frames(4);
    EXPECT_EQ(d->time(), 0.25);
    d->Play();
    EXPECT_EQ(TakeNotes(), (Notes_{"A play 0.25"}));
    Frames(3);
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 1.00", "A stop 1.00"}));
}

TEST_F(TimelineTest, EvaluateShowsTheClipsAtTheTimeAndPausesThemAgainWhenNotPlaying) {
    PlayableDirector* d = Director(&Sequence({{"A", 0.0, 0.5}, {"B", 0.5, 0.5}}));
    d->SetTime(0.75);
    d->Evaluate();
    // B is at 0.75 - 0.5 = 0.25, and A has ended, so it hears nothing. There is no start or stop
    // note either, as evaluating builds the graph without starting it.
    EXPECT_EQ(TakeNotes(), (Notes_{"B play 0.25 eval", "B pause 0.25 eval"}));
    d->Play();  // the graph was built by Evaluate and starts now
    // A never played, yet its start reports 0.50, because 0.75 is past its end and the time is
    // held at its length.
    EXPECT_EQ(TakeNotes(), (Notes_{"A start 0.50", "B start 0.25", "B play 0.25"}));
    d->Evaluate();  // playing: the clip only processes
    EXPECT_TRUE(TakeNotes().empty());
    d->Stop();
    // Stop first pauses the clip that is playing, then stops them all, and the notes still carry
    // the times of 0.75, where the director stood.
    EXPECT_EQ(TakeNotes(), (Notes_{"B pause 0.25", "A stop 0.50", "B stop 0.25"}));
}

TEST_F(TimelineTest, ADisabledDirectorPausesAndPlaysOnWhenEnabledAndADestroyedOneStops) {
    PlayableDirector* d = Director(&Sequence({{"A", 0.0, 2.0}}));
    d->Play();
    Frames(1);
    TakeNotes();
    d->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 0.25"}));
    d->gameObject()->SetActive(true);
    EXPECT_EQ(TakeNotes(), (Notes_{"A play 0.25"}));
    Frames(1);
    // One frame after 0.25 gives 0.5, so the two frames spent disabled added nothing.
    EXPECT_EQ(d->time(), 0.5);

    // The notes are checked after a further frame, by which time the object is gone. They say 0.50
    // and not 0.75, so the director isn't advanced in that frame.
    Destroy(d->gameObject());
    Frames(1);
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 0.50", "A stop 0.50"}));
}

TEST_F(TimelineTest, AGraphOutlivesAChangedOrFreedSequence) {
    TimelineAsset& sequence = Sequence({{"A", 0.0, 0.5}});
    PlayableDirector* d = Director(&sequence);
    d->Play();
    TakeNotes();
    // Clips at 5.0 would also make the sequence longer than 5 seconds, but playing still ends at
    // 0.5, the length when the graph was built.
    for (int i = 0; i < 20; ++i)  // moves the clips the graph was built from
        sequence.tracks()[0]->CreateClip(std::make_unique<NoteClip>(), 5.0);
    // Frees the clips and their assets in the middle of playing, so the two frames that follow
    // have to run on what the graph holds itself.
    m_sequences.clear();
    Frames(2);
    EXPECT_EQ(TakeNotes(), (Notes_{"A pause 0.50", "A stop 0.50"}));
    EXPECT_EQ(d->state(), PlayState::Paused);
}

TEST_F(TimelineTest, PlayOnAwakePlaysWhenTheFirstFrameBeginsUnlessTurnedOffFirst) {
    TimelineAsset& sequence = Sequence({{"A", 0.0, 1.0}});
    // Two directors share one sequence, each with its own flag, state and time.
    PlayableDirector* on = Director(&sequence, true);
    PlayableDirector* off = Director(&sequence, true);
    off->SetPlayOnAwake(false);  // as a component beside it would when it wakes
    EXPECT_TRUE(TakeNotes().empty());
    Frames(1);
    EXPECT_EQ(on->state(), PlayState::Playing);
    EXPECT_EQ(off->state(), PlayState::Paused);
    // The frame that starts the playing also advances it, so the time is already 0.25 and not 0.
    EXPECT_EQ(on->time(), 0.25);
}

TEST_F(TimelineTest, ClipsFindTheirObjectsThroughTheDirectorsBindings) {
    TimelineAsset& sequence = Sequence({{"A", 0.0, 1.0}});
    // The clip holds just a key. The object behind it belongs to each director, so one sequence
    // can show different objects, or none, in different directors.
    static_cast<NoteClip&>(*sequence.tracks()[0]->clips()[0].asset).m_Target.exposedName = "Hero";
    GameObject* hero = GameObject::Create("HeroObject");
    PlayableDirector* bound = Director(&sequence);
    bound->SetReferenceValue("Hero", hero->transform());  // a component stands for its object
    PlayableDirector* unbound = Director(&sequence);
    bound->Play();
    unbound->Play();
    const Notes_ notes = TakeNotes();
    EXPECT_EQ(notes.front(), "A@HeroObject start 0.00");
    // The bound director's start and play are notes 0 and 1, so note 2 is the first from the
    // unbound one. Its name has no "@" part because "Hero" leads nowhere there.
    EXPECT_EQ(notes[2], "A start 0.00");
}

TEST_F(TimelineTest, WithoutASequenceADirectorPlaysNothing) {
    PlayableDirector* d = Director(nullptr);
    d->Play();
    d->Evaluate();
    Frames(1);
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_FALSE(d->playableGraphValid());
}

TEST_F(TimelineTest, ALoadedSequenceKeepsItsTracksClipsTimesAndFields) {
    const char* text = R"({"$type": "Engine.TimelineAsset", "tracks": [
        {"$type": "Test.NoteTrack", "m_Name": "Notes", "clips": [
            {"$type": "Test.NoteClip", "start": 0.5, "m_Name": "Late"},
            {"$type": "Test.NoteClip", "start": 0, "duration": 0.125, "displayName": "Quick"}]},
        {"$type": "Engine.PlayableTrack", "m_Muted": true, "clips": [{"$type": "Test.OtherClip", "start": 2}]}]})";
    LoadContext context("Intro.json");
    const auto document = ParseJson(text, context);
    ASSERT_TRUE(document);
    AssetSource source{"Intro.json", "Intro", "", nullptr};
    std::unique_ptr<TimelineAsset> sequence = TimelineTypes::Load(*document, source, context);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(context.problems(), 0u);
    EXPECT_EQ(sequence->name(), "Intro");
    ASSERT_EQ(sequence->tracks().size(), 2u);
    const TrackAsset& notes = *sequence->tracks()[0];
    EXPECT_EQ(notes.m_Name, "Notes");
    ASSERT_EQ(notes.clips().size(), 2u);
    EXPECT_EQ(notes.clips()[0].start, 0.5);
    EXPECT_EQ(notes.clips()[0].duration, 0.25);  // the track's say over the clip's own 0.5
    EXPECT_EQ(static_cast<const NoteClip&>(*notes.clips()[0].asset).m_Name, "Late");
    EXPECT_EQ(notes.clips()[1].duration, 0.125);
    EXPECT_EQ(notes.clips()[1].displayName, "Quick");
    EXPECT_EQ(sequence->duration(), 7.0);  // the muted track counts for the length (2 + 5)

    PlayableDirector* d = Director(sequence.get());
    d->Play();  // the muted track makes no behaviours
    // "Quick" is a display name and leaves m_Name at its default, hence "clip". Starts follow the
    // order in the document, although Late begins after the other clip.
    EXPECT_EQ(TakeNotes(), (Notes_{"Late start 0.00", "clip start 0.00", "clip play 0.00"}));
}

// The tracks text is pasted in as the value of "tracks", so a case writes out just the part that
// is wrong.
struct BadSequence {
    const char* name;
    const char* tracks;
    const char* field;  // what the error names
};
// GoogleTest finds this by argument lookup and prints the case's name in failures in place of raw
// bytes.
void PrintTo(const BadSequence& c, std::ostream* os) { *os << c.name; }

// Takes the parameter from WithParamInterface because TestWithParam would bring in a second Test
// base beside the one from TimelineTest.
class TimelineBadSequence : public TimelineTest, public ::testing::WithParamInterface<BadSequence> {};

TEST_P(TimelineBadSequence, FailsAsAWholeWithAnErrorNamingTheFileAndField) {
    const std::string text = std::string(R"({"$type": "Engine.TimelineAsset", "tracks": )") + GetParam().tracks + "}";
    // Must exist before the load, or the errors checked below wouldn't be captured.
    Log::Capture log;
    LoadContext context("Broken.json");
    const auto document = ParseJson(text, context);
    // Each text is well-formed JSON, so a failure has to come from building the sequence and not
    // from parsing.
    ASSERT_TRUE(document);
    AssetSource source{"Broken.json", "Broken", "", nullptr};
    EXPECT_EQ(TimelineTypes::Load(*document, source, context), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json")) << GetParam().name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().field)) << GetParam().name;
}

// Each case has a single fault, and its path counts from zero. A known type in the wrong place,
// such as a track among the clips, is reported at $type just like an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineBadSequence,
    ::testing::Values(
        BadSequence{"UnknownClipType", R"([{"$type": "Engine.PlayableTrack", "clips": [{"$type": "Test.Nope"}]}])",
                    "tracks[0].clips[0].$type"},
        BadSequence{"UnknownTrackType", R"([{"$type": "Engine.PlayableTrak"}])", "tracks[0].$type"},
        BadSequence{"TrackWhereAClipGoes",
                    R"([{"$type": "Engine.PlayableTrack", "clips": [{"$type": "Engine.PlayableTrack"}]}])",
                    "tracks[0].clips[0].$type"},
        BadSequence{"ClipTheTrackDoesNotTake",
                    R"([{"$type": "Test.NoteTrack", "clips": [{"$type": "Test.OtherClip"}]}])",
                    "tracks[0].clips[0].$type"},
        BadSequence{"NegativeStart",
                    R"([{"$type": "Engine.PlayableTrack", "clips": [{"$type": "Test.NoteClip", "start": -1}]}])",
                    "tracks[0].clips[0].start"},
        BadSequence{"TracksNotAList", R"({"$type": "Engine.PlayableTrack"})", "tracks"}));

}  // namespace
}  // namespace engine
