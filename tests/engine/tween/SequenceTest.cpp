/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them as a
 * unit. Each test builds its sequence from tweens on x and y, feeds frame times by hand, and reads
 * the result from the two values and from a log of callback names. Building has to come before the
 * first frame, because a sequence that has started takes nothing more. Later tests cover loops,
 * easing, killing and the calls that are refused.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using Log_ = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
protected:
    // Linear, so values can be read off as proportions. The getter reads x when the tween is
    // reached and not when it is made, so a chain of moves continues from wherever x then is.
    Tween Move(float end, float duration) {
        return manager.To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    Tween MoveY(float end, float duration) {
        return manager.To([this] { return y; }, [this](float v) { y = v; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    // Passes the same step as scaled and unscaled time, so the two clocks don't matter here.
    void Frame(float dt) { manager.Update(dt, dt); }

    TweenManager manager;
    float x = 0.0f;
    float y = 0.0f;
    Log_ log;
};

TEST_F(SequenceTest, AppendedTweensCaptureWhenReached) {
    Sequence s = manager.NewSequence();
    // Join starts its tween together with the one appended last: the moves take 0 to 1 and 1 to 2,
    // and y runs from 1 to 1.5.
    s.Append(Move(10.0f, 1.0f)).Append(Move(20.0f, 1.0f)).Join(MoveY(5.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);  // not reached yet
    // At 1.25 the second move is a quarter of the way from 10 to 20, and y is halfway through its
    // 0.5 s.
    Frame(0.75f);
    EXPECT_FLOAT_EQ(x, 12.5f);  // second tween started from the first one's end
    EXPECT_FLOAT_EQ(y, 2.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneBigFrameStillRunsEveryTweenInOrder) {
    Sequence s = manager.NewSequence();
    s.Append(Move(10.0f, 1.0f)).Append(Move(5.0f, 1.0f).SetRelative());
    // The first move must finish within this frame before the second one reads its start: 10 + 5 =
    // 15.
    Frame(10.0f);
    EXPECT_FLOAT_EQ(x, 15.0f);
}

TEST_F(SequenceTest, InterleavedCallbacksFireOnceWhenPassed) {
    Sequence s = manager.NewSequence();
    s.AppendCallback(Note("at 0"))
        .Append(Move(10.0f, 1.0f).OnComplete(Note("move done")))
        .AppendCallback(Note("at 1"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("at 1.5"))
        .InsertCallback(0.5f, Note("at 0.5"))
        .OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    // A frame of no length is enough to fire a callback that sits at 0.
    Frame(0.0f);
    EXPECT_EQ(log, Log_{"at 0"});
    Frame(0.4f);
    EXPECT_EQ(log, Log_{"at 0"});
    Frame(0.2f);
    EXPECT_EQ(log, (Log_{"at 0", "at 0.5"}));
    Frame(0.4f);  // exactly 1.0
    // At the same moment, a tween's own completion comes before the callback appended after it.
    EXPECT_EQ(log, (Log_{"at 0", "at 0.5", "move done", "at 1"}));
    Frame(0.4f);
    Frame(0.4f);
    EXPECT_EQ(log, (Log_{"at 0", "at 0.5", "move done", "at 1", "at 1.5", "sequence done"}));
}

TEST_F(SequenceTest, InsertAndPrependPlaceOnTheTimeline) {
    Sequence s = manager.NewSequence();
    // Prepending shifts what is already there. The -10 move ends up at 1 to 3, the appended one at
    // 3 to 4, and y at 3.5 to 4.5, which makes 4.5 in all.
    s.Append(Move(10.0f, 1.0f)).Insert(0.5f, MoveY(4.0f, 1.0f)).Prepend(Move(-10.0f, 2.0f)).PrependInterval(1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 4.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);  // interval
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, -5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, -10.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Frame(0.5f);  // the appended move is half way, the inserted one about to start
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysShiftTheirTweens) {
    Sequence inner = manager.NewSequence();
    inner.Append(MoveY(1.0f, 1.0f)).AppendCallback(Note("inner end"));
    Sequence outer = manager.NewSequence();
    outer.Append(Move(10.0f, 1.0f).SetDelay(0.5f)).Append(inner).AppendCallback(Note("outer end"));
    // The delay counts as length: 0.5 + 1 for the move, then 1 for the inner sequence.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(log, (Log_{"inner end", "outer end"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndFireCallbacksEachPass) {
    Sequence s = manager.NewSequence();
    s.Append(Move(10.0f, 1.0f)).Append(Move(20.0f, 1.0f)).InsertCallback(0.5f, Note("mid"));
    s.SetLoops(2, LoopType::Yoyo).OnStepComplete(Note("step"));
    Frame(1.5f);
    EXPECT_FLOAT_EQ(x, 15.0f);
    Frame(1.0f);  // 0.5 into the backward pass: timeline at 1.5
    EXPECT_FLOAT_EQ(x, 15.0f);
    Frame(1.0f);  // timeline at 0.5 going back
    EXPECT_FLOAT_EQ(x, 5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    // Going back passes 0.5 again, so "mid" fires in both directions, and each pass ends with its
    // own step.
    EXPECT_EQ(log, (Log_{"mid", "step", "mid", "step"}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheTimeline) {
    Sequence s = manager.NewSequence();
    s.AppendCallback(Note("begin")).Append(Move(10.0f, 1.0f)).SetLoops(3);
    Frame(0.5f);
    Frame(1.0f);
    // At 1.5 the second pass is halfway. x is 5 because the rewind put it back to 0; a move
    // starting from 10 would have stayed there.
    EXPECT_FLOAT_EQ(x, 5.0f);
    Frame(1.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(log, (Log_{"begin", "begin", "begin"}));
}

TEST_F(SequenceTest, SequenceEaseWarpsItsTimeline) {
    Sequence s = manager.NewSequence();
    s.Append(Move(10.0f, 1.0f)).SetEase(Ease::InQuad);
    Frame(0.5f);
    // InQuad turns half the time into a quarter of the timeline, where the linear move stands at
    // 2.5.
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(SequenceTest, KillWithCompleteFinishesNestedTweensAndCallbacks) {
    Sequence s = manager.NewSequence();
    s.Append(Move(10.0f, 1.0f).OnKill(Note("move killed"))).AppendCallback(Note("end callback"));
    s.OnComplete(Note("complete")).OnKill(Note("kill"));
    Frame(0.25f);
    s.Kill(true);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // Completing runs the rest of the timeline without a frame. Nested tweens are then killed
    // before the sequence reports its own kill.
    EXPECT_EQ(log, (Log_{"end callback", "complete", "move killed", "kill"}));
}

TEST_F(SequenceTest, NestedTweensRefuseTheirOwnControl) {
    Log::Capture capture;
    Tween t = Move(10.0f, 1.0f);
    Sequence s = manager.NewSequence();
    s.Append(t);
    // Both calls are ignored with a warning, and the move still arrives on time with its sequence.
    t.Pause().Kill();
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inside a sequence"));
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(SequenceTest, BuildingErrorsChangeNothing) {
    Log::Capture capture;
    Tween running = Move(10.0f, 1.0f);
    Frame(0.5f);
    Sequence s = manager.NewSequence();
    s.Append(running);  // already started
    Sequence other = manager.NewSequence();
    Tween t = MoveY(1.0f, 1.0f);
    other.Append(t);
    s.Append(t);  // already in a sequence
    s.Append(s);  // itself
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    // A length of 0 shows that none of the three refused calls left anything behind.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Frame(0.5f);  // s (empty) completes; the rest runs on
    EXPECT_FALSE(s.IsActive());
    // The refused tween still belongs to the manager and finishes by itself.
    EXPECT_FLOAT_EQ(x, 10.0f);
    other.Append(MoveY(2.0f, 1.0f));  // started: refused
    EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
}

TEST_F(SequenceTest, InfiniteLoopsInsideASequencePlayOnce) {
    Log::Capture capture;
    Sequence s = manager.NewSequence();
    s.Append(Move(10.0f, 1.0f).SetLoops(-1));
    // An endless tween would give the sequence no end, so it counts as a single loop of 1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "infinite loops"));
}

}  // namespace
}  // namespace engine
