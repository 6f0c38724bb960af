/*
 * Lets the player review both consents and ask to be forgotten. The panel edits its own copies,
 * m_AdConsent and m_AnalyticsConsent: ReadConsent loads them from the profile, the toggles flip
 * them, and only Back writes them to the profile and announces the change. Forget-me goes another
 * way, through a native dialog to GDPR::ForgetUser, whose announcement makes an open panel reload
 * its copies.
 */
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/Swoop/SwoopPresets.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {
namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Show(const engine::Handle<engine::GameObject>& mark, bool shown) {
    if (engine::GameObject* go = mark.Get()) go->SetActive(shown);
}

// The result becomes part of event names, so its spelling and capitals must stay as they are.
const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

engine::GameObject* GDPRPrivacy::InstantiatePanel(ProjectType projectType) {
    // As with the consent panel, an unmatched project type gives null silently, while a missing
    // template is logged as an error.
    const char* name = projectType == ProjectType::Production ? PROD_TEMPLATE
                       : projectType == ProjectType::VZero    ? V0_TEMPLATE
                                                              : nullptr;
    if (!name) return nullptr;
    const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(name);
    if (!prefab) {
        Debug::LogError(std::string("[GDPR] The privacy panel template \"") + name + "\" is missing");
        return nullptr;
    }
    return engine::Instantiate(prefab);
}

void GDPRPrivacy::Awake() {
    const ProjectType projectType = GDPRCommons::CurrentProjectType();
    const engine::Json texts = GDPRCommons::GetLocalizationDictionary(projectType);
    SetText(m_TXT_ADS, GDPRCommons::Text(texts, "gdpr", "ads"));
    SetText(m_TXT_Analytics, GDPRCommons::Text(texts, "gdpr", "analytics"));
    SetText(m_TXT_DataHeader, GDPRCommons::Text(texts, "managedata", "header"));
    SetText(m_TXT_DataHeaderLink, GDPRCommons::Text(texts, "managedata", "headerlink"));
    // Only the body text depends on the project type: VZero reads "body_v0", anything else
    // "body_prod".
    SetText(m_TXT_DataBody,
            GDPRCommons::Text(texts, "managedata", projectType == ProjectType::VZero ? "body_v0" : "body_prod"));
    SetText(m_TXT_DataBack, GDPRCommons::Text(texts, "managedata", "back"));
    SetText(m_TXT_Forget, GDPRCommons::Text(texts, "managedata", "forget"));
    if (engine::Button* b = m_AdsButton.Get()) b->onClick().AddListener([this] { ToggleAds(); }, this);
    if (engine::Button* b = m_AnalyticsButton.Get()) b->onClick().AddListener([this] { ToggleAnalytics(); }, this);
    if (engine::Button* b = m_ForgetMeButton.Get()) b->onClick().AddListener([this] { ShowForgetMePanel(); }, this);
    if (engine::Button* b = m_BackButton.Get()) b->onClick().AddListener([this] { Back(); }, this);
    // Forget-me withdraws both consents while the panel is open: its switches follow.
    m_consentChanged = GDPR::OnConsentChanged.Subscribe(
        [this] {
            ReadConsent();
            // The copies now equal the profile again, so a later Back has nothing to store and
            // does not bring back consents that forget-me withdrew.
            m_ChangedSettings = false;
        },
        this);
}

void GDPRPrivacy::Start() {
    if (engine::GameObject* panel = m_ManageData_Panel.Get())
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
            rect->SetLocalScale(engine::Vector3::zero);
            SwoopPresets::DOPreset_ScaleUp_Elastic(rect);
        }
    // Replaces the consent values that came with the template, so the marks show the stored choice
    // from the start.
    ReadConsent();
}

// The listener captures this, so it must not outlive the panel. Back may already have reset it.
void GDPRPrivacy::OnDestroy() { m_consentChanged.Reset(); }

// Overwrites the panel's copies, including toggles not yet stored, and redraws the marks.
void GDPRPrivacy::ReadConsent() {
    const MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    m_AdConsent = profile.AdsConsent();
    m_AnalyticsConsent = profile.AnalyticsConsent();
    UpdateMarks();
}

// Each consent has an ON and an OFF object, and exactly one of the pair is switched on.
void GDPRPrivacy::UpdateMarks() {
    Show(m_AdsON, m_AdConsent);
    Show(m_AdsOFF, !m_AdConsent);
    Show(m_AnalyticsON, m_AnalyticsConsent);
    Show(m_AnalyticsOFF, !m_AnalyticsConsent);
}

// Changes only the panel's copy; the profile keeps the old value until Back. The flag records that
// a toggle was pressed, not that the result differs: switching ads off and on again still makes
// Back send, store and announce.
void GDPRPrivacy::ToggleAds() {
    m_AdConsent = !m_AdConsent;
    UpdateMarks();
    m_ChangedSettings = true;
}

void GDPRPrivacy::ToggleAnalytics() {
    m_AnalyticsConsent = !m_AnalyticsConsent;
    UpdateMarks();
    m_ChangedSettings = true;
}

void GDPRPrivacy::ShowForgetMePanel() {
    const engine::Json texts = GDPRCommons::GetLocalizationDictionary(GDPRCommons::CurrentProjectType());
    // The accept action captures nothing of the panel, so it still works if the panel has closed
    // before the player answers. Refusing has an empty action and changes nothing.
    CVNNative::Dialogs()->ShowDialog(GDPRCommons::Text(texts, "managedata", "header"),
                                     GDPRCommons::Text(texts, "managedata", "disclaimer"),
                                     GDPRCommons::Text(texts, "managedata", "accept"), [] { GDPR::ForgetUser(); },
                                     GDPRCommons::Text(texts, "managedata", "refuse"), {});
}

// Without a toggle since the last read, the panel simply closes: no event, no write, no
// announcement. After one, the order is report, store, announce, so listeners of OnConsentChanged
// read the new values from the profile.
void GDPRPrivacy::Back() {
    // A second press before the panel goes at the end of the frame stores nothing twice.
    if (m_closing) return;
    m_closing = true;
    if (m_ChangedSettings) {
        // Sent before the change applies, so a withdrawal of analytics is still reported.
        CvxAnalytics::LogEvent(std::string("gdpr_adconsent_") + BoolText(m_AdConsent));
        // The chosen value is part of the name: ads off and analytics on send
        // "gdpr_adconsent_False" and "gdpr_analyticsconsent_True".
        CvxAnalytics::LogEvent(std::string("gdpr_analyticsconsent_") + BoolText(m_AnalyticsConsent));
        // The panel stops listening before its own announcement below, which would otherwise make
        // it reload and redraw just before it is destroyed.
        m_consentChanged.Reset();
        MobileToolkitProfile::Instance().SetConsent(m_AdConsent, m_AnalyticsConsent);
        GDPR::InvokeChangeSettingsCallbacks();
    }
    engine::Destroy(gameObject());
}

// The strings are the field keys in the template and must match it. m_closing and the subscription
// are left out, as they only have meaning while this panel is open.
void GDPRPrivacy::VisitFields(engine::FieldVisitor& v) {
    v("m_ManageData_Panel", m_ManageData_Panel);
    v("m_AdsButton", m_AdsButton);
    v("m_AnalyticsButton", m_AnalyticsButton);
    v("m_AdsON", m_AdsON);
    v("m_AdsOFF", m_AdsOFF);
    v("m_AnalyticsON", m_AnalyticsON);
    v("m_AnalyticsOFF", m_AnalyticsOFF);
    v("m_BackButton", m_BackButton);
    v("m_ForgetMeButton", m_ForgetMeButton);
    v("m_TXT_ADS", m_TXT_ADS);
    v("m_TXT_Analytics", m_TXT_Analytics);
    v("m_TXT_Forget", m_TXT_Forget);
    v("m_TXT_DataHeader", m_TXT_DataHeader);
    v("m_TXT_DataHeaderLink", m_TXT_DataHeaderLink);
    v("m_TXT_DataBody", m_TXT_DataBody);
    v("m_TXT_DataBack", m_TXT_DataBack);
    v("m_AdConsent", m_AdConsent);
    v("m_AnalyticsConsent", m_AnalyticsConsent);
    v("m_ChangedSettings", m_ChangedSettings);
}

}  // namespace Corvane
