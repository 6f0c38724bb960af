#pragma once
// A self-updating coin label (a template widget): counts up one coin at a time towards the
// balance after every change, drops at once to a lower balance, and punches the coin icon as
// each burst sprite lands.
//
// Before its first frame it empties the label, listens to the purse for as long as it lives,
// and shows the balance 0.01 s later. A change waits m_WaitingTimeBeforeUpdateCoin, then the
// label climbs by 1 every m_UpdateCoinDelay. A label that does not read as a whole number is
// set to the balance at once.
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

class CoinText : public engine::Component {
public:
    engine::Handle<engine::Text> m_Text;  // the object's own when not set
    engine::Handle<engine::Image> m_CoinImage;
    float m_WaitingTimeBeforeUpdateCoin = 0.1f;
    float m_UpdateCoinDelay = 0.01f;
    engine::Handle<Corvane::SpriteBurstSpawner> m_SpriteBurstSpawner;
    engine::Vector3 m_Scale;  // the icon's resting scale, taken before the first frame

    void Start() override;

    void LoadCoins();
    // One step of the count.
    void UpdateValue();
    // One landed sprite: the icon back to rest, then a punch of 0.8 x its resting scale.
    void UIAnimation(double value);

    void VisitFields(engine::FieldVisitor& v);

private:
    void OnCoinsChanged(int change);
    void Show(int value);
};
