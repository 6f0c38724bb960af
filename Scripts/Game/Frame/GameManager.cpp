/*
 * Drives the game between its states and keeps the saved record in step with them. Awake loads the
 * record into data, which the later methods use without a null check, so nothing here may run
 * before it. Win and Lose close a level in a fixed order of report, record, state change and
 * sound, while the other state entries do little more than forward to the state manager. The
 * static methods at the end look up the scene's instance, edit the record and then announce the
 * change.
 */
#include "Scripts/Game/Frame/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/compat/Culture.h"
#include "engine/compat/IntegerOps.h"
#include "engine/compat/Number.h"
#include "engine/math/Mathf.h"

using Hollowmere::GameTemplate::StateManager;
using Hollowmere::GameTemplate::SaveSystem::Save;

namespace {

// Compared with the saved index after Win has raised it: winning with index 4 stores 5 and asks
// for the dialog. Skip and the cheats can pass through 5 without asking.
constexpr int kRateDialogLevel = 5;

// The first skin of each kind is owned from the start.
void FillDefaultSkins(std::vector<bool>& unlocked) {
    // A list with entries came from the save and keeps both its contents and its length.
    if (!unlocked.empty()) return;
    unlocked.assign(Data::kDefaultSkinCount, false);
    unlocked[0] = true;
}

// The run's scene singletons that a win reads. A scene without them cannot close a level:
// that is a setup error, reported as an exception (logged by the engine) instead of a crash.
template <class T> T& Require(const char* what, const engine::Component& from) {
    // Win makes its three lookups before its first write to the record, so a missing component
    // leaves the level and the best multiplier index unchanged.
    T* instance = T::Instance();
    if (!instance)
        throw std::logic_error(std::string("[GameManager] No ") + what + " in the scene (" +
                               engine::ContentScenes::Where(*from.gameObject()) + ")");
    return *instance;
}

// The level after `level`, stopping at the last one there can be.
std::int32_t NextLevel(std::int32_t level) { return std::min(engine::saturating::Add(level, 1), Data::kMaxLevel); }

// The index is compared as a signed 64-bit value, so a negative count locks every entry instead of
// turning into a huge unsigned number. With six entries and a count of 3, indexes 0 to 2 become
// owned and 3 to 5 locked; a count above the size owns them all and the list keeps its length.
void SetUnlocked(std::vector<bool>& unlocked, int unlockCount) {
    for (std::size_t i = 0; i < unlocked.size(); ++i) unlocked[i] = static_cast<std::int64_t>(i) < unlockCount;
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (Hollowmere::GameTemplate::GameType* type = gameType.Get()) {
        type->Init(StateManager::Instance(), InterfaceManager::Instance());
    } else {
        // A missing game type is only logged; the record, controls and sound below are still set
        // up.
        Debug::LogError("No gameType is defined in GameManager ! ");
    }

    // The load must come before the skin lists are filled and the sound switch is read, since both
    // work on the loaded record.
    data = Save::Load<Data>(nullptr, Save::KEYNAME);
    FillDefaultSkins(data->CharacterSkinsUnlocked);
    FillDefaultSkins(data->CuttingObjectSkinsUnlocked);

    m_GameControls = std::make_unique<Corvane::SimpleGameControls>();
    // The control manager is handed the object itself while this component keeps ownership, so
    // m_GameControls must not be replaced without registering the new one.
    Corvane::ControlManager::Instance().SetExclusiveControllable(*m_GameControls);

    Corvane::AudioManager::SetAudioEnabled(data->sounds);
    m_GraphicsTier = Rendering::ActiveGraphicsTier();
}

void GameManager::Start() { States().ChangeState(m_StartingState); }

void GameManager::Update() { Corvane::ControlManager::Instance().ManualUpdate(); }

void GameManager::InMenu() {
    // Cleared before the change, so whatever reacts to MENU finds no win left over from the last
    // level.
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
void GameManager::InShop() { States().ChangeState(State::SKIN); }
void GameManager::InChestRoom() { States().ChangeState(State::CHEST_ROOM); }

// The zero test prevents a division by zero. A value of 3 out of 8 gives 37.5 and rounds to 38,
// while 1 out of 8 gives 12.5 and rounds to 12. The result is not capped: 10 out of 8 gives 125.
int GameManager::WinScore(std::int32_t bladeValueInFinishLine, std::int32_t bladeValueMax) {
    if (bladeValueMax == 0) return 0;
    const float ratio = static_cast<float>(bladeValueInFinishLine) / static_cast<float>(bladeValueMax);
    return engine::Mathf::RoundToInt(ratio * 100.0f);
}

void GameManager::Win() {
    Run::LevelInfo* level = Require<Run::LevelManager>("level manager", *this).CurrentLevelInfo();
    if (!level)
        throw std::logic_error("[GameManager] No level is built (" + engine::ContentScenes::Where(*gameObject()) + ")");
    const int score = WinScore(Require<Run::CuttingObjectBehaviour>("cutting tool", *this).BladeValueInFinishLine(),
                               level->BladeValueMax());
    // Reported while data->level is still the index of the level just played.
    Corvane::CvxAnalytics::LogLevelSuccess(data->level, score);

    // Every tile index reached for the first time. Counted wide from -1 at the lowest: a
    // record edited to the largest index must not wrap around, nor one edited far below -1
    // send every index from there.
    const std::int32_t reached = Require<Run::MultiplierManager>("multiplier runway", *this).MultiplierReachedIndex();
    // With a stored best of 3 and a reached index of 6, events go out for 0004, 0005 and 0006.
    // When the reached index is not above the best, the loop does not run.
    const std::int64_t first = std::max<std::int64_t>(data->maxMultiplierReached, -1) + 1;
    for (std::int64_t i = first; i <= reached; ++i) {
        Corvane::GameAnalytics::NewDesignEvent(
            "MaxMultiplier_" +
                engine::Number::Format(static_cast<std::int32_t>(i), "0000", engine::Culture::Invariant()),
            static_cast<float>(data->level));
    }
    // A weaker win must not lower the best index, or the same events would be sent again later.
    data->maxMultiplierReached = std::max(data->maxMultiplierReached, reached);
    data->keyRecovered = false;

    // Set ahead of InWin, so listeners of WIN can already ask whether the level was won. The index
    // is raised only after InWin because PlayLog adds 1 to it to name the level played; onWin
    // listeners see the raised index.
    hasWin = true;
    InWin();
    data->level = NextLevel(data->level);
    onWin.Invoke();
    canPlay = false;
    Corvane::AudioManager::Play(AudioEvents::Win);
    if (data->level == kRateDialogLevel) ShowRateDialog();
}

void GameManager::Lose() {
    LevelBasedGameManager::Lose();
    // The flag drops before LOSE is entered, which later sends InterfaceManager down its retry
    // path. The level index is not touched here.
    hasWin = false;
    InLose();
    canPlay = false;
    Corvane::AudioManager::Play(AudioEvents::Lose);
}

void GameManager::Skip() { data->level = NextLevel(data->level); }

void GameManager::ShowRateDialog() { StartCoroutine(CO_ShowRateDialog()); }

engine::Routine GameManager::CO_ShowRateDialog() {
    // The library is looked up inside the routine, and its delay is read once as the wait begins.
    co_await engine::WaitForSeconds(Require<Run::Library>("library", *this).ShowRateDialogDelay);
    Corvane::CVNNative::Dialogs()->ShowRateDialog();
}

bool GameManager::IsInMainMenu() const {
    const StateManager& states = States();
    return states.currentState == State::MENU && states.previousState != State::SKIN &&
           states.previousState != State::SETTINGS;
}

void GameManager::OnAfterDeserialize() {
    if (Hollowmere::GameTemplate::SaveSystem::BaseData::HasInstance())
        data = Hollowmere::GameTemplate::SaveSystem::BaseData::GetInstance<Data>();
}

void GameManager::SetCurrentLevel(int level) {
    GameManager* manager = Instance();
    if (!manager) return;
    if (manager->data->sounds) {
        // Off and on again stops whatever is playing.
        Corvane::AudioManager::SetAudioEnabled(false);
        // Runs only when the record has sound on, so the switch ends where it started.
        Corvane::AudioManager::SetAudioEnabled(true);
    }
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->StopContinuousVibrations();
    // The cheat counts levels from 1 and the record from 0: 7 stores 6, and 0 or less stores 0.
    // The saturating subtraction keeps the smallest int from wrapping to a large level. The index
    // is stored before MENU is entered, so listeners read the new one.
    manager->data->level = std::clamp(engine::saturating::Sub(level, 1), 0, Data::kMaxLevel);
    manager->InMenu();
}

void GameManager::SetBodySkinUnlock(int unlockCount) {
    GameManager* manager = Instance();
    if (!manager) return;
    SetUnlocked(manager->data->CharacterSkinsUnlocked, unlockCount);
    // Falls back to the first skin, because the one in use may just have been locked. The event
    // follows both writes, so its listeners see the finished record.
    manager->data->CurrentSkinCharacterID = 0;
    OnCharacterSkinUpdated.Invoke();
}

void GameManager::SetNeckSkinUnlock(int unlockCount) {
    GameManager* manager = Instance();
    if (!manager) return;
    SetUnlocked(manager->data->CuttingObjectSkinsUnlocked, unlockCount);
    manager->data->CurrentSkinCuttingObjectID = 0;
    OnCuttingObjectSkinUpdated.Invoke();
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    LevelBasedGameManager::VisitFields(v);
    v("m_StartingState", m_StartingState);
}
