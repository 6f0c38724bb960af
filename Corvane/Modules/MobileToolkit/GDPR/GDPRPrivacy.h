#pragma once
// The privacy panel (Settings > PRIVACY): a switch for ads consent and one for analytics
// consent, forget-me, and Back. The switches change only the panel's copy; Back stores a change
// (any switch pressed, even one pressed back), announces it and closes the panel. Forget-me asks
// for confirmation in a native dialog first.
//
// The templates are the resources "GDPRManageSettings_PROD" and "GDPRManageSettings_V0".
#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class GDPRPrivacy : public engine::Component {
public:
    static constexpr const char* PROD_TEMPLATE = "GDPRManageSettings_PROD";
    static constexpr const char* V0_TEMPLATE = "GDPRManageSettings_V0";

    engine::Handle<engine::GameObject> m_ManageData_Panel;
    engine::Handle<engine::Button> m_AdsButton;
    engine::Handle<engine::Button> m_AnalyticsButton;
    engine::Handle<engine::GameObject> m_AdsON;
    engine::Handle<engine::GameObject> m_AdsOFF;
    engine::Handle<engine::GameObject> m_AnalyticsON;
    engine::Handle<engine::GameObject> m_AnalyticsOFF;
    engine::Handle<engine::Button> m_BackButton;
    engine::Handle<engine::Button> m_ForgetMeButton;
    engine::Handle<engine::Text> m_TXT_ADS;
    engine::Handle<engine::Text> m_TXT_Analytics;
    engine::Handle<engine::Text> m_TXT_Forget;
    engine::Handle<engine::Text> m_TXT_DataHeader;
    engine::Handle<engine::Text> m_TXT_DataHeaderLink;
    engine::Handle<engine::Text> m_TXT_DataBody;
    engine::Handle<engine::Text> m_TXT_DataBack;
    bool m_AdConsent = false;
    bool m_AnalyticsConsent = false;
    bool m_ChangedSettings = false;

    // The panel of that project type on the current scene (nothing for another value, or when
    // the template is missing, with an error). Gives the panel's object.
    static engine::GameObject* InstantiatePanel(ProjectType projectType);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleAds();
    void ToggleAnalytics();
    void ShowForgetMePanel();
    void Back();

    void VisitFields(engine::FieldVisitor& v);

private:
    void ReadConsent();
    void UpdateMarks();
    bool m_closing = false;
    engine::Subscription m_consentChanged;
};

}  // namespace Corvane
