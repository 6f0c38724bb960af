/*
 * Turns press, move and release events into short-lived marks in the world, and sets up a button
 * and a draggable rectangle as further input targets. Awake starts the controls and subscribes;
 * from then on ShowFeedback adds an entry to m_Marks for each event it can draw, and Fade ages the
 * entries every frame until they are destroyed. OnDestroy stops the controls again.
 */
#include "Tools/Demos/ControlLibrary/InputRecorderDemo.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Extensions/UIExtensions.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"

void InputRecorderDemo::Awake() {
    m_Controls = std::make_unique<Corvane::SimpleGameControls>();
    m_Controls->StartControls();
    using Corvane::SimpleGameControls;
    m_Press = SimpleGameControls::OnPress.Subscribe(
        [this](engine::Vector2 p) { ShowFeedback(p, &engine::Color::green, 1.0f); }, this);
    // A null colour leaves the copy with the template's own tint; presses and releases pass a
    // colour to replace it.
    m_Move = SimpleGameControls::OnMove.Subscribe(
        [this](engine::Vector2 p, engine::Vector2) { ShowFeedback(p, nullptr, MOVE_FEEDBACK_SCALE); }, this);
    m_Release = SimpleGameControls::OnRelease.Subscribe(
        [this](engine::Vector2 p) { ShowFeedback(p, &engine::Color::red, 1.0f); }, this);
    // A button to record clicks on: what a click does is not the point.
    if (engine::Button* button = m_ButtonTest.Get()) button->onClick().AddListener([] {}, this);
    if (engine::RectTransform* rect = m_DragElement.Get()) {
        if (auto* trigger = rect->gameObject()->GetComponent<engine::EventTrigger>()) {
            // The listeners capture a handle and look the element up on each event, so they do
            // nothing once it no longer resolves.
            engine::Handle<engine::RectTransform> element(rect);
            Corvane::UIExtensions::AddListener(
                trigger, engine::EventTriggerType::Drag, [element](engine::PointerEventData& data) {
                    // Only x and y follow the pointer; the element keeps its depth.
                    if (engine::RectTransform* r = element.Get())
                        r->SetPosition(engine::Vector3(data.position.x, data.position.y, r->position().z));
                });
            // The start position is read when the drag ends, not when the listener is added, so it
            // may be stored further down.
            Corvane::UIExtensions::AddListener(
                trigger, engine::EventTriggerType::EndDrag, [this, element](engine::PointerEventData&) {
                    if (engine::RectTransform* r = element.Get())
                        r->SetAnchoredPosition(engine::Vector2(m_DragInitialPosition.x, m_DragInitialPosition.y));
                });
        }
        // Kept against the anchors: the canvas may not have its screen size yet when this wakes.
        m_DragInitialPosition =
            engine::Vector3(rect->anchoredPosition().x, rect->anchoredPosition().y, rect->localPosition().z);
    }
}

void InputRecorderDemo::Update() {
    // Fading comes before the pump, so a mark added during the pump keeps its full duration until
    // the next frame.
    Fade();
    Corvane::ControlManager::Instance().ManualUpdate();
}

void InputRecorderDemo::OnDestroy() {
    if (m_Controls) m_Controls->StopControls();
}

std::vector<engine::GameObject*> InputRecorderDemo::Feedback() const {
    std::vector<engine::GameObject*> showing;
    for (const Mark& m : m_Marks)
        if (engine::GameObject* o = m.object.Get()) showing.push_back(o);
    return showing;
}

void InputRecorderDemo::ShowFeedback(engine::Vector2 screenPosition, const engine::Color* color, float scale) {
    const engine::GameObject* original = m_PressFeedbackTemplate.Get();
    engine::Camera* camera = engine::Camera::main();
    // Without a template or a main camera the event leaves no mark.
    if (!original || !camera) return;
    engine::Vector3 at = camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    // Marks lie on the z = 0 plane, whatever depth the camera conversion gave.
    at.z = 0.0f;
    engine::GameObject* copy = engine::Instantiate(original, at, engine::Quaternion::identity);
    copy->SetActive(true);
    // Scaled from the template's size, not from 1: a template at 0.5 gives a move mark of 0.5 *
    // 0.2 = 0.1.
    copy->transform()->SetLocalScale(original->transform()->localScale() * scale);
    auto* sprite = copy->GetComponent<engine::SpriteRenderer>();
    if (sprite && color) sprite->SetColor(*color);
    // The sprite may be null here; such a mark does not fade but still expires on time.
    m_Marks.push_back(Mark{engine::Handle<engine::GameObject>(copy), engine::Handle<engine::SpriteRenderer>(sprite),
                           FEEDBACK_DURATION});
}

void InputRecorderDemo::Fade() {
    const float dt = engine::Time::deltaTime();
    std::erase_if(m_Marks, [dt](Mark& m) {
        engine::GameObject* object = m.object.Get();
        // An object destroyed elsewhere just loses its entry.
        if (!object) return true;
        m.remaining -= dt;
        if (m.remaining < 0.0f) {
            engine::Destroy(object);
            return true;
        }
        if (engine::SpriteRenderer* sprite = m.sprite.Get()) {
            engine::Color c = sprite->color();
            // Alpha is the share of time left: with 0.25 s of the 1 s remaining it is 0.25. This
            // overwrites any alpha the template had.
            c.a = m.remaining / FEEDBACK_DURATION;
            sprite->SetColor(c);
        }
        return false;
    });
}

namespace Corvane::Controls::Demo {

void RegisterInputRecorderDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<InputRecorderDemo>("InputRecorderDemo", CORVANE_MODULE);
}

}  // namespace Corvane::Controls::Demo
