#pragma once
// Flashes the whole screen: a coloured (optionally textured) image on its own canvas whose
// alpha follows a curve, the canvas switched off again when the flash is over. The scene's one
// flash is made from the resource template "FlashEffect" the first time GlobalFlash needs it.
#include <optional>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace Corvane {

class FlashEffect : public SingletonComponent<FlashEffect> {
public:
    static constexpr const char* kTemplateName = "FlashEffect";
    static constexpr const char* kStaticFlashWarning =
        "[Flash] FlashEffect.StaticFlash method is deprecated, call FlashEffect.GlobalFlash instead";
    static const engine::AnimationCurve CURVE_DEFAULT;

    float m_Duration = 0.5f;
    engine::Color m_Color = engine::Color::white;
    engine::AnimationCurve m_AlphaAnimationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Handle<engine::Sprite> m_Sprite;
    float m_Delay = 0.0f;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    // Each omitted value comes from the fields; a running flash starts over.
    void Flash(std::optional<float> duration = {}, std::optional<engine::Color> color = {},
               const engine::AnimationCurve* curve = nullptr, engine::Sprite* sprite = nullptr,
               std::optional<float> delay = {});
    void SimpleFlash() { Flash(); }

    // Flashes the scene's flash, made from the template first when the scene has none (an
    // error is logged and nothing flashes when the template is missing). White and the falling
    // line when no colour or curve is given; the flash's own delay applies.
    static void GlobalFlash(float duration = 0.5f, std::optional<engine::Color> color = {},
                            const engine::AnimationCurve* curve = nullptr, engine::Sprite* sprite = nullptr);
    static void StaticFlash(float duration = 0.5f, std::optional<engine::Color> color = {},
                            const engine::AnimationCurve* curve = nullptr, engine::Sprite* sprite = nullptr);

    engine::Image* image() const { return m_Image.Get(); }
    engine::Canvas* canvas() const { return m_Canvas.Get(); }

private:
    engine::Routine FlashRoutine(float duration, engine::Color color, engine::AnimationCurve curve,
                                 engine::Handle<engine::Sprite> sprite, float delay);
    void SetAlpha(float alpha);

    engine::Handle<engine::Image> m_Image;
    engine::Handle<engine::Canvas> m_Canvas;
    engine::RoutineHandle m_flashRoutine;
};

}  // namespace Corvane
