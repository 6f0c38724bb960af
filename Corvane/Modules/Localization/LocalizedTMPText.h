#pragma once
// Keeps the rich text on its object in the active language: renders GetText(m_TextID, m_Case,
// m_Variables) before its first frame and again whenever the language changes to one it has not
// rendered in, then rebuilds the nearest layout group above it at once.
#include <string>
#include <vector>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Corvane {

class LocalizedTMPText : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::Text>;

    const std::string& TextID() const { return m_TextID; }
    void SetTextID(std::string id) { m_TextID = std::move(id); }
    const std::vector<std::string>& Variables() const { return m_Variables; }
    void SetVariables(std::vector<std::string> variables) { m_Variables = std::move(variables); }
    LocalizationEngine::Case Case() const { return m_Case; }
    void SetCase(LocalizationEngine::Case casing) { m_Case = casing; }

    void RefreshText();
    void RefreshTextIfNeeded();
    // How many times the text was rendered (tests).
    int renderCount() const { return m_renderCount; }

    void Awake() override;
    void Start() override { RefreshTextIfNeeded(); }
    void OnDestroy() override { m_languageChanged.Reset(); }
    void VisitFields(engine::FieldVisitor& v);

    std::string m_TextID;
    std::vector<std::string> m_Variables;
    LocalizationEngine::Case m_Case = LocalizationEngine::Case::Keep;

private:
    friend class LocalizationTools;
    bool m_initialized = false;
    LocalizationEngine::Language m_language = LocalizationEngine::Language::ENG;
    engine::Handle<engine::Text> m_Text;
    LanguageChangedEvent<LocalizationEngine::Language>::Subscription m_languageChanged;
    int m_renderCount = 0;
};

// "/Canvas/Panel/Title": the names from the root down.
std::string LocalizationObjectPath(const engine::GameObject* object);

}  // namespace Corvane
