/*
 * Chooses between a tile's plain and golden chest from the chest number and initialises the chosen
 * one. The choice uses no state of the controller, while the static counter is shared by all tiles
 * and goes back to 0 on Awake and on entering the menu.
 */
#include "Scripts/Run/Runway/ChestController.h"

#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/Library.h"

namespace Run {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

void ChestController::Awake() {
    s_CurrentGoldenChestIndex = 0;
    if (StateManager* states = StateManager::Instance())
        states->UpdateStateChange.Add(this, &ChestController::ResetValue);
}

void ChestController::ResetValue(State state) {
    const StateManager* states = StateManager::Instance();
    // Coming back to the menu from the settings keeps the count.
    if (state == State::MENU && states && states->previousState != State::SETTINGS) s_CurrentGoldenChestIndex = 0;
}

bool ChestController::IsGoldenChest(int index, int firstGolden, int repetition) {
    if (index <= 0 || index < firstGolden) return false;
    if (index == firstGolden) return true;
    // Testing the repetition first avoids a division by zero. With 2 and 3, number 8 is golden (6
    // % 3 is 0) and 7 is not.
    return repetition > 0 && (index - firstGolden) % repetition == 0;
}

bool ChestController::IsGoldenChest(int index) {
    const Library* library = Library::Instance();
    const int first = library ? library->FirstGoldenChest : 2;
    const int repetition = library ? library->GoldenChestRepetition : 3;
    return IsGoldenChest(index, first, repetition);
}

void ChestController::ResetChests() {
    if (Chest* plain = m_Chest.Get()) plain->Reset();
    if (GoldenChest* golden = m_ChestGolden.Get()) golden->Reset();
}

Chest* ChestController::ChestInitialization(int index) {
    Chest* chest = nullptr;
    // A golden number on a tile without a golden chest falls back to the plain one.
    if (IsGoldenChest(index) && m_ChestGolden.Get()) {
        chest = m_ChestGolden.Get();
        ++s_CurrentGoldenChestIndex;
    } else {
        chest = m_Chest.Get();
    }
    // Only the chosen chest is touched, so ResetChests must already have hidden the other.
    if (chest) chest->ChestInitialization(index);
    return chest;
}

}  // namespace Run
