/*
 * Sets up a painting scene: touch controls for the spray, a cleared target texture and a row of
 * colour buttons. Awake does all the wiring, Update pumps the control manager that serves the
 * controls, and OnDestroy stops them.
 */
#include "Tools/Demos/Graffiti/GraffitiDemo.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Extensions/TextureExtensions.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Corvane::Graffiti::Demo {

void GraffitiDemo::Awake() {
    // The controls keep their own handle to the spray, so assigning m_Spray after this changes
    // what the colour buttons tint but not what the finger moves.
    m_Controls = std::make_unique<GraffitiControls>(m_Spray.Get());
    m_Controls->StartControls();
    // Done before the panel check, so the texture is cleared even in a scene without a panel.
    ClearTexture();
    engine::Transform* panel = m_ColorPanel.Get();
    if (!panel) return;
    for (int i = 0; i < panel->childCount(); ++i) {
        engine::GameObject* child = panel->GetChild(i)->gameObject();
        const auto* image = child->GetComponent<engine::Image>();
        auto* button = child->GetComponent<engine::Button>();
        // A child without both an image and a button is passed over, so the panel may hold other
        // things.
        if (!image || !button) continue;
        // Copied now: a later change to the image's colour does not alter what its button gives.
        const engine::Color color = image->color();
        button->onClick().AddListener(
            [this, color] {
                if (engine::GameObject* spray = m_Spray.Get())
                    if (auto* sprite = spray->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(color);
            },
            this);
    }
}

void GraffitiDemo::Update() { ControlManager::Instance().ManualUpdate(); }

void GraffitiDemo::OnDestroy() {
    if (m_Controls) m_Controls->StopControls();
}

void GraffitiDemo::ClearTexture() {
    if (engine::RenderTexture* target = m_GraffitiTexture.Get()) TextureExtensions::ClearRT(target);
}

void RegisterGraffitiDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<GraffitiDemo>("Corvane.Graffiti.Demo.GraffitiDemo", CORVANE_MODULE);
    engine::MessageRegistry::Register<GraffitiDemo>("ClearTexture", &GraffitiDemo::ClearTexture);
}

}  // namespace Corvane::Graffiti::Demo
