#pragma once
// One floating label: shows a text at a start point, then drifts, scales and fades it along
// curves over a duration and hides the label again. The spawner's pooled labels each carry one.
//
// The text's authored colour comes back whenever the label is disabled, so a colour given for
// one text never carries over to the next. A label disabled mid-animation (its own object, the
// spawner's or a screen above) still reports its end, so the spawner gets it back.
#include <functional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class FloatingText : public engine::Component {
public:
    using EndCallback = std::function<void(engine::GameObject*)>;

    void Awake() override;
    void OnDisable() override;

    // Shows text at parent's world position (spread by positionRandomness x u, u in
    // [-0.5, 0.5], in canvas units) and animates it for duration seconds: alpha, uniform scale
    // and the two travels (canvas units at curve value 1) along the curves over normalised
    // time; then hides the label and calls endCallback with it. A duration <= 0 shows the end
    // pose at once.
    void Float(const engine::Transform* parent, engine::Vector2 positionRandomness, const std::string& text,
               float duration, float xTranslation, float yTranslation, const engine::AnimationCurve& alphaCurve,
               const engine::AnimationCurve& scaleCurve, const engine::AnimationCurve& xCurve,
               const engine::AnimationCurve& yCurve, EndCallback endCallback = {});
    void SetColor(engine::Color c);

    bool IsFloating() const { return m_floating; }
    engine::Text* text() const { return m_tmpText.Get(); }
    engine::Color defaultColor() const { return m_defaultColor; }

private:
    struct Motion {
        engine::Vector3 start;
        float duration = 0.0f;
        float xTranslation = 0.0f;
        float yTranslation = 0.0f;
        float scaleFactor = 1.0f;
        engine::AnimationCurve alpha, scale, x, y;
    };
    engine::Routine Animate(Motion motion);
    void Pose(const Motion& motion, float t);
    void End();

    engine::Handle<engine::Text> m_tmpText;
    engine::Color m_defaultColor = engine::Color::white;
    float m_scaleFactorCanvas = 1.0f;
    bool m_floating = false;
    EndCallback m_endCallback;
    engine::RoutineHandle m_routine;
};

}  // namespace Corvane
