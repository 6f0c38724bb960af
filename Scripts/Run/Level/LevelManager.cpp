/*
 * Ties the life of a level to the state machine: a real arrival in MENU takes the old level down
 * and asks for a new one, which Update builds once the handle to the old level's info is empty.
 * CreateLevel picks the source from the saved level number and keeps the new root's LevelInfo,
 * which the end-of-level calculation reads later. The reward, key and multiplier queries combine
 * the saved record with other singletons and fall back to fixed defaults when one of them is
 * absent.
 */
#include "Scripts/Run/Level/LevelManager.h"

#include <algorithm>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/IntegerOps.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

using Hollowmere::GameTemplate::StateManager;

void LevelManager::Awake() {
    if (StateManager* states = StateManager::Instance())
        m_StateSubscription = states->UpdateStateChange.Subscribe([this](State s) { LoadLevel(s); }, this);
}

void LevelManager::Update() {
    if (m_CreateLevel && !m_CurrentLevelInfo) {
        // Cleared before the build, so that a failed build is not tried again every frame and a
        // LoadLevel called from within CreateLevel keeps its request.
        m_CreateLevel = false;
        CreateLevel();
    }
}

void LevelManager::LoadLevel(State state) {
    if (state != State::MENU) return;
    const StateManager* states = StateManager::Instance();
    // Without a state manager the previous state counts as MENU, so the level is rebuilt.
    const State previous = states ? states->previousState : State::MENU;
    // Coming back from these two screens keeps the level that already stands behind the menu.
    if (previous == State::SETTINGS || previous == State::SKIN) return;
    CleanLevel();
    m_CreateLevel = true;
}

// Expects the level to be the first child of m_Parent. Listeners and pools must have their turn
// before Destroy, as both still need the whole level; with no child there is nothing to leave and
// the event isn't raised.
void LevelManager::CleanLevel() {
    engine::Transform* parent = m_Parent.Get();
    if (!parent || parent->childCount() == 0) return;
    OnLevelCleaning.Invoke();
    engine::GameObject* level = parent->GetChild(0)->gameObject();
    HandOnPools(*level);
    engine::Destroy(level);
}

void LevelManager::HandOnPools(engine::GameObject& level) {
    for (Corvane::ObjectPool* pool : level.GetComponentsInChildren<Corvane::ObjectPool>(true)) {
        pool->HandOnCopies();
        pool->HandOnTakenCopies();
    }
}

// Counts generated levels from 1. After 10 hand-made levels, index 10 gives k = 1 (Default), 12
// gives 3 (MultiplierMax) and 14 gives 5 (Bonus); 24 gives 15, which fits both, and Bonus wins
// because it is tested first. A modulo of 0 turns its kind off and keeps the division from being
// by zero.
LevelCreator::LevelType LevelManager::GeneratedLevelType(int level, int handMade) const {
    const int k = level - handMade + 1;
    if (m_BonusLevelModulo != 0 && k % m_BonusLevelModulo == 0) return LevelCreator::LevelType::Bonus;
    if (m_MultiplierMaxLevelModulo != 0 && k % m_MultiplierMaxLevelModulo == 0)
        return LevelCreator::LevelType::MultiplierMax;
    return LevelCreator::LevelType::Default;
}

void LevelManager::CreateLevel() {
    const Library* library = Library::Instance();
    if (!library || library->m_Levels.empty()) {
        Debug::LogError("[LEVEL MANAGER] There is no levels to load in LIBRARY");
        // Raised on failure as well, here and at the end, so listeners must be ready for a null
        // CurrentLevelInfo.
        OnLevelCreated.Invoke();
        return;
    }
    m_CharacterReachFinishLine = false;
    const Data* data = SavedRecord();
    const int level = data ? data->level : 0;
    // The saved level is a 0-based index and m_LevelIndex is 1-based; the saturating add keeps the
    // largest int from overflowing.
    m_LevelIndex = engine::saturating::Add(level, 1);
    const int handMade = static_cast<int>(library->m_Levels.size());
    engine::GameObject* root = nullptr;
    if (level < handMade) {
        if (const engine::GameObject* original = library->m_Levels[static_cast<std::size_t>(level)].Get())
            root = engine::Instantiate(original, transform()->position(), engine::Quaternion::identity, m_Parent.Get());
        else
            Debug::LogErrorCat("[LEVEL MANAGER] The hand-made level ", level, " is missing");
    } else if (LevelCreator* creator = m_LevelCreator.Get()) {
        root = creator->SpawnLevel(static_cast<std::uint32_t>(level), GeneratedLevelType(level, handMade));
        if (root) root->transform()->SetParent(m_Parent.Get());
    } else {
        Debug::LogError("[LEVEL MANAGER] There is no level creator for generated levels");
    }
    // Also null when the root carries no LevelInfo.
    m_CurrentLevelInfo = root ? root->GetComponent<LevelInfo>() : nullptr;
    OnLevelCreated.Invoke();
}

// The flag is set before the event, so a listener that asks CharacterReachFinishLine already gets
// true.
void LevelManager::NotifyCharacterReachFinishLine() {
    m_CharacterReachFinishLine = true;
    OnCharacterReachFinishLine.Invoke();
}

// Stays in float until both factors are applied, so no fraction is lost in between: 25 coins at a
// reached multiplier of 1.5 are 37.5, and doubled they give 75.
int LevelManager::GetLevelWinCoins(bool withMultiplier) const {
    const GameManager* game = GameManager::Instance();
    float coins = static_cast<float>(game ? game->m_CoinPerWin : 100);
    if (m_UseEndLevelMultiplier) {
        const MultiplierManager* runway = MultiplierManager::Instance();
        coins *= runway ? runway->m_MultiplierReached : 1.0f;
    }
    if (withMultiplier) {
        const InterfaceManager* ui = InterfaceManager::Instance();
        coins *= static_cast<float>(ui ? ui->RewardedAdCoinMultiplier() : kRewardedAdCoinMultiplier);
    }
    return engine::FloatToInt(coins);
}

// Maps the blade value at the finish line onto a range of multiplier tiles. With the default
// settings, skill 1 and a level maximum of 100, the blade range is 50 to 90 and the tiles 0 to 3,
// so a blade of 70 aims at 1.5. A blade of 30 would land at -1.5 and is clamped to 0.
float LevelManager::GetEndLevelMultiplierIndex() const {
    const Data* data = SavedRecord();
    const int skill = data ? data->endLevelDistanceSkill : 1;
    // Skill 1 is the base and shifts nothing; with an increase of 1 per level, skill 3 moves tiles
    // 0 to 3 up to 2 to 5.
    const float b = m_MultiplierIndexIncreaseByLevel * static_cast<float>(skill - 1);
    const int lo = engine::FloatToInt(b + static_cast<float>(m_MinEndLevelDefaultMultiplierIndex));
    const int hi = engine::FloatToInt(b + static_cast<float>(m_MaxEndLevelDefaultMultiplierIndex));
    const LevelInfo* info = CurrentLevelInfo();
    const int m = info ? info->BladeValueMax() : 0;
    // Integer division drops the fraction, so small maxima can make both ends meet: a maximum of 1
    // gives 0 and 0.
    const int a = m * m_EndLevelMinBladeSizePercentage / 100;
    const int c = m * m_EndLevelMaxBladeSizePercentage / 100;
    const CuttingObjectBehaviour* tool = CuttingObjectBehaviour::Instance();
    const int v = tool ? tool->BladeValueInFinishLine() : 0;
    float t;
    if (a == c) {
        // An empty range has no slope: at or below it aims at the lowest tile, above it the highest.
        t = static_cast<float>(v <= a ? lo : hi);
    } else {
        t = Corvane::NumberExtensions::Remap(static_cast<float>(v), static_cast<float>(a), static_cast<float>(c),
                                             static_cast<float>(lo), static_cast<float>(hi));
        // The bounds are put in order first because std::clamp needs low <= high, and the
        // configured minimum may exceed the maximum.
        t = std::clamp(t, static_cast<float>(std::min(lo, hi)), static_cast<float>(std::max(lo, hi)));
    }
    const MultiplierManager* runway = MultiplierManager::Instance();
    if (runway) {
        const float next = static_cast<float>(runway->GetNextChestMultiplierIndex());
        // The result never goes past the next chest's tile, however large the blade is.
        if (t > next) t = next;
    }
    return t;
}

// The 0-based index becomes a 1-based level number and its last digit is looked up: index 0 is
// level 1, below the start, while index 9 is level 10, whose digit 0 is in the list. With
// checkNeedKey, a key already recovered rules every level out.
bool LevelManager::IsKeyLevel(int index, bool checkNeedKey) const {
    if (checkNeedKey && !NeedKey()) return false;
    const int n = index + 1;
    if (n < START_KEY_LEVEL) return false;
    return std::find(KEY_LEVEL.begin(), KEY_LEVEL.end(), n % 10) != KEY_LEVEL.end();
}

bool LevelManager::InKeyLevel(bool checkNeedKey) const {
    const Data* data = SavedRecord();
    return IsKeyLevel(data ? data->level : 0, checkNeedKey);
}

// With no saved record the key still counts as needed.
bool LevelManager::NeedKey() const {
    const Data* data = SavedRecord();
    return !(data && data->keyRecovered);
}

engine::AudioSource* LevelManager::StartStrimmerIdleSound() {
    return Corvane::AudioManager::Play(AudioEvents::Strimmer_Idle, true, std::nullopt, std::nullopt, 0.2f);
}

// Must name the same event as StartStrimmerIdleSound to stop that sound.
void LevelManager::StopStrimmerIdleSound(float timeToFadeOut) {
    Corvane::AudioManager::Stop(AudioEvents::Strimmer_Idle, timeToFadeOut);
}

void LevelManager::GoToTheEnd(bool action) {
    if (!action) return;
    const LevelManager* manager = Instance();
    const LevelCreator* creator = manager ? manager->m_LevelCreator.Get() : nullptr;
    const LevelBrick* last = creator ? creator->GetLastBrick() : nullptr;
    CharacterModel* character = CharacterModel::Instance();
    if (!last || !character) return;
    engine::Vector3 p = last->transform()->position();
    // Stops short of the last piece's origin along z: a piece at z = 100 puts the character at 95.
    p.z -= 5.0f;
    character->transform()->SetPosition(p);
}

}  // namespace Run
