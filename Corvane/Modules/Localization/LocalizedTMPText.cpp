/*
 * Writes a localised string into the text component on the same object. Awake subscribes to
 * language changes and Start triggers the first render; both paths go through RefreshTextIfNeeded,
 * which compares the active language with the one last recorded, while RefreshText renders
 * unconditionally.
 */
#include "Corvane/Modules/Localization/LocalizedTMPText.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

std::string LocalizationObjectPath(const engine::GameObject* object) {
    std::string path;
    for (const engine::GameObject* o = object; o; o = o->parentObject()) path = "/" + o->name() + path;
    return path;
}

void LocalizedTMPText::Awake() {
    m_languageChanged = LocalizationEngine::OnLanguageChanged().Subscribe(
        [this](LocalizationEngine::Language) { RefreshTextIfNeeded(); }, this);
}

void LocalizedTMPText::RefreshTextIfNeeded() {
    const LocalizationEngine::Language active = LocalizationEngine::ActiveLanguage();
    // m_language starts as ENG, so without m_initialized the first render would be skipped in an
    // English game.
    if (m_initialized && m_language == active) return;
    m_initialized = true;
    m_language = active;
    RefreshText();
}

// Does not record the language, so a direct call before Start is followed by another render there.
void LocalizedTMPText::RefreshText() {
    if (!m_Text) m_Text = engine::Handle<engine::Text>(GetComponent<engine::Text>());
    engine::Text* text = m_Text.Get();
    if (!text) return;
    text->SetText(LocalizationEngine::GetText(m_TextID, m_Case, m_Variables));
    ++m_renderCount;
    if (engine::Application::isEditor() && text->text() == LocalizationEngine::LOCALIZATION_ERROR)
        Debug::LogWarning("[Localization] " + LocalizationObjectPath(gameObject()) + " has a localization error.",
                          this);
    // New text can need a different size, so the layout is rebuilt now.
    if (auto* group = GetComponentInParent<engine::LayoutGroup>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>(group->transform()));
}

void LocalizedTMPText::VisitFields(engine::FieldVisitor& v) {
    v("m_TextID", m_TextID);
    v("m_Variables", m_Variables);
    v("m_Case", m_Case);
}

}  // namespace Corvane
