#pragma once
// The win screen's texts, filled each time the screen is shown: the rewarded multiplier
// ("x2"), the doubled reward and the plain reward, each after the coin sprite.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class WinCanvas : public engine::Component {
public:
    // The quotes are the typographic ones of the rich-text sprite tag as the game writes it.
    static constexpr std::string_view REWARD_TEXT_PREFIX =
        "<sprite name=\xE2\x80\x9C"
        "Coins\xE2\x80\x9D> ";
    static constexpr std::string_view MULTIPLIER_TEXT_PREFIX = "x";

    engine::Handle<engine::Text> m_RewardText;
    engine::Handle<engine::Text> m_NextText;
    std::vector<engine::Handle<engine::Text>> m_MultiplierTexts;

    void OnEnable() override;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_RewardText", m_RewardText);
        v("m_NextText", m_NextText);
        v("m_MultiplierTexts", m_MultiplierTexts);
    }
};
