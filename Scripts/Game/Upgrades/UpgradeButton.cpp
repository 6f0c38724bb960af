/*
 * Ties a subclass's price and level to the coin balance, the widgets and the purchase. Coin
 * changes and Initialization both lead to UpdateButton, which rewrites the labels and switches the
 * looks, while a click enters BuyLevel. The label methods read the cached m_IsLevelMax, so
 * UpdateButton refreshes it before calling them; the purchase check asks for the level directly
 * and does not depend on the cache.
 */
#include "Scripts/Game/Upgrades/UpgradeButton.h"

#include <array>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/LevelBasedData.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

using Corvane::LocalizationEngine;
using Hollowmere::GameTemplate::LevelBasedData;
using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

void SetText(engine::Text* text, const std::string& value) {
    // A label that is not assigned is skipped, so the callers pass handles on without checking
    // them.
    if (text) text->SetText(value);
}

}  // namespace

void UpgradeButton::OnEnable() {
    Coins::onChanged.Add(this, &UpgradeButton::Coins_OnChanged);
    if (engine::Button* button = m_Button.Get()) {
        // Remembers the button that was actually subscribed to, so OnDisable removes the listener
        // from that one even if m_Button has been pointed elsewhere since.
        m_clickButton = button;
        m_clickToken = button->onClick().AddListener([this] { BuyLevel(); }, this);
    }
}

void UpgradeButton::OnDisable() {
    Coins::onChanged.Remove(this, &UpgradeButton::Coins_OnChanged);
    if (engine::Button* button = m_clickButton.Get()) button->onClick().RemoveListener(m_clickToken);
    m_clickButton.Reset();
    StartTutorialAnimations(false);
}

void UpgradeButton::Coins_OnChanged(int) { UpdateButton(); }

void UpgradeButton::Initialization() {
    m_IsLevelMax = IsLevelMax();
    UpdateButton();
}

bool UpgradeButton::CanBuyUpdate() const { return !IsLevelMax() && CanUpgradeButton(); }

// The record is tested first because the price depends on the saved level.
bool UpgradeButton::CanUpgradeButton() const { return BaseData::HasInstance() && Coins::Enough(GetUpgradePrice()); }

void UpgradeButton::UpdateButton() {
    m_IsLevelMax = IsLevelMax();
    SetLevelSkillText();
    SetPriceText();
    const bool on = CanBuyUpdate();
    if (engine::GameObject* look = m_ButtonOn.Get()) look->SetActive(on);
    if (engine::GameObject* look = m_ButtonOff.Get()) look->SetActive(!on);
    // Asks the hierarchy instead of reusing the value just set: a look that is switched on under
    // an inactive parent is not visible, and its animations are not started.
    const engine::GameObject* onLook = m_ButtonOn.Get();
    if (onLook && onLook->activeInHierarchy()) StartTutorialAnimations(true);
}

void UpgradeButton::SetLevelSkillText() {
    std::string label;
    if (m_IsLevelMax) {
        label = LocalizationEngine::GetText(LOCALIZATION_LEVELMAX_PATH, LocalizationEngine::Case::UpperCase);
    } else {
        // A placeholder name followed by its value, so level 3 passes "X" and "3".
        const std::array<std::string, 2> variables{"X", std::to_string(GetLevelSkill())};
        label = LocalizationEngine::GetText(LOCALIZATION_LEVEL_PATH, LocalizationEngine::Case::Capitalize, variables);
    }
    SetText(m_LevelTextOn.Get(), label);
    SetText(m_LevelTextOff.Get(), label);
}

void UpgradeButton::SetPriceText() {
    const std::string price = m_IsLevelMax ? std::string(MAX_NAME) : std::to_string(GetUpgradePrice());
    SetText(m_PriceTextOn.Get(), price);
    SetText(m_PriceTextOff.Get(), price);
}

void UpgradeButton::BuyLevel() {
    // The look may lag a balance change by a click: never buy what cannot be bought.
    if (!CanBuyUpdate()) return;
    // The price has to be read before SetLevelSkill, which changes it. With 150 coins and the
    // distance upgrade at level 1, the price is 100 and 50 coins remain; read after the raise, it
    // would be 120.
    const int balance = Coins::Balance() - GetUpgradePrice();
    const InterfaceManager* ui = InterfaceManager::Instance();
    // Both branches receive the balance that remains, not the amount spent.
    if (CoinAnimation_Spread* counter = ui ? ui->CoinAnimationSpread() : nullptr)
        counter->SetCoins(balance);
    else
        Coins::SetCoins(balance);
    SetLevelSkill();
    if (engine::ParticleSystem* fx = m_UpgradeFX.Get()) fx->Play();
    Corvane::AudioManager::Play(AudioEvents::UpgradeButton);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
    const auto data = BaseData::GetInstance<LevelBasedData>();
    // The level is read after the raise and padded to four digits, so the first purchase from
    // level 1 reports "0002". The invariant culture keeps the event name the same whatever the
    // device's language.
    const std::string level =
        engine::Number::Format(static_cast<std::int32_t>(GetLevelSkill()), "0000", engine::Culture::Invariant());
    Corvane::GameAnalytics::NewDesignEvent(m_EventName + "_" + level, static_cast<float>(data ? data->level : 0));
    // The button does not refresh its own look after the raise; UpgradeButtonController does so
    // when it hears this event. It therefore comes before OnUpgrade, whose listeners then find the
    // listed buttons up to date.
    OnBuyUpgrade();
    OnUpgrade();
}

void UpgradeButton::StartTutorialAnimations(bool start) {
    if (start)
        Corvane::SwooperExtensions::PlayAll(m_TutorialAnimations);
    else
        Corvane::SwooperExtensions::StopAll(m_TutorialAnimations);
}

// The click token and its button are left out, as they only describe the subscription made in
// OnEnable.
void UpgradeButton::VisitFields(engine::FieldVisitor& v) {
    v("m_MaxUpgradeValue", m_MaxUpgradeValue);
    v("m_EventName", m_EventName);
    v("m_Button", m_Button);
    v("m_UpgradeFX", m_UpgradeFX);
    v("m_ButtonOn", m_ButtonOn);
    v("m_ButtonOff", m_ButtonOff);
    v("m_LevelTextOn", m_LevelTextOn);
    v("m_LevelTextOff", m_LevelTextOff);
    v("m_PriceTextOn", m_PriceTextOn);
    v("m_PriceTextOff", m_PriceTextOff);
    v("m_TutorialAnimations", m_TutorialAnimations);
    v("m_PriceValue", m_PriceValue);
    v("m_IsLevelMax", m_IsLevelMax);
}
