/*
 * Runs the sample game's level cycle on top of the shared record. Awake prepares what the later
 * calls rely on: Start needs the linked state manager, while InGame, Win and Lose read data. Win
 * and Lose report first, then change the state through InWin or InLose, and drop canPlay last.
 */
#include "Scripts/GameTemplate/Snippets/GameManager.h"

#include <algorithm>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/Snippets/InterfaceManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/compat/IntegerOps.h"

namespace Hollowmere::GameTemplate::Snippets {

using SaveSystem::Save;

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (GameType* type = gameType.Get())
        type->Init(StateManager::Instance(), InterfaceManager::Instance());
    else
        Debug::LogError("No gameType is defined in GameManager ! ");

    // Load also makes this record the current one, so a level changed through data is seen by the
    // level label and the interface at once. The sound switch below needs it loaded.
    data = Save::Load<Data>(nullptr, Save::KEYNAME);
    m_GameControls = std::make_unique<Corvane::SimpleGameControls>();
    Corvane::ControlManager::Instance().SetExclusiveControllable(*m_GameControls);
    Corvane::AudioManager::SetAudioEnabled(data->sounds);
}

void GameManager::Start() {
    const GameType* type = gameType.Get();
    if (!type || !type->m_StateManager) return;
    States().ChangeState(m_StartingState);
}

void GameManager::Update() { Corvane::ControlManager::Instance().ManualUpdate(); }

void GameManager::InMenu() {
    hasWin = false;
    States().ChangeState(State::MENU);
}

void GameManager::InGame() {
    Corvane::CvxAnalytics::LogLevelStarted(data->level);
    States().ChangeState(State::INGAME);
}

void GameManager::InWin() { States().ChangeState(State::WIN); }
void GameManager::InLose() { States().ChangeState(State::LOSE); }
void GameManager::InSettings() { States().ChangeState(State::SETTINGS); }

void GameManager::Win() {
    LevelBasedGameManager::Win();
    hasWin = true;
    InWin();
    // Comes after the report and the WIN state, which both use the level just played; onWin
    // listeners already see the next one. At kMaxLevel, 2147483646, the sum is 2147483647 and min
    // brings it back, so level + 1 still fits in 32 bits.
    data->level = std::min(engine::saturating::Add(data->level, 1), Data::kMaxLevel);
    onWin.Invoke();
    canPlay = false;
}

void GameManager::Lose() {
    LevelBasedGameManager::Lose();
    hasWin = false;
    InLose();
    canPlay = false;
}

void GameManager::OnAfterDeserialize() {
    if (SaveSystem::BaseData::HasInstance()) data = SaveSystem::BaseData::GetInstance<Data>();
}

void GameManager::SetCurrentLevel(int level) {
    GameManager* manager = Instance();
    if (!manager || !manager->data) return;
    // Level 5 becomes index 4, and 0 or less becomes index 0; the saturating subtraction keeps the
    // lowest int from wrapping round to a huge level.
    manager->data->level = std::clamp(engine::saturating::Sub(level, 1), 0, Data::kMaxLevel);
    manager->InMenu();
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    LevelBasedGameManager::VisitFields(v);
    v("m_StartingState", m_StartingState);
}

}  // namespace Hollowmere::GameTemplate::Snippets
