/*
 * The animator's enabled flag is the switch for this chest's opening: Awake turns it off and the
 * coroutine started by OpenChest turns it on after the first delay. Effects and coins follow at
 * that same moment, and the win waits for the animation's duration.
 */
#include "Scripts/Run/Runway/ChestBehaviour.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "engine/compat/IntegerOps.h"

namespace Run {

void ChestBehaviour::Awake() {
    // An enabled animator would start playing its default state as soon as the chest appears.
    if (engine::Animator* animator = m_ChestAnimator.Get()) animator->SetEnabled(false);
}

void ChestBehaviour::OpenChest() { StartCoroutine(OpenRoutine()); }

engine::Routine ChestBehaviour::OpenRoutine() {
    co_await engine::WaitForSeconds(m_OpenAnimationDelay);
    if (engine::Animator* animator = m_ChestAnimator.Get()) animator->SetEnabled(true);
    if (engine::ParticleSystem* coins = m_ChestCoins.Get()) coins->Play(true);
    if (InterfaceManager* ui = InterfaceManager::Instance())
        if (CoinAnimation_Spread* spread = ui->CoinAnimationSpread())
            spread->SetCoins(engine::saturating::Add(Coins::Balance(), m_CollectibleAmount));
    Corvane::AudioManager::Play(AudioEvents::Chest_Open);
    Corvane::AudioManager::Play(AudioEvents::Chest_Applause);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::Success);
    co_await engine::WaitForSeconds(m_OpenAnimationDuration);
    if (GameManager* game = GameManager::Instance()) game->Win();
}

}  // namespace Run
