#pragma once
// Something to record and replay with the input recorder's panel: every press leaves a green
// mark where it landed, every release a red one and every move a small one in the mark's own
// colour, each fading out over a second; a rectangle follows a drag and goes back where it was
// when the drag ends; a test button does nothing but take clicks. It pumps the control manager
// itself, once per frame.
#include <memory>
#include <vector>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class InputRecorderDemo : public engine::Component {
public:
    static constexpr float FEEDBACK_DURATION = 1.0f;
    static constexpr float MOVE_FEEDBACK_SCALE = 0.2f;

    engine::Handle<engine::GameObject> m_PressFeedbackTemplate;
    engine::Handle<engine::Button> m_ButtonTest;
    engine::Handle<engine::RectTransform> m_DragElement;
    engine::Vector3 m_DragInitialPosition;  // the element's anchored position (x, y) when created

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The marks still showing, oldest first.
    std::vector<engine::GameObject*> Feedback() const;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_PressFeedbackTemplate", m_PressFeedbackTemplate);
        v("m_ButtonTest", m_ButtonTest);
        v("m_DragElement", m_DragElement);
        v("m_DragInitialPosition", m_DragInitialPosition);
    }

private:
    struct Mark {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::SpriteRenderer> sprite;
        float remaining = FEEDBACK_DURATION;
    };
    void ShowFeedback(engine::Vector2 screenPosition, const engine::Color* color, float scale);
    void Fade();

    std::unique_ptr<Corvane::SimpleGameControls> m_Controls;
    engine::Subscription m_Press, m_Move, m_Release;
    std::vector<Mark> m_Marks;
};

namespace Corvane::Controls::Demo {

// Names the recorder demo for content.
void RegisterInputRecorderDemoTypes();

}  // namespace Corvane::Controls::Demo
