// Callback order, lazy start capture, kills from inside callbacks, throwing callbacks.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Drives a TweenManager directly, without a world, and checks which callbacks fire, in what order
// and with what value. Make creates a linear tween over the fixture's x, Trace appends the name of
// each callback it hooks to log, and Frame advances the manager by hand. Since the ease is linear,
// expected values are plain fractions of the way. Tests often clear log between steps so that a
// comparison covers just the last one.
class TweenCallbackTest : public ::testing::Test {
protected:
    Tween Make(float end, float duration) {
        return manager.To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    // Records every callback of t under its name.
    Tween& Trace(Tween& t, const std::string& name = "") {
        // The name is captured by value because the callbacks run long after Trace has returned,
        // when a reference to the default argument would dangle.
        t.OnStart([this, name] { log.push_back(name + "start"); })
            .OnPlay([this, name] { log.push_back(name + "play"); })
            .OnPause([this, name] { log.push_back(name + "pause"); })
            .OnUpdate([this, name] { log.push_back(name + "update"); })
            .OnStepComplete([this, name] { log.push_back(name + "step"); })
            .OnComplete([this, name] { log.push_back(name + "complete"); })
            .OnKill([this, name] { log.push_back(name + "kill"); });
        return t;
    }
    void Frame(float dt) { manager.Update(dt, dt); }

    TweenManager manager;
    float x = 0.0f;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;

TEST_F(TweenCallbackTest, OrderOverALifeWithDelayAndLoops) {
    Tween t = Make(10.0f, 1.0f).SetDelay(0.5f).SetLoops(2);
    Trace(t);
    Frame(0.25f);  // still in the delay: nothing
    EXPECT_EQ(log, Log_{});
    Frame(0.5f);  // delay over: start once, play, then the first update
    EXPECT_EQ(log, (Log_{"start", "play", "update"}));
    log.clear();
    // Total time is now 1.75 s: 0.5 of delay, one whole loop and 0.25 of the second. The update is
    // reported before the step that ends the first loop.
    Frame(1.0f);  // crosses into loop 2
    EXPECT_EQ(log, (Log_{"update", "step"}));
    log.clear();
    Frame(5.0f);
    EXPECT_EQ(log, (Log_{"update", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCallbackTest, PauseAndPlayFireTheirCallbacks) {
    Tween t = Make(10.0f, 1.0f);
    Trace(t);
    Frame(0.25f);
    t.Pause();
    Frame(0.25f);  // paused: no update
    EXPECT_FLOAT_EQ(x, 2.5f);
    // Resuming fires play again but not start, which belongs to the first run alone. The paused
    // quarter second isn't counted, so x continues from 2.5 to 5.
    t.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(log, (Log_{"start", "play", "update", "pause", "play", "update"}));
}

TEST_F(TweenCallbackTest, WithoutAutoPlayItWaitsForPlay) {
    // Time spent waiting for Play doesn't count, and neither start nor play is reported until
    // then.
    Tween t = Make(10.0f, 1.0f).SetAutoPlay(false);
    Trace(t);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(log, Log_{});
    t.Play();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(log, (Log_{"start", "play", "update"}));
}

TEST_F(TweenCallbackTest, KillWithCompleteJumpsToTheEndThenReportsInOrder) {
    Tween t = Make(10.0f, 1.0f).SetLoops(3);
    Trace(t);
    Frame(0.5f);
    log.clear();
    // Completing jumps over all remaining loops at once: two and a half were left, yet there is
    // one update and one step.
    t.Kill(true);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(log, (Log_{"update", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A dead handle does nothing.
    t.Kill(true);
    t.Restart();
    Frame(1.0f);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenCallbackTest, KillWithoutCompleteLeavesTheValue) {
    Tween t = Make(10.0f, 1.0f);
    Trace(t);
    Frame(0.5f);
    log.clear();
    t.Kill();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(log, (Log_{"kill"}));
}

TEST_F(TweenCallbackTest, KillFromInsideItsOwnUpdateStopsAtOnce) {
    Tween t = Make(10.0f, 1.0f);
    int updates = 0;
    t.OnUpdate([&] {
        ++updates;
        // The frame of 2 s runs past the tween's end, so completion would be due in this very
        // update; the kill has to suppress it.
        t.Kill();
    });
    t.OnComplete([&] { log.push_back("complete"); });
    Frame(2.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log, Log_{});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCallbackTest, CompleteOncePerCompletionWhenKeptAlive) {
    Tween t = Make(10.0f, 1.0f).SetAutoKill(false);
    int completes = 0;
    t.OnComplete([&] { ++completes; });
    Frame(2.0f);
    // A kept tween rests at its end, so further updates and an explicit Complete don't report
    // completion again; Restart makes a new one possible.
    Frame(2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Complete();  // already there
    EXPECT_EQ(completes, 1);
    t.Restart();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Frame(0.5f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenCallbackTest, StartValuesAreCapturedAfterOnPlay) {
    x = 100.0f;
    Tween t = Make(10.0f, 1.0f).SetDelay(0.5f);
    // OnPlay runs before the getter is read, so the tween starts from 0 and reaches 2.5 after a
    // quarter second. Had it captured 100 earlier, x would be 77.5.
    t.OnPlay([&] { x = 0.0f; });  // sets the start pose
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 100.0f);  // untouched during the delay
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(TweenCallbackTest, FromJumpsWhenTheTweenFirstRuns) {
    x = 3.0f;
    // From makes the given 10 the starting value. OnStart still sees 3, so the jump comes after
    // that callback.
    Make(10.0f, 1.0f).From().SetDelay(1.0f).OnStart([&] { log.push_back("start " + std::to_string(int(x))); });
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    Frame(0.5f);  // delay just over: from value now
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(log, Log_{"start 3"});
}

TEST_F(TweenCallbackTest, TweenCreatedInsideAnUpdateMovesOnTheNextOne) {
    float y = 0.0f;
    Tween second;
    // The new tween is added while the manager is updating. It must not receive the rest of that
    // step, so y stays 0 until the next frame.
    Make(1.0f, 0.5f).OnComplete([&] {
        second = manager.To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    });
    Frame(0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(y, 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenCallbackTest, ThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    Log::Capture capture;
    float y = 0.0f;
    // The setter runs before OnUpdate, so x has already reached 5 when the exception ends the
    // tween, and it stays there. OnKill is still called.
    Tween bad = Make(10.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    bad.OnKill([&] { log.push_back("killed"); });
    manager.To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(log, Log_{"killed"});
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
    Frame(0.25f);
    EXPECT_FLOAT_EQ(y, 7.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenCallbackTest, ThrowingSetterKillsItsTweenAndTheUpdateGoesOn) {
    Log::Capture capture;
    Tween t = manager
                  .To([] { return 0.0f; },
                      [](float v) {
                          // The first quarter second gives 0.25 and passes; the second gives 0.5
                          // and throws.
                          if (v > 0.3f) throw std::runtime_error("setter");
                      },
                      1.0f, 1.0f)
                  .SetEase(Ease::Linear);
    Make(10.0f, 1.0f);
    Frame(0.25f);
    EXPECT_TRUE(t.IsActive());
    Frame(0.25f);  // throws while running
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains("setter"));
    EXPECT_FLOAT_EQ(x, 5.0f);  // the tween after it still moved in that update
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

// Tweens over one kind of setter are advanced together; the one that throws among them ends
// alone, those before and after it move on in the same update.
TEST_F(TweenCallbackTest, ThrowingSetterAmongItsKindEndsOnlyItsOwnTween) {
    Log::Capture capture;
    // Sized once and not resized afterwards, because the setters below hold pointers to its
    // elements.
    std::vector<float> values(5, 0.0f);
    std::vector<Tween> tweens;
    for (std::size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        const bool throws = i == 2;
        tweens.push_back(manager
                             .To([v] { return *v; },
                                 [v, throws](float value) {
                                     // Throws before the write, so this element keeps the 0.25
                                     // from the first frame while its neighbours reach 0.5.
                                     if (throws && value > 0.3f) throw std::runtime_error("setter");
                                     *v = value;
                                 },
                                 1.0f, 1.0f)
                             .SetEase(Ease::Linear));
    }
    Frame(0.25f);
    Frame(0.25f);  // the middle one throws
    EXPECT_TRUE(capture.Contains("setter"));
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.5f, 0.5f}));
    Frame(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.75f, 0.25f, 0.75f, 0.75f}));
    for (std::size_t i = 0; i < tweens.size(); ++i) EXPECT_EQ(tweens[i].IsActive(), i != 2) << "tween " << i;
}

TEST_F(TweenCallbackTest, CallbackMayReplaceItselfWhileRunning) {
    Tween t = Make(10.0f, 1.0f);
    int first = 0, second = 0;
    t.OnUpdate([&] {
        ++first;
        // Replaces the callable that is being executed. The new one takes over from the next
        // update, so three frames give one call of the first and two of the second.
        t.OnUpdate([&] { ++second; });
    });
    Frame(0.1f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenCallbackTest, RewindAndRestart) {
    Tween t = Make(10.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
    t.OnRewind([&] { log.push_back("rewind"); });
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Rewind puts the start value back at once and leaves the tween paused, so the next frame
    // doesn't move it.
    t.Rewind();
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    t.Restart();  // with the delay again
    Frame(0.75f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    // Passing false skips the delay: a quarter second is enough for 2.5, where the restart above
    // needed 0.75 s. Neither restart reports a rewind.
    t.Restart(false);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(log, Log_{"rewind"});
}

TEST_F(TweenCallbackTest, GotoJumpsQuietly) {
    Tween t = Make(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Trace(t);
    // The second yoyo loop runs backwards, so 0.25 s into it x is 7.5. Goto leaves the tween
    // paused and fires no callbacks, not even start.
    t.Goto(1.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(log, Log_{});
    // With true the tween plays on from the new position: 0.5 + 0.25 = 0.75 of the way.
    t.Goto(0.5f, true);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenCallbackTest, ChangeStartAndEndValues) {
    x = 1.0f;
    Tween t = Make(10.0f, 1.0f).SetAutoKill(false);
    t.ChangeStartValue(2.0f);  // explicit: nothing captured
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 6.0f);
    // The start of 2 is kept, and x is set to it without waiting for an update. One second of the
    // new two then gives 3.
    t.ChangeEndValue(4.0f, 2.0f);  // restarts from the start with the new duration
    EXPECT_FLOAT_EQ(x, 2.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    t.ChangeValues(0.0f, 100.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 50.0f);
    Log::Capture capture;
    // A value of the wrong type is refused with an error and changes nothing: the tween goes on to
    // 1.5 of its 2 s, which is 75.
    t.ChangeEndValue(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not match"));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 75.0f);
}

}  // namespace
}  // namespace engine
