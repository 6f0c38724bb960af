/*
 * Shows the coin balance as text and closes the gap to a higher balance in timed steps. Start
 * subscribes to the burst spawner and to Coins::onChanged; a change schedules UpdateValue, which
 * reads the number back out of the label, adds one and schedules itself again until it has caught
 * up. The label's text is thus the state of the count, so Show and the parse must use the same
 * culture.
 */
#include "Scripts/CoinWidgets/CoinText.h"

#include <string>

#include "Scripts/Coins/Coins.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kLoadDelay = 0.01f;
constexpr float kPunchFactor = 0.8f;
constexpr float kPunchDuration = 0.2f;
}  // namespace

void CoinText::Start() {
    if (!m_Text) m_Text = GetComponent<engine::Text>();
    if (engine::Image* image = m_CoinImage.Get()) m_Scale = image->transform()->localScale();
    if (Corvane::SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get())
        spawner->OnSpriteReachedDestination.Add(this, &CoinText::UIAnimation);
    if (engine::Text* text = m_Text.Get()) text->SetText("");
    // Scoped to this label: dropped when it is destroyed.
    Coins::onChanged.Add(this, &CoinText::OnCoinsChanged);
    InvokeCallback(
        "LoadCoins", [this] { LoadCoins(); }, kLoadDelay);
}

void CoinText::LoadCoins() { Show(Coins::Balance()); }

// The size of the change is ignored: UpdateValue asks for the balance as it stands when it runs.
void CoinText::OnCoinsChanged(int) {
    InvokeCallback(
        "UpdateValue", [this] { UpdateValue(); }, m_WaitingTimeBeforeUpdateCoin);
}

void CoinText::UpdateValue() {
    engine::Text* text = m_Text.Get();
    if (!text) return;
    const std::int32_t balance = Coins::Balance();
    const std::optional<std::int32_t> shown = engine::Number::TryParseInt32(text->text(), engine::Culture::Current());
    // From 97 with a balance of 100 the label shows 98, 99 and 100; one more run finds them equal,
    // writes 100 again and schedules nothing.
    if (shown && *shown < balance) {
        Show(*shown + 1);
        InvokeCallback(
            "UpdateValue", [this] { UpdateValue(); }, m_UpdateCoinDelay);
    } else {
        Show(balance);
    }
}

void CoinText::Show(int value) {
    if (engine::Text* text = m_Text.Get()) text->SetText(engine::Number::Format(value, "", engine::Culture::Current()));
}

void CoinText::UIAnimation(double) {
    engine::Image* image = m_CoinImage.Get();
    if (!image) return;
    engine::Transform* icon = image->transform();
    // Back to rest before the new punch, since a punch cut short would otherwise leave a mid-punch
    // scale for the next one to start from.
    icon->SetLocalScale(m_Scale);
    engine::Tweens::Kill(icon);
    engine::Tweens::PunchScale(icon, m_Scale * kPunchFactor, kPunchDuration, 10, 1.0f);
}

void CoinText::VisitFields(engine::FieldVisitor& v) {
    v("m_Text", m_Text);
    v("m_CoinImage", m_CoinImage);
    v("m_WaitingTimeBeforeUpdateCoin", m_WaitingTimeBeforeUpdateCoin);
    v("m_UpdateCoinDelay", m_UpdateCoinDelay);
    v("m_SpriteBurstSpawner", m_SpriteBurstSpawner);
    v("m_Scale", m_Scale);
}
