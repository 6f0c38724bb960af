/*
 * Builds the first consent panel from a template and carries the player's answer to the rest of
 * the toolkit. Awake fills the texts and wires the buttons, Start plays the opening animation,
 * ToggleAgreement unlocks OK, and Accept stores the consent, releases the waiting callbacks and
 * destroys the panel. Widgets are reached through handles and tested before use, so a template may
 * leave some out.
 */
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/Swoop/SwoopPresets.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Corvane {
namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// Searching resumes behind the inserted text, so a replacement that contains the token is not
// expanded again and the loop ends. With the token "%APP%" and the name "Game", "Play %APP%"
// becomes "Play Game". The token must not be empty, as an empty one matches at every position.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

engine::GameObject* GDPRPanel::InstantiatePanel(ProjectType projectType) {
    // A project type without a template leaves the name null, and the method then returns null
    // without logging.
    const char* name = projectType == ProjectType::Production ? PROD_TEMPLATE
                       : projectType == ProjectType::VZero    ? V0_TEMPLATE
                                                              : nullptr;
    if (!name) return nullptr;
    const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(name);
    if (!prefab) {
        Debug::LogError(std::string("[GDPR] The consent panel template \"") + name + "\" is missing");
        return nullptr;
    }
    return engine::Instantiate(prefab);
}

void GDPRPanel::Awake() {
    const engine::Json texts = GDPRCommons::GetLocalizationDictionary(GDPRCommons::CurrentProjectType());
    SetText(m_TXT_Header,
            ReplaceAll(GDPRCommons::Text(texts, "gdpr", "header"), "%APP%", engine::Application::productName()));
    SetText(m_TXT_Body, GDPRCommons::Text(texts, "gdpr", "body"));
    SetText(m_TXT_Footer, GDPRCommons::Text(texts, "gdpr", "explanation"));
    SetText(m_TXT_Agree, GDPRCommons::Text(texts, "gdpr", "agree"));
    SetText(m_TXT_Play, GDPRCommons::Text(texts, "gdpr", "play"));
    // The agree line wraps to its text, which is known only once this frame laid it out.
    StartCoroutine(RebuildAgreeLayoutAtEndOfFrame());
    if (engine::Button* agree = m_BTN_Agree.Get()) agree->onClick().AddListener([this] { ToggleAgreement(); }, this);
    if (engine::Button* ok = m_BTN_OK.Get()) ok->onClick().AddListener([this] { Accept(); }, this);
}

engine::Routine GDPRPanel::RebuildAgreeLayoutAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    // The handle is read after the wait, so a layout destroyed during the frame is skipped.
    if (engine::RectTransform* layout = m_AgreeLayout.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
}

void GDPRPanel::Start() {
    if (engine::GameObject* panel = m_GDPR_Panel.Get())
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
            // Set to zero first, so the panel grows from nothing.
            rect->SetLocalScale(engine::Vector3::zero);
            SwoopPresets::DOPreset_ScaleUp_Elastic(rect);
        }
    // Overrides whatever value the template stored through VisitFields: the box must be ticked by
    // the player.
    m_Agreement = false;
}

// Each press flips the state and redraws from it. Ticked shows the mark, fades the agree image to
// alpha 0.5, drops its shadow and enables OK with its shadow; unticked reverses all of that, with
// alpha back at 1.0.
void GDPRPanel::ToggleAgreement() {
    m_Agreement = !m_Agreement;
    if (engine::GameObject* check = m_BTN_Agree_Checkmark.Get()) check->SetActive(m_Agreement);
    if (engine::Shadow* shadow = m_BTN_AgreeShadow.Get()) shadow->SetEnabled(!m_Agreement);
    if (engine::Image* image = m_BTN_AgreeMainImage.Get()) {
        engine::Color color = image->color();
        color.a = m_Agreement ? 0.5f : 1.0f;
        image->SetColor(color);
    }
    if (engine::Button* ok = m_BTN_OK.Get()) ok->SetInteractable(m_Agreement);
    if (engine::Shadow* shadow = m_BTN_OKShadow.Get()) shadow->SetEnabled(m_Agreement);
}

void GDPRPanel::Accept() {
    // A second press in the same frame (the panel goes at the end of it) answers nothing more.
    if (m_accepted) return;
    m_accepted = true;
    // Must come before the callbacks run, so that services starting in them read the granted
    // consent from the profile.
    MobileToolkitProfile::Instance().SetConsent(true, true);
    CvxAnalytics::LogEvent("gdpr_initialconsent");
    GDPR::InvokeConsentCallbacks();
    // Last, since the callbacks run while the panel still exists.
    engine::Destroy(gameObject());
}

// The names are the keys of the template's fields, so renaming one here cuts it off from stored
// templates. m_accepted is left out, as it belongs to one showing of the panel.
void GDPRPanel::VisitFields(engine::FieldVisitor& v) {
    v("m_GDPR_Panel", m_GDPR_Panel);
    v("m_BTN_Agree", m_BTN_Agree);
    v("m_BTN_AgreeMainImage", m_BTN_AgreeMainImage);
    v("m_BTN_AgreeShadow", m_BTN_AgreeShadow);
    v("m_BTN_Agree_Checkmark", m_BTN_Agree_Checkmark);
    v("m_BTN_OK", m_BTN_OK);
    v("m_BTN_OKShadow", m_BTN_OKShadow);
    v("m_AgreeLayout", m_AgreeLayout);
    v("m_TXT_Header", m_TXT_Header);
    v("m_TXT_Body", m_TXT_Body);
    v("m_TXT_Footer", m_TXT_Footer);
    v("m_TXT_Play", m_TXT_Play);
    v("m_TXT_Agree", m_TXT_Agree);
    v("m_Agreement", m_Agreement);
}

}  // namespace Corvane
