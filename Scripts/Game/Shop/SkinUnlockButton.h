#pragma once
// The buy button's looks: on while a skin can be bought, its price in white, or red while the
// balance does not cover it.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class SkinUnlockButton : public engine::Component {
public:
    engine::Color m_defaultColor = engine::Color::white;
    engine::Color m_NoCoinsColor = engine::Color::red;
    engine::Handle<engine::GameObject> m_VisualOn;
    engine::Handle<engine::GameObject> m_VisualOff;
    engine::Handle<engine::Text> m_PriceText;

    void VisitFields(engine::FieldVisitor& v);

    void ChangeButtonAspect(bool isAvailable);
    void ActiveClaimAdsButton(bool isAvailable) { ChangeButtonAspect(isAvailable); }
    void ChangePriceAspect(int newPrice);
};
