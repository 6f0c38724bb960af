#pragma once
// What a session of play came to: every level closed, in order (its number as the screens show
// it, won with the runway multiplier reached, or lost), for the headless run's summary line and
// for tests that play the game from touches.
//
// A per-world service (world.Service<PlayLog>()): it follows the state manager of each scene
// loaded after it is made (and the one already there), and reads the outcome when the game
// manager enters WIN or LOSE, before a win moves the record's level on. It changes nothing.
#include <string>
#include <vector>

#include "Scripts/GameTemplate/State.h"
#include "engine/core/Event.h"

namespace engine {
class World;
}

class PlayLog {
public:
    struct Outcome {
        int level = 0;  // 1 = the first level (the saved index + 1)
        bool won = false;
        float multiplier = 0.0f;  // the runway's reached multiplier on a win; 0 without a runway
    };

    explicit PlayLog(engine::World& world);
    PlayLog(const PlayLog&) = delete;
    PlayLog& operator=(const PlayLog&) = delete;

    const std::vector<Outcome>& outcomes() const { return m_Outcomes; }
    // "levels: 1 won x1.4, 2 lost; coins 230": "levels: none" before a level closes, and no
    // coins without a current record.
    std::string Summary() const;
    // "x1.4", "x2.0", "x1.25": one decimal at least, two at most.
    static std::string FormatMultiplier(float multiplier);

private:
    void FollowStates();
    void OnStateChange(Hollowmere::GameTemplate::State state);

    std::vector<Outcome> m_Outcomes;
    engine::Subscription m_SceneLoaded;
    engine::Subscription m_States;
};
