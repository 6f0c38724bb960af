/*
 * Records how each level ends by listening to the state manager, and turns the list into one line
 * of text. The constructor follows the scene already present, and each later scene load looks for
 * a state manager again; m_States holds a single subscription, so one manager is followed at a
 * time. Outcomes are only appended, so their order is the order of play.
 */
#include "Scripts/Game/Frame/PlayLog.h"

#include <cstdio>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

PlayLog::PlayLog(engine::World& world) {
    m_SceneLoaded =
        world.scenes().sceneLoaded.Subscribe([this](engine::Scene&, engine::LoadSceneMode) { FollowStates(); });
    FollowStates();
}

void PlayLog::FollowStates() {
    StateManager* states = StateManager::Instance();
    if (!states) return;  // an additive scene without the frame keeps the one followed so far
    m_States = states->UpdateStateChange.Subscribe([this](State state) { OnStateChange(state); }, states);
}

void PlayLog::OnStateChange(State state) {
    if (state != State::WIN && state != State::LOSE) return;
    const GameManager* game = GameManager::Instance();
    if (!game || !game->data) return;
    Outcome outcome;
    // WIN is announced before the index is raised, so a first level won with index 0 is logged as
    // 1.
    outcome.level = game->data->level + 1;
    outcome.won = state == State::WIN;
    if (outcome.won)
        if (const Run::MultiplierManager* runway = Run::MultiplierManager::Instance())
            outcome.multiplier = runway->MultiplierReached();
    m_Outcomes.push_back(outcome);
}

std::string PlayLog::FormatMultiplier(float multiplier) {
    char text[32];
    std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(multiplier));
    std::string s(text);
    // Two decimals are printed and at most one zero is dropped: 1.4 goes from x1.40 to x1.4, and 2
    // from x2.00 to x2.0.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

std::string PlayLog::Summary() const {
    std::string s = "levels:";
    if (m_Outcomes.empty()) s += " none";
    for (std::size_t i = 0; i < m_Outcomes.size(); ++i) {
        const Outcome& o = m_Outcomes[i];
        s += (i ? ", " : " ") + std::to_string(o.level);
        // A win whose multiplier stayed 0 is written as plain "won", with no figure.
        if (!o.won)
            s += " lost";
        else if (o.multiplier > 0.0f)
            s += " won " + FormatMultiplier(o.multiplier);
        else
            s += " won";
    }
    if (Hollowmere::GameTemplate::SaveSystem::BaseData::HasInstance())
        s += "; coins " + std::to_string(Hollowmere::GameTemplate::SaveSystem::BaseData::Instance()->coins);
    return s;
}
