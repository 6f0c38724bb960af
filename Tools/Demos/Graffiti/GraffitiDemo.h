#pragma once
// The graffiti demo: a spray follows the finger while it is down and a camera paints it into
// m_GraffitiTexture, which is cleared when the demo starts and by ClearTexture (a button). Each
// child of m_ColorPanel is a colour button: its click gives the spray that child's image colour.
// It pumps the control manager itself, once per frame.
#include <memory>

#include "Tools/Demos/Graffiti/GraffitiControls.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane::Graffiti::Demo {

class GraffitiDemo : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Spray;
    engine::Handle<engine::RenderTexture> m_GraffitiTexture;
    engine::Handle<engine::Transform> m_ColorPanel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ClearTexture();
    GraffitiControls* Controls() const { return m_Controls.get(); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Spray", m_Spray);
        v("m_GraffitiTexture", m_GraffitiTexture);
        v("m_ColorPanel", m_ColorPanel);
    }

private:
    std::unique_ptr<GraffitiControls> m_Controls;
};

// Names the demo and its ClearTexture handler for content.
void RegisterGraffitiDemoTypes();

}  // namespace Corvane::Graffiti::Demo
