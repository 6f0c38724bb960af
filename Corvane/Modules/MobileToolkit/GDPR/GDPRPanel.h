#pragma once
// The first-launch consent panel: the texts, an agree check box and the OK button, which only
// works once the box is ticked. OK grants both consents (the privacy panel switches them off),
// sends "gdpr_initialconsent", runs the services waiting for the answer and closes the panel.
//
// The templates are the resources "GDPRPanel_PROD" and "GDPRPanel_V0"; they carry their own
// canvas above everything else and start with the OK button not interactable.
#include <string>

#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class GDPRPanel : public engine::Component {
public:
    static constexpr const char* PROD_TEMPLATE = "GDPRPanel_PROD";
    static constexpr const char* V0_TEMPLATE = "GDPRPanel_V0";

    engine::Handle<engine::GameObject> m_GDPR_Panel;
    engine::Handle<engine::Button> m_BTN_Agree;
    engine::Handle<engine::Image> m_BTN_AgreeMainImage;
    engine::Handle<engine::Shadow> m_BTN_AgreeShadow;
    engine::Handle<engine::GameObject> m_BTN_Agree_Checkmark;
    engine::Handle<engine::Button> m_BTN_OK;
    engine::Handle<engine::Shadow> m_BTN_OKShadow;
    engine::Handle<engine::RectTransform> m_AgreeLayout;
    engine::Handle<engine::Text> m_TXT_Header;
    engine::Handle<engine::Text> m_TXT_Body;
    engine::Handle<engine::Text> m_TXT_Footer;
    engine::Handle<engine::Text> m_TXT_Play;
    engine::Handle<engine::Text> m_TXT_Agree;
    bool m_Agreement = false;

    // The panel of that project type, on the current scene; nothing for another value or when
    // the template is missing (with an error). Gives the panel's object.
    static engine::GameObject* InstantiatePanel(ProjectType projectType);

    void Awake() override;
    void Start() override;

    void ToggleAgreement();
    void Accept();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine RebuildAgreeLayoutAtEndOfFrame();
    bool m_accepted = false;
};

}  // namespace Corvane
