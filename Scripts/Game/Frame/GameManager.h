#pragma once
// The game scene's hub: owns the saved record while the game runs, starts the controls and
// the sound switch, pumps the control manager once per frame, and is the only component that
// changes the game state.
//
// Created: links the game type to the scene's state manager and interface manager, loads the
// record "SAVE" (filling empty skin lists with six entries, the first owned), makes a new
// SimpleGameControls the control manager's exclusive controllable, applies the sound switch
// and reads the graphics tier. Before its first frame it enters m_StartingState; its execution
// order keeps that after the Starts of the listeners that subscribe there (GameExecutionOrder),
// and its per-frame pump ahead of the run. It is the scene's one pump of ManualUpdate.
#include <cstdint>
#include <memory>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/Game/Frame/GraphicsTier.h"
#include "Scripts/GameTemplate/LevelBasedGameManager.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"

class GameManager final : public Hollowmere::GameTemplate::LevelBasedGameManager<GameManager, Data>,
                          public engine::ISerializationCallbackReceiver {
public:
    using State = Hollowmere::GameTemplate::State;

    static constexpr int kExecutionOrder = GameExecutionOrder::kGameManager;

    static inline engine::Event<> OnCharacterSkinUpdated;
    static inline engine::Event<> OnCuttingObjectSkinUpdated;

    std::unique_ptr<Corvane::SimpleGameControls> m_GameControls;
    State m_StartingState = State::MENU;
    Rendering::GraphicsTier m_GraphicsTier = Rendering::GraphicsTier::Tier1;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // State entries; each changes the game type's state manager.
    void InMenu() override;  // clears hasWin first
    void InGame() override;  // reports the level start first
    void InWin() override;
    void InLose() override;
    void InSettings() override;
    void InShop();
    void InChestRoom();

    // Closes a won level: success report with the finish score, the new "MaxMultiplier_"
    // design events, the best multiplier, WIN (seen with the old level index), level + 1,
    // onWin, the Win sound, and after the fifth win the delayed rate dialog.
    void Win() override;
    // Failure report, hasWin cleared, LOSE, the Lose sound.
    void Lose() override;
    void Skip();
    // Waits Library::ShowRateDialogDelay seconds of game time, then asks for the store-rating
    // dialog; a state change does not cancel it.
    void ShowRateDialog();
    // MENU, not reached by coming back from the shop or the settings.
    bool IsInMainMenu() const;
    Rendering::GraphicsTier GraphicsTier() const { return m_GraphicsTier; }

    // The finish-line blade value over the level's maximum, in percent, rounded half to even;
    // 0 for a level whose grass adds up to nothing.
    static int WinScore(std::int32_t bladeValueInFinishLine, std::int32_t bladeValueMax);

    void OnBeforeSerialize() override {}
    // Re-links data to the current record when one exists.
    void OnAfterDeserialize() override;

    // Cheats. Each does nothing without a game manager in the scene.
    static void SetCurrentLevel(int level);
    static void SetBodySkinUnlock(int unlockCount);
    static void SetNeckSkinUnlock(int unlockCount);

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine CO_ShowRateDialog();
};
