#pragma once
// A colour fade of the UI graphic on its object, from m_InitialColor to m_FinalColor over
// m_Duration: played each time the object is enabled (and again before its first frame) after
// m_Delay, or on demand, either way.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SwoopColor : public engine::Component {
public:
    engine::Color m_InitialColor = engine::Color::white;
    engine::Color m_FinalColor = engine::Color::black;
    float m_Delay = 0.0f;
    float m_Duration = 1.0f;

    engine::Color InitialColor() const { return m_InitialColor; }
    engine::Color FinalColor() const { return m_FinalColor; }
    void SetDuration(float duration) { m_Duration = duration; }
    void SetDelay(float delay) { m_Delay = delay; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Stops the graphic's running fades, then fades from the initial to the final colour.
    void Play();
    // Sets the start colour at once, then fades to the end colour (blendable, so fades of other
    // sources on the same graphic add up).
    void Play(engine::Color startColor, engine::Color endColor);

    engine::Graphic* graphic() const { return m_Graphic.Get(); }
    void VisitFields(engine::FieldVisitor& v);

private:
    void Restart();

    engine::Handle<engine::Graphic> m_Graphic;
};

}  // namespace Corvane
