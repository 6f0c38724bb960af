#pragma once
// The sample game's manager: loads the record, owns the exclusive game controls, pumps the
// control manager once per frame (the scene's one pump) and is the only component that changes
// the state.
//
// Created: links the game type to the scene's state manager and the sample interface manager
// (without a game type it logs the error and links nothing), loads "SAVE", makes a new
// SimpleGameControls the control manager's exclusive controllable and applies the sound switch.
// Before its first frame it enters m_StartingState; without a linked state manager it skips
// that step, since the error has been logged already.
//
// A win is level-success analytics, WIN (listeners see the old level), level + 1, onWin; the
// coins of a win are paid by the win screen's coin animation.
#include <memory>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Scripts/GameTemplate/LevelBasedGameManager.h"
#include "Scripts/GameTemplate/Snippets/Data.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/SerializationCallbacks.h"

namespace Hollowmere::GameTemplate::Snippets {

class GameManager final : public LevelBasedGameManager<GameManager, Data>,
                          public engine::ISerializationCallbackReceiver {
public:
    // Its Start comes after the interface manager's, which subscribes to the state changes
    // there; its pump comes ahead of the other components' updates, which act on this frame's
    // input.
    static constexpr int kExecutionOrder = -100;

    std::unique_ptr<Corvane::SimpleGameControls> m_GameControls;
    State m_StartingState = State::MENU;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InMenu() override;  // clears hasWin first
    void InGame() override;  // reports the level start first
    void InWin() override;
    void InLose() override;
    void InSettings() override;
    void Win() override;
    void Lose() override;

    void OnBeforeSerialize() override {}
    // Re-links data to the current record when one exists.
    void OnAfterDeserialize() override;

    // The cheat "Set current level": level n is index n - 1 (at least 0), then the menu.
    // Nothing without a sample game manager in the scene.
    static void SetCurrentLevel(int level);

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Hollowmere::GameTemplate::Snippets
