#pragma once
// Base of a level-based game's manager: the record, the game type, the win and play flags, the
// coins of a win, and the state hooks a game overrides.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Scripts/GameTemplate/BaseGameManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::GameTemplate {

template <class TManager, class TData> class LevelBasedGameManager : public BaseGameManager<TManager, TData> {
public:
    // The current saved record (the same object as the save system's current record).
    std::shared_ptr<TData> data;
    engine::Handle<engine::Transform> UI_Parent;
    engine::Handle<GameType> gameType;
    bool hasWin = false;
    bool canPlay = false;
    std::int32_t m_CoinPerWin = 100;
    engine::Event<> onWin;
    engine::Event<> onLose;  // never raised

    virtual void InMenu() {}
    virtual void InGame() {}
    virtual void InWin() {}
    virtual void InLose() {}
    virtual void InSettings() {}
    // Level reports with no score and no phase.
    virtual void Win() { Corvane::CvxAnalytics::LogLevelSuccess(data->level); }
    virtual void Lose() { Corvane::CvxAnalytics::LogLevelFailed(data->level); }

    GameType* GetGameType() const { return gameType.Get(); }
    State GetState() const { return States().currentState; }
    void CanPlay(bool value) { canPlay = value; }
    bool GetCanPlay() const { return canPlay; }
    bool HasWin() const { return hasWin; }
    void SetHasWin(bool value) { hasWin = value; }

    void VisitFields(engine::FieldVisitor& v) {
        v("UI_Parent", UI_Parent);
        v("gameType", gameType);
        v("hasWin", hasWin);
        v("canPlay", canPlay);
        v("m_CoinPerWin", m_CoinPerWin);
    }

protected:
    // The game type's state manager. Without one (no game type, or one never linked) the state
    // cannot be read or changed: that is a setup error and throws.
    StateManager& States() const {
        GameType* type = gameType.Get();
        StateManager* states = type ? type->m_StateManager.Get() : nullptr;
        if (!states)
            throw std::logic_error("[GameManager] No state manager is linked through the game type (" +
                                   engine::ContentScenes::Where(*this->gameObject()) + ")");
        return *states;
    }
};

}  // namespace Hollowmere::GameTemplate
