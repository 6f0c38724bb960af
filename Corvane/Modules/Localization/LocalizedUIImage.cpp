/*
 * Swaps an image's sprite to suit the active language. Awake gathers the default sprite and the
 * per-language table, then subscribes and shows the first sprite; later language events arrive
 * through RefreshImageIfNeeded, which does nothing when the language equals the last one recorded.
 */
#include "Corvane/Modules/Localization/LocalizedUIImage.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void LocalizedUIImage::Awake() {
    m_imageComponent = engine::Handle<engine::Image>(GetComponent<engine::Image>());
    // Has to be read before the first refresh, which overwrites the image's sprite and would lose
    // the original.
    if (engine::Image* image = m_imageComponent.Get())
        m_defaultSprite = engine::Handle<engine::Sprite>(image->sprite());
    for (const LocalizationData& d : m_Data) m_Sprites.emplace(d.Language, d.Sprite);  // the first listing wins
    m_languageChanged = LocalizationEngine::OnLanguageChanged().Subscribe(
        [this](LocalizationEngine::Language) { RefreshImageIfNeeded(); }, this);
    RefreshImageIfNeeded();
}

void LocalizedUIImage::RefreshImageIfNeeded() {
    const LocalizationEngine::Language active = LocalizationEngine::ActiveLanguage();
    if (m_initialized && m_language == active) return;
    m_initialized = true;
    m_language = active;
    RefreshImage();
}

void LocalizedUIImage::RefreshImage() {
    engine::Image* image = m_imageComponent.Get();
    if (!image) return;
    // The fallback depends on whether the language is listed, not on whether its handle holds a
    // sprite.
    const auto it = m_Sprites.find(m_language);
    if (it != m_Sprites.end()) {
        image->SetSprite(it->second.Get());
        return;
    }
    if (engine::Application::isEditor())
        Debug::LogWarning("[Localization] " + LocalizationObjectPath(gameObject()) + " has no sprite for language " +
                              std::string(LocalizationEngine::NameOf(m_language)) + ". Using default one instead.",
                          this);
    image->SetSprite(m_defaultSprite.Get());
}

}  // namespace Corvane
