#pragma once
// Shows the sprite of the active language on the image of its object (the image's own sprite
// when the language has none), from creation on and at every language change to one it has not
// shown yet.
#include <map>
#include <vector>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Corvane {

class LocalizedUIImage : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::Image>;

    struct LocalizationData {
        LocalizationEngine::Language Language = LocalizationEngine::Language::ENG;
        engine::Handle<engine::Sprite> Sprite;
        void VisitFields(engine::FieldVisitor& v) {
            v("Language", Language);
            v("Sprite", Sprite);
        }
    };

    void RefreshImage();
    void RefreshImageIfNeeded();

    void Awake() override;
    void OnDestroy() override { m_languageChanged.Reset(); }
    void VisitFields(engine::FieldVisitor& v) { v("m_Data", m_Data); }

    std::vector<LocalizationData> m_Data;

private:
    bool m_initialized = false;
    LocalizationEngine::Language m_language = LocalizationEngine::Language::ENG;
    engine::Handle<engine::Image> m_imageComponent;
    std::map<LocalizationEngine::Language, engine::Handle<engine::Sprite>> m_Sprites;
    engine::Handle<engine::Sprite> m_defaultSprite;
    LanguageChangedEvent<LocalizationEngine::Language>::Subscription m_languageChanged;
};

}  // namespace Corvane
