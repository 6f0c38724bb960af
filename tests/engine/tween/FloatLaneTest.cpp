// Many float tweens made together run the same whether an update advances them from their
// records or from the lanes that form over them when nothing is asked between updates: each row
// plays one scenario on two managers, one asked something before every update (so that lanes
// never form), and compares every setter call, every callback and the tweens' states at the end.
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

struct Rig;

// Holds what a tween's getter and setter need, so they can capture a single pointer. The id is the
// index in both Rig::slots and Rig::tweens.
struct Slot {
    Rig* rig = nullptr;
    int id = 0;
    float value = 0.0f;
};

struct Event {
    int frame;
    int id;
    std::string what;
    float value;
    // The value is compared by its bits: 0.0 and -0.0 count as different, and so does a result one
    // rounding step away. Lanes and records must therefore do the same arithmetic.
    bool operator==(const Event& o) const {
        return frame == o.frame && id == o.id && what == o.what && std::memcmp(&value, &o.value, sizeof value) == 0;
    }
};

void PrintTo(const Event& e, std::ostream* os) {
    *os << "frame " << e.frame << " tween " << e.id << " " << e.what << " " << e.value;
}

// Slots and callbacks point back at the rig, so it must stay where it was built for as long as its
// tweens run.
struct Rig {
    TweenManager manager;
    std::vector<Slot> slots;
    std::vector<Tween> tweens;
    std::vector<Event> events;
    int frame = 0;
    std::function<void(Rig&, int id)> inSetter;

    // The lambdas keep pointers into slots, so the vector must never reallocate. That limits a rig
    // to 4096 tweens; the largest case starts with 1100, and the one that adds tweens stops at
    // 200.
    Rig() { slots.reserve(4096); }

    void Note(int id, std::string what, float value) { events.push_back(Event{frame, id, std::move(what), value}); }

    // A float tween whose setter (one pointer) logs and then runs the scenario's hook.
    Tween& Add(float end, float duration, Ease ease) {
        slots.push_back(Slot{this, static_cast<int>(slots.size()), 0.0f});
        Slot* s = &slots.back();
        tweens.push_back(manager
                             .To([s] { return s->value; },
                                 [s](float v) {
                                     s->value = v;
                                     s->rig->Note(s->id, "set", v);
                                     // Runs after the value is stored and noted, so a hook that
                                     // throws or kills its own tween doesn't lose the call that
                                     // led to it.
                                     if (s->rig->inSetter) s->rig->inSetter(*s->rig, s->id);
                                 },
                                 end, duration)
                             .SetEase(ease));
        // The reference is good until the next Add, which may move the tweens.
        return tweens.back();
    }
};

// Groups of one ease, durations that end at different frames, some looping, some with a
// completion callback, a group on unscaled time.
void Rows(Rig& rig, int count) {
    // Linear appears twice so that the last group differs from the first in its clock and not in
    // its ease.
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::Linear};
    for (int i = 0; i < count; ++i) {
        // Neighbours share a group in runs of 20, so 80 tweens give each group one run: 0 to 19
        // are Linear, 60 to 79 Linear on unscaled time.
        const int group = (i / 20) % 4;
        // Seven durations from 0.5 to 2.24 s take turns within a run, so its tweens drop out on
        // different frames.
        Tween& t = rig.Add(1.0f + static_cast<float>(i), 0.5f + static_cast<float>(i % 7) * 0.29f, eases[group]);
        if (i % 5 == 3) t.SetLoops(3);
        if (i % 9 == 4) t.OnComplete([&rig, i] { rig.Note(i, "complete", 0.0f); });
        if (group == 3) t.SetUpdate(true);
    }
}

struct LaneCase {
    std::string name;
    int tweens = 80;
    std::function<void(Rig&, int id)> inSetter;  // after each setter call
    std::function<void(Rig&)> between;           // before each update
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

// Both calls build the same rig and feed it the same times; the flag decides just whether the
// manager is asked something before each update.
std::vector<Event> Play(const LaneCase& c, bool lanes) {
    Log::Capture quiet;
    Rig rig;
    Rows(rig, c.tweens);
    rig.inSetter = c.inSetter;
    // The loop counts in rig.frame itself, so events carry the right frame. The states noted after
    // the loop carry 120.
    for (rig.frame = 0; rig.frame < 120; ++rig.frame) {
        if (c.between) c.between(rig);
        // Matches no tween and so changes nothing, but it counts as a question to the manager.
        if (!lanes) rig.manager.Kill("no tween has this id");
        // Each tenth frame, from the first on, has no length, and the others vary between three
        // lengths. In all about 4 s are fed, so a tween like 13, with three loops of 2.24 s, is
        // still running at the end.
        const float dt = rig.frame % 10 == 0 ? 0.0f : 1.0f / 30.0f + static_cast<float>(rig.frame % 3) * 0.004f;
        // The two times differ, so a tween advanced by the wrong one shows up in its values.
        rig.manager.Update(dt * 0.75f, dt);
    }
    for (std::size_t i = 0; i < rig.tweens.size(); ++i) {
        const Tween& t = rig.tweens[i];
        rig.Note(static_cast<int>(i), t.IsActive() ? (t.IsPlaying() ? "playing" : "paused") : "gone", t.Elapsed());
    }
    return rig.events;
}

const std::vector<LaneCase>& Cases() {
    static const std::vector<LaneCase> cases = {
        {"plain runs", 80, nullptr, nullptr},
        {"across a chunk of the table", 1100, nullptr, nullptr},
        {"a setter pauses a later tween and plays it again", 80,
         [](Rig& r, int id) {
             // Tween 30 is in the next group, so the pause reaches a tween that this update has
             // yet to come to.
             if (id == 10 && r.frame == 6) r.tweens[30].Pause();
             if (id == 10 && r.frame == 9) r.tweens[30].Play();
         },
         nullptr},
        {"a setter kills an earlier, a later tween and its own", 80,
         [](Rig& r, int id) {
             // Tweens 24, 25 and 33 share a run, so it loses members on both sides of the one
             // being set.
             if (id == 25 && r.frame == 5) r.tweens[24].Kill();
             if (id == 25 && r.frame == 5) r.tweens[33].Kill();
             if (id == 45 && r.frame == 7) r.tweens[45].Kill();
         },
         nullptr},
        {"a setter reads where later tweens stand", 80,
         [](Rig& r, int id) {
             // Asks in the middle of an update about a tween three places on, whose answer must be
             // the same in both modes.
             if (id % 11 == 2 && r.frame % 7 == 5)
                 r.Note(id, "sees", r.tweens[static_cast<std::size_t>(id + 3) % r.tweens.size()].Elapsed());
         },
         nullptr},
        {"a setter makes tweens", 80,
         [](Rig& r, int id) {
             // The new tweens run this hook too, but their ids start at 80, so they make no more.
             if (id == 12 && r.frame % 4 == 1 && r.tweens.size() < 200) r.Add(5.0f, 0.4f, Ease::Linear);
         },
         nullptr},
        {"a setter throws", 80,
         [](Rig& r, int id) {
             // Play doesn't catch this, so Update has to keep it in and carry on in the same way
             // in both modes.
             if (id == 17 && r.frame == 8) throw std::runtime_error("setter");
         },
         nullptr},
        {"control between updates", 80, nullptr,
         [](Rig& r) {
             // The calls are spaced out, leaving updates between them with nothing asked, in which
             // lanes can form again.
             if (r.frame == 6) r.tweens[21].Pause();
             if (r.frame == 11) r.tweens[21].Play();
             if (r.frame == 13) r.tweens[50].Restart();
             if (r.frame == 15) r.tweens[52].Kill();
             if (r.frame == 17) r.tweens[55].Complete();
             if (r.frame == 19) r.tweens[56].Goto(0.1f, true);
             if (r.frame == 21) r.Note(57, "sees", r.tweens[57].Elapsed());
             if (r.frame == 23) r.tweens[58].SetTimeScale(2.0f);
             if (r.frame == 25) r.manager.SetTimeScale(0.5f);
         }},
    };
    return cases;
}

class FloatLaneTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(FloatLaneTest, LanesChangeNothingThatCanBeSeen) {
    const std::vector<Event> fromLanes = Play(GetParam(), true);
    const std::vector<Event> fromRecords = Play(GetParam(), false);
    // Guards against two logs that agree because hardly anything ran.
    ASSERT_GT(fromRecords.size(), 1000u);
    const std::size_t n = std::min(fromLanes.size(), fromRecords.size());
    // Stops at the first difference, as later events would mostly just follow from it. The lengths
    // are compared afterwards, to catch a log that is merely the start of the other.
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(fromLanes[i], fromRecords[i]) << "event " << i;
    EXPECT_EQ(fromLanes.size(), fromRecords.size());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FloatLaneTest, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace engine
