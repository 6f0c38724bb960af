/*
 * Passes flash and shake requests on to whichever widgets the two handles resolve to at that
 * moment. The handles are exposed as fields or filled by the setters and are resolved again on
 * every call, so a newly set widget receives the next request.
 */
#include "Corvane/Templates/Core/WidgetManager.h"

#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Core {

void WidgetManager::VisitFields(engine::FieldVisitor& v) {
    v("m_Flash", m_Flash);
    v("m_Shaker", m_Shaker);
}

void WidgetManager::Flash(std::optional<float> duration, std::optional<engine::Color> color,
                          const engine::AnimationCurve* alphaCurve, engine::Sprite* sprite,
                          std::optional<float> delay) {
    if (FlashEffect* flash = m_Flash.Get()) flash->Flash(duration, color, alphaCurve, sprite, delay);
}

void WidgetManager::Shake(std::optional<float> duration, std::optional<float> strength,
                          const engine::AnimationCurve* strengthCurve, std::optional<bool> additive) {
    if (Shaker* shaker = m_Shaker.Get()) shaker->Shake(duration, strength, strengthCurve, additive);
}

}  // namespace Corvane::Templates::Core
