/*
 * Checks how a state change is recorded and broadcast: the current and previous state, the order
 * of handlers, nested changes, and handlers that come or go. Handlers append lines to a shared
 * journal, which is compared as a whole, so a missing, extra or misplaced call fails the test. A
 * subscription lasts only as long as the object that holds it, which is why the tests keep each
 * one in a local variable.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Scripts/GameTemplate/StateManager.h"
#include "engine/assets/EnumNames.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;
using Lines = std::vector<std::string>;

// The lookup result is dereferenced without a check, so s must be a named state.
std::string Name(State s) { return std::string(*engine::EnumNameOf(EnumNames(s), static_cast<std::int64_t>(s))); }

class StateManagerTest : public ::testing::Test {
protected:
    // world is declared before states, so it exists when the object is created here.
    StateManagerTest() : states(engine::GameObject::Create("States")->AddComponent<StateManager>()) {}

    std::function<void(State)> Note(std::string who) {
        return [this, who](State s) { journal.push_back(who + " " + Name(s)); };
    }

    engine::World world;
    StateManager* states;
    Lines journal;
};

TEST_F(StateManagerTest, ChangesRecordThePreviousStateEvenWhenUnchanged) {
    struct Step {
        State to;
        State current, previous;
    };
    // Both fields start at MENU, so the first change reports MENU as the previous state.
    const Step steps[] = {{State::INGAME, State::INGAME, State::MENU},
                          {State::INGAME, State::INGAME, State::INGAME},
                          {State::WIN, State::WIN, State::INGAME},
                          {State::MENU, State::MENU, State::WIN}};
    // With no handler only the two fields change.
    states->ChangeState(steps[0].to);
    EXPECT_EQ(states->GetState(), steps[0].current);
    EXPECT_EQ(states->previousState, steps[0].previous);

    auto sub = states->UpdateStateChange.Subscribe(Note("L"));
    Lines expected;
    // Starts at 1 because step 0 ran before the handler was subscribed and left no line.
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        states->ChangeState(steps[i].to);
        expected.push_back("L " + Name(steps[i].to));
        EXPECT_EQ(states->currentState, steps[i].current) << i;
        EXPECT_EQ(states->previousState, steps[i].previous) << i;
    }
    EXPECT_EQ(journal, expected);
}

// B changes to LOSE inside the INGAME broadcast, so A, B and C all hear LOSE before C hears
// INGAME. The last argument C gets is therefore the older state, while currentState already holds
// LOSE.
TEST_F(StateManagerTest, HandlersRunInOrderAndANestedChangeRunsToItsEndFirst) {
    auto a = states->UpdateStateChange.Subscribe(Note("A"));
    auto b = states->UpdateStateChange.Subscribe([this](State s) {
        journal.push_back("B " + Name(s));
        // The condition ends the nesting: the inner broadcast carries LOSE, so B does not change
        // the state again.
        if (s == State::INGAME) states->ChangeState(State::LOSE);
    });
    auto c = states->UpdateStateChange.Subscribe(Note("C"));
    states->ChangeState(State::INGAME);
    EXPECT_EQ(journal, (Lines{"A INGAME", "B INGAME", "A LOSE", "B LOSE", "C LOSE", "C INGAME"}));
    EXPECT_EQ(states->currentState, State::LOSE);
    EXPECT_EQ(states->previousState, State::INGAME);
}

TEST_F(StateManagerTest, HandlersAddedOrRemovedDuringABroadcastCountFromTheNextOne) {
    // Declared before the handler that captures them by reference, so they outlive it.
    engine::Subscription late;
    engine::Subscription b;
    auto a = states->UpdateStateChange.Subscribe([&](State s) {
        journal.push_back("A " + Name(s));
        b.Reset();
        // A runs in both broadcasts; without this check the second would subscribe Late again.
        if (!late.Active()) late = states->UpdateStateChange.Subscribe(Note("Late"));
    });
    b = states->UpdateStateChange.Subscribe(Note("B"));
    states->ChangeState(State::SKIN);
    states->ChangeState(State::MENU);
    EXPECT_EQ(journal, (Lines{"A SKIN", "B SKIN", "A MENU", "Late MENU"}));
}

struct Listener : engine::Component {
    Lines* journal = nullptr;
    void OnState(State s) { journal->push_back("listener " + Name(s)); }
};

TEST_F(StateManagerTest, AListenerComponentThatIsGoneIsNotCalled) {
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    listener->journal = &journal;
    states->UpdateStateChange.Add(listener, &Listener::OnState);
    states->ChangeState(State::INGAME);
    // The handler is not removed by hand; destroying its component must be enough to stop the
    // calls.
    engine::DestroyImmediate(listener->gameObject());
    states->ChangeState(State::WIN);
    EXPECT_EQ(journal, Lines{"listener INGAME"});
}

// Pins the numbers, so reordering the states or inserting one in between fails here.
TEST(State, MembersKeepTheirValues) {
    const std::pair<State, int> values[] = {{State::MENU, 0},       {State::INGAME, 1},     {State::WIN, 2},
                                            {State::LOSE, 3},       {State::UNLOCK, 4},     {State::SKIN, 5},
                                            {State::SETTINGS, 6},   {State::CHEST_ROOM, 7}, {State::MEMORY_META, 8},
                                            {State::MYSTERY_BOX, 9}};
    for (auto [state, value] : values) EXPECT_EQ(static_cast<int>(state), value) << Name(state);
}

}  // namespace
