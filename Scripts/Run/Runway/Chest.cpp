/*
 * Takes a runway chest from layout to payout. ChestInitialization gives it a number, compares that
 * with the saved count and shows the matching objects. OpenChest then starts a coroutine that
 * plays the effects, pays the coins, raises the saved count and wins the level, with a wait before
 * each stage. m_IsOpen and m_Opening tie the two halves together, so a chest must be initialised
 * before it is opened.
 */
#include "Scripts/Run/Runway/Chest.h"

#include <string>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Runway/MultiplierPart.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/IntegerOps.h"
#include "engine/render/Camera.h"

namespace Run {

void Chest::VisitFields(engine::FieldVisitor& v) {
    v("m_IsOpen", m_IsOpen);
    v("m_ChestIndex", m_ChestIndex);
    v("m_OpenAnimationDelay", m_OpenAnimationDelay);
    v("m_LaunchWinDelay", m_LaunchWinDelay);
    v("m_SpawnCoinsDelay", m_SpawnCoinsDelay);
    v("m_CollectibleAmount", m_CollectibleAmount);
    v("m_AmountToSpawnCoins", m_AmountToSpawnCoins);
    v("m_ChestAnimator", m_ChestAnimator);
    v("m_ChestCloseView", m_ChestCloseView);
    v("m_ChestOpenView", m_ChestOpenView);
    v("m_ChestOpen", m_ChestOpen);
    v("m_ChestClose", m_ChestClose);
    v("m_SpawnCoins", m_SpawnCoins);
    v("m_MultiplierPart", m_MultiplierPart);
}

// An unset or lost object is passed over, so a chest may lack some of its views.
void Chest::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void Chest::ChestInitialization(int index) {
    m_ChestIndex = index;
    // Has to come first: it sets the m_IsOpen that UpdateChestView reads.
    IsChestOpen();
    UpdateChestView();
}

void Chest::IsChestOpen() {
    const Data* data = SavedRecord();
    const std::int64_t opened = data ? data->lastOpenChest : 0;
    // With a count of 3, chests 0, 1 and 2 are open and chest 3 is closed. Without a record the
    // count is 0, so chest 0 is closed too.
    m_IsOpen = m_ChestIndex < opened;
    if (!m_IsOpen)
        if (MultiplierPart* part = m_MultiplierPart.Get()) part->HideMultiplier();
    Show(m_ChestOpenView, m_IsOpen);
    Show(m_ChestCloseView, !m_IsOpen);
}

void Chest::UpdateChestView() {
    Show(m_ChestOpen, m_IsOpen);
    Show(m_ChestClose, !m_IsOpen);
}

void Chest::Reset() {
    Show(m_ChestOpenView, false);
    Show(m_ChestCloseView, false);
    Show(m_ChestOpen, false);
    Show(m_ChestClose, false);
    // No number until the next ChestInitialization, which also works out m_IsOpen again; Reset
    // leaves that flag alone.
    m_ChestIndex = -1;
    m_Opening = false;
}

void Chest::OpenChest() {
    if (m_Opening || m_IsOpen) return;
    // Set before the coroutine starts, so a second call during its waits is turned away. m_IsOpen
    // takes over that role at the end.
    m_Opening = true;
    StartCoroutine(OpenRoutine());
}

void Chest::CloseChest() {
    if (engine::Animator* animator = m_ChestAnimator.Get()) {
        animator->SetTrigger(ANIMATOR_CHEST_CLOSE_TRIGGER_NAME);
        animator->Rebind();
    }
}

engine::Routine Chest::OpenRoutine() {
    // The three waits add up: with the default values the coins come after 0.7 seconds and the win
    // after 1.7.
    co_await engine::WaitForSeconds(m_OpenAnimationDelay);
    if (engine::Animator* animator = m_ChestAnimator.Get()) animator->SetTrigger(ANIMATOR_CHEST_OPEN_TRIGGER_NAME);
    Corvane::AudioManager::Play(AudioEvents::Chest_Open);
    Corvane::AudioManager::Play(AudioEvents::Chest_Applause);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::Success);
    co_await engine::WaitForSeconds(m_SpawnCoinsDelay);
    SpawnCoins();
    co_await engine::WaitForSeconds(m_LaunchWinDelay);
    m_IsOpen = true;
    m_Opening = false;
    // The count goes up by one whatever this chest's number is, which relies on chests being
    // opened in order. Saturating addition holds it at the maximum instead of wrapping to a
    // negative count that would close every chest.
    if (Data* data = SavedRecord()) data->lastOpenChest = engine::saturating::Add(data->lastOpenChest, 1);
    if (GameManager* game = GameManager::Instance()) game->Win();
}

void Chest::SpawnCoins() {
    const engine::Transform* origin = m_SpawnCoins.Get();
    if (!origin) origin = transform();
    engine::Vector3 screen = origin->position();
    const CameraManager* cameras = CameraManager::Instance();
    // The main camera is asked only when there is no camera manager.
    if (const engine::Camera* camera = cameras ? cameras->_Camera() : engine::Camera::main())
        screen = camera->WorldToScreenPoint(screen);
    InterfaceManager* ui = InterfaceManager::Instance();
    if (ui) {
        if (Corvane::FloatingTextSpawner* texts = ui->FloatingTextChestCoinsSpawner()) {
            // The z of a screen point is its depth from the camera, which has no use in the
            // interface, so it is set to 0.
            texts->transform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
            texts->Spawn(std::string(FLOATING_TEXT_CHEST_COINS_PREFIX) + std::to_string(m_CollectibleAmount));
        }
        if (CoinAnimation_Spread* burst = ui->CoinAnimationSpread()) {
            burst->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
            // Coins spawned and coins paid are separate numbers: by default 10 appear for a
            // payment of 100.
            burst->SetAmountToSpawn(m_AmountToSpawnCoins);
            burst->InstantiateCoin(m_CollectibleAmount);
        }
    }
    // Outside the interface block, so the payment is made even without an interface. The counter
    // is refreshed afterwards to show the new balance.
    Coins::Gain(m_CollectibleAmount);
    if (ui) ui->UpdateCoinCount();
}

}  // namespace Run
