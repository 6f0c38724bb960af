/*
 * Drives one chest from closed to opened to rewarded. A tap reaches OpenChest, which spends a key,
 * switches to the open look and raises the shared static event; the listener then calls one of the
 * two Unlock overloads to fill in and show the reward. Entering the CHEST_ROOM state runs Close,
 * which makes the chest tappable again. Content references are tested before use, so an unset one
 * only drops its own visual.
 */
#include "Scripts/Game/ChestRoom/ChestButton.h"

#include <string>

#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Keys/Keys.h"
#include "engine/ui/Button.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void Play(const engine::Handle<Corvane::Swooper>& animation) {
    if (Corvane::Swooper* swooper = animation.Get()) swooper->Play();
}

}  // namespace

void ChestButton::VisitFields(engine::FieldVisitor& v) {
    v("m_Unlocked", m_Unlocked);
    v("m_Locked", m_Locked);
    v("m_CurrencyRewardContainer", m_CurrencyRewardContainer);
    v("m_SkinRewardContainer", m_SkinRewardContainer);
    v("m_BestRewardContainers", m_BestRewardContainers);
    v("m_BestRewardFX", m_BestRewardFX);
    v("m_BestRewardUnlockAnimation", m_BestRewardUnlockAnimation);
    v("m_CurrencyUnlockAnimation", m_CurrencyUnlockAnimation);
    v("m_CurrencyRewardText", m_CurrencyRewardText);
    v("m_BestRewardImage", m_BestRewardImage);
}

// Without a state manager the chest still starts closed here, but nothing closes it again on a
// later visit.
void ChestButton::Awake() {
    if (StateManager* states = StateManager::Instance())
        m_StateChanged = states->UpdateStateChange.Subscribe([this](State s) { OnStateChanged(s); }, this);
    Close();
}

void ChestButton::OnDestroy() { m_StateChanged.Reset(); }

void ChestButton::OnStateChanged(State state) {
    if (state == State::CHEST_ROOM) Close();
}

// Hides the best-reward decorations but leaves the currency and skin containers as they were; the
// next Unlock sets both of them.
void ChestButton::Close() {
    m_Opened = false;
    SetInteractable(true);
    ChangeState(false);
    ActiveBestRewardContainers(false);
}

void ChestButton::SetInteractable(bool interactable) {
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

// The opened flag and the button are changed before the event is raised, because listeners run
// inside Invoke and a second tap must already find the chest closed to it. The key is also removed
// first, so a listener reading the count sees it spent. With no key left the tap changes nothing.
void ChestButton::OpenChest() {
    if (m_Opened || Keys::Count() <= 0) return;
    m_Opened = true;
    SetInteractable(false);
    Keys::RemoveKey(1);
    ChangeState(true);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
    OnChestOpened.Invoke(this);
}

// Decorations are only switched on here, never off, so an ordinary reward relies on Close having
// hidden them earlier. The middle argument has no effect.
void ChestButton::Unlock(int currencyValue, int, bool isBestReward) {
    if (engine::Text* text = m_CurrencyRewardText.Get()) text->SetText(std::to_string(currencyValue));
    ChangeRewardState(true);
    Play(m_CurrencyUnlockAnimation);
    if (isBestReward) {
        ActiveBestRewardContainers(true);
        PlayBestRewardFX();
    }
}

void ChestButton::Unlock(engine::Sprite* bestRewardSprite) {
    if (engine::Image* image = m_BestRewardImage.Get()) image->SetSprite(bestRewardSprite);
    ChangeRewardState(false);
    Play(m_BestRewardUnlockAnimation);
    ActiveBestRewardContainers(true);
    PlayBestRewardFX();
}

void ChestButton::ChangeState(bool open) {
    Show(m_Unlocked, open);
    Show(m_Locked, !open);
}

void ChestButton::ChangeRewardState(bool isCurrency) {
    Show(m_CurrencyRewardContainer, isCurrency);
    Show(m_SkinRewardContainer, !isCurrency);
}

void ChestButton::ActiveBestRewardContainers(bool active) {
    for (const auto& container : m_BestRewardContainers) Show(container, active);
}

void ChestButton::PlayBestRewardFX() {
    if (engine::ParticleSystem* fx = m_BestRewardFX.Get()) fx->Play();
}
