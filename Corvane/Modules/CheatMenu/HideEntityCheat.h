#pragma once
// Hides chosen parts of its object (the whole object, its mesh renderer, canvas, UI graphic, UI
// shadow, sprite renderer, line renderer) while the cheat "Cheats : Show hidden elements" is
// off: for trailer captures without the interface. Objects that start later come up in the
// current state. Outside debug builds it removes itself at start and hides nothing.
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatHiders.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Corvane {

class HideEntityCheat : public engine::Component {
public:
    static inline engine::Event<bool> OnToggleUI;
    static bool UIShown() { return s_UIShown; }
    // The cheat: stores the state, then tells every hider.
    static void ToggleUI(bool showUI);

    bool m_HasMeshRenderer = false;
    bool m_HasCanvas = false;
    bool m_HasGraphics = false;
    bool m_HasShadow = false;
    bool m_HasSpriteRenderer = false;
    bool m_HasLineRenderer = false;
    bool m_HideSceneObject = false;
    bool m_HideMeshRenderer = false;
    bool m_HideCanvas = false;
    bool m_HideGraphics = false;
    bool m_HideShadow = false;
    bool m_HideSpriteRenderer = false;
    bool m_HideLineRenderer = false;

    // Sets the presence flags from the components on this object.
    void CheckComponent();
    void Start() override;
    void Toggle(bool enable);
    std::size_t HiderCount() const { return m_cheatHiderDictionary.size(); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_HasMeshRenderer", m_HasMeshRenderer);
        v("m_HasCanvas", m_HasCanvas);
        v("m_HasGraphics", m_HasGraphics);
        v("m_HasShadow", m_HasShadow);
        v("m_HasSpriteRenderer", m_HasSpriteRenderer);
        v("m_HasLineRenderer", m_HasLineRenderer);
        v("m_HideSceneObject", m_HideSceneObject);
        v("m_HideMeshRenderer", m_HideMeshRenderer);
        v("m_HideCanvas", m_HideCanvas);
        v("m_HideGraphics", m_HideGraphics);
        v("m_HideShadow", m_HideShadow);
        v("m_HideSpriteRenderer", m_HideSpriteRenderer);
        v("m_HideLineRenderer", m_HideLineRenderer);
    }

private:
    static inline bool s_UIShown = true;

    std::vector<engine::Handle<engine::Component>> m_cheatHiderDictionary;
    engine::Subscription m_subscription;
};

}  // namespace Corvane
