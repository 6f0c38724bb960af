#include "Corvane/Modules/Localization/LocalizedUIImage.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void LocalizedUIImage::Awake() {
    m_ImageComponent = engine::Handle<engine::Image>(GetComponent<engine::Image>());
    if (engine::Image* image = m_ImageComponent.Get())
        m_DefaultSprite = engine::Handle<engine::Sprite>(image->sprite());
    for (const LocalizationData& d : m_Data) m_Sprites.emplace(d.Language, d.Sprite);  // the first listing wins
    m_LanguageChanged = LocalizationEngine::OnLanguageChanged().Subscribe(
        [this](LocalizationEngine::Language) { RefreshImageIfNeeded(); }, this);
    RefreshImageIfNeeded();
}

void LocalizedUIImage::RefreshImageIfNeeded() {
    const LocalizationEngine::Language active = LocalizationEngine::ActiveLanguage();
    if (m_Initialized && m_Language == active) return;
    m_Initialized = true;
    m_Language = active;
    RefreshImage();
}

void LocalizedUIImage::RefreshImage() {
    engine::Image* image = m_ImageComponent.Get();
    if (!image) return;
    const auto it = m_Sprites.find(m_Language);
    if (it != m_Sprites.end()) {
        image->SetSprite(it->second.Get());
        return;
    }
    if (engine::Application::isEditor())
        Debug::LogWarning("[Localization] " + LocalizationObjectPath(gameObject()) + " has no sprite for language " +
                              std::string(LocalizationEngine::NameOf(m_Language)) + ". Using default one instead.",
                          this);
    image->SetSprite(m_DefaultSprite.Get());
}

}  // namespace Corvane
