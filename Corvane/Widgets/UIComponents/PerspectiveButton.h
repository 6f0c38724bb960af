#pragma once
// Makes a flat button look raised: a drop shadow under the body gives the depth, and while the
// button is held the body and its decorations sink by that depth and the shadow goes away.
// m_Height 0 takes the shadow's vertical distance (negative for a shadow below, so the body
// moves down). Without a body, a background or a shadow the component removes itself.
#include <vector>

#include "Corvane/Widgets/UIComponents/ButtonEventTrigger.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class PerspectiveButton : public engine::Component {
public:
    engine::Handle<engine::RectTransform> m_Body;
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_ShadowFill;  // optional: fills the gap the shadow shows
    engine::Handle<engine::Shadow> m_Shadow;
    float m_Height = 0.0f;
    std::vector<engine::Handle<engine::RectTransform>> m_Elements;

    PerspectiveButton() = default;
    PerspectiveButton(const PerspectiveButton& other);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsPressed() const { return m_pressed; }
    void VisitFields(engine::FieldVisitor& v);

private:
    void Press();
    void Release();

    engine::Vector2 m_bodyStartPos;
    std::vector<engine::Vector2> m_elementsStartPos;
    engine::Handle<ButtonEventTrigger> m_Trigger;
    bool m_pressed = false;
};

}  // namespace Corvane
