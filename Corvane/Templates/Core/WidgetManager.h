#pragma once
// One front for the scene's full-screen flash and its shaker; omitted values take the widget's
// own settings. Without a widget the call does nothing.
#include <optional>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "Corvane/Widgets/Shaker/Shaker.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Core {

class WidgetManager : public SingletonComponent<WidgetManager> {
public:
    engine::Handle<FlashEffect> m_Flash;
    engine::Handle<Shaker> m_Shaker;

    void VisitFields(engine::FieldVisitor& v);

    void SetFlash(FlashEffect* flash) { m_Flash = flash; }
    void SetShaker(Shaker* shaker) { m_Shaker = shaker; }

    void Flash(std::optional<float> duration = {}, std::optional<engine::Color> color = {},
               const engine::AnimationCurve* alphaCurve = nullptr, engine::Sprite* sprite = nullptr,
               std::optional<float> delay = {});
    void Shake(std::optional<float> duration = {}, std::optional<float> strength = {},
               const engine::AnimationCurve* strengthCurve = nullptr, std::optional<bool> additive = {});
};

}  // namespace Corvane::Templates::Core
