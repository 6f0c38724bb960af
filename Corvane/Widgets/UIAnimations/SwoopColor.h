#pragma once
// A colour fade of the UI graphic on its object, from m_InitialColor to m_FinalColor.
//
// Seam: the fade itself (a blendable colour tween on the graphic, replayed whenever the object
// is enabled) is a later change. Until then Play only records the colours it was asked to
// fade between, so that callers can be tested.
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Journal.h"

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

    // From the initial to the final colour.
    void Play() { Play(m_InitialColor, m_FinalColor); }
    void Play(engine::Color startColor, engine::Color endColor) { engine::Journal(m_Plays, {startColor, endColor}); }

    // Every fade asked for, as (start, end), in order.
    const std::vector<std::pair<engine::Color, engine::Color>>& RecordedPlays() const { return m_Plays; }

    void VisitFields(engine::FieldVisitor& v);

private:
    std::vector<std::pair<engine::Color, engine::Color>> m_Plays;
};

}  // namespace Corvane
