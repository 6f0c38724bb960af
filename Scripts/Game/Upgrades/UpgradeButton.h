#pragma once
// A priced upgrade of the menu: an on look while it can be bought (its button lives there) and an
// off look otherwise, each with a level label and a price label, and attention animations on the
// on look. The look follows the balance at once (coin change event) and reaches the top level at
// m_MaxUpgradeValue or above: "MAX" and never buyable.
//
// BuyLevel (the button's click) pays through the coin counter (the label counts down), raises
// the level, plays the effect, the sound and a haptic, sends the purchase event
// (m_EventName + "_" + the new level as "0000", valued at the saved level index) and raises
// OnBuyUpgrade, then OnUpgrade. A click that comes after the balance fell below the price, or at
// the top level, does nothing.
//
// Subclasses say what the upgrade is: its price, its level and how a purchase raises it.
#include <cstdint>
#include <string>
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UpgradeButton : public engine::Component {
public:
    static constexpr const char* PREFIX_LEVEL_NAME = "Level ";  // not used
    static constexpr const char* MAX_NAME = "MAX";
    static constexpr const char* LOCALIZATION_LEVEL_PATH = "Generic/LevelX";
    static constexpr const char* LOCALIZATION_LEVELMAX_PATH = "UI/Upgrade/Max";

    // After a purchase of any upgrade.
    static inline engine::Event<> OnBuyUpgrade;
    // After a purchase of this one.
    engine::Event<> OnUpgrade;

    std::int32_t m_MaxUpgradeValue = 10;
    std::string m_EventName;
    engine::Handle<engine::Button> m_Button;
    engine::Handle<engine::ParticleSystem> m_UpgradeFX;
    engine::Handle<engine::GameObject> m_ButtonOn;
    engine::Handle<engine::GameObject> m_ButtonOff;
    engine::Handle<engine::Text> m_LevelTextOn;
    engine::Handle<engine::Text> m_LevelTextOff;
    engine::Handle<engine::Text> m_PriceTextOn;
    engine::Handle<engine::Text> m_PriceTextOff;
    std::vector<engine::Handle<Corvane::Swooper>> m_TutorialAnimations;
    float m_PriceValue = 0.0f;  // not used
    bool m_IsLevelMax = false;

    virtual int GetUpgradePrice() const = 0;
    virtual int GetLevelSkill() const = 0;
    // Raises the level by one and updates m_IsLevelMax.
    virtual void SetLevelSkill() = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The top-level flag and the look.
    void Initialization();
    // Not at the top level, and the balance covers the price.
    bool CanBuyUpdate() const;
    // The balance covers the price (whatever the level).
    bool CanUpgradeButton() const;
    bool IsLevelMax() const { return GetLevelSkill() >= m_MaxUpgradeValue; }
    void UpdateButton();
    void SetLevelSkillText();
    void SetPriceText();
    void BuyLevel();
    void StartTutorialAnimations(bool start);

    void VisitFields(engine::FieldVisitor& v);

private:
    void Coins_OnChanged(int change);

    std::uint64_t m_clickToken = 0;
    engine::Handle<engine::Button> m_clickButton;
};
