/*
 * Switches the buy button between its two looks and writes its price, coloured by whether the
 * saved balance covers it.
 */
#include "Scripts/Game/Shop/SkinUnlockButton.h"

#include <string>

#include "Scripts/Coins/Coins.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Seams/SavedRecord.h"

void SkinUnlockButton::VisitFields(engine::FieldVisitor& v) {
    v("m_defaultColor", m_defaultColor);
    v("m_NoCoinsColor", m_NoCoinsColor);
    v("m_VisualOn", m_VisualOn);
    v("m_VisualOff", m_VisualOff);
    v("m_PriceText", m_PriceText);
}

void SkinUnlockButton::ChangeButtonAspect(bool isAvailable) {
    if (engine::GameObject* on = m_VisualOn.Get()) on->SetActive(isAvailable);
    if (engine::GameObject* off = m_VisualOff.Get()) off->SetActive(!isAvailable);
}

// A balance equal to the price is enough: with 500 coins, a price of 500 takes the default colour
// and 501 the other. Without a saved record the price counts as not affordable.
void SkinUnlockButton::ChangePriceAspect(int newPrice) {
    engine::Text* text = m_PriceText.Get();
    if (!text) return;
    const Data* data = Run::SavedRecord();
    const bool affordable = data && data->coins >= newPrice;
    text->SetColor(affordable ? m_defaultColor : m_NoCoinsColor);
    text->SetText(std::string(Run::Library::SHOP_COINS_PREFIX) + std::to_string(newPrice));
}
