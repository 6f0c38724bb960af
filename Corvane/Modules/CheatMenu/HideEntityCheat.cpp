/*
 * Spreads one static switch to every subscribed object. Start gives the object a hider component
 * for each chosen part and subscribes to OnToggleUI; ToggleUI fires that event, and each instance
 * passes the new state on to its own hiders.
 */
#include "Corvane/Modules/CheatMenu/HideEntityCheat.h"

#include "Corvane/Modules/CheatMenu/CheatBuild.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

void HideEntityCheat::ToggleUI(bool showUI) {
    // Stored before the event, so a handler that reads UIShown sees the new state.
    s_UIShown = showUI;
    OnToggleUI.Invoke(showUI);
}

// Start reads these flags but does not call this, so they must be filled in beforehand; they are
// saved with the component.
void HideEntityCheat::CheckComponent() {
    m_HasMeshRenderer = GetComponent<engine::MeshRenderer>() != nullptr;
    m_HasCanvas = GetComponent<engine::Canvas>() != nullptr;
    m_HasGraphics = GetComponent<engine::Graphic>() != nullptr;
    m_HasShadow = GetComponent<engine::Shadow>() != nullptr;
    m_HasSpriteRenderer = GetComponent<engine::SpriteRenderer>() != nullptr;
    m_HasLineRenderer = GetComponent<engine::LineRenderer>() != nullptr;
}

void HideEntityCheat::Start() {
    if (!CheatBuild::IsDebugBuild()) {
        engine::Destroy(this);
        return;
    }
    m_cheatHiderDictionary.clear();
    // Called on inactive objects too: the scene-object hider deactivates its own object.
    m_subscription = OnToggleUI.Subscribe([this](bool enable) { Toggle(enable); });
    engine::GameObject* go = gameObject();
    auto add = [&](engine::Component* c) { m_cheatHiderDictionary.emplace_back(c); };
    // The whole object needs no presence flag. Each other part needs both flags: a canvas that is
    // present but not chosen gets no hider.
    if (m_HideSceneObject) add(go->AddComponent<CheatHider_SceneObject>());
    if (m_HasMeshRenderer && m_HideMeshRenderer) add(go->AddComponent<CheatHider_MeshRenderer>());
    if (m_HasCanvas && m_HideCanvas) add(go->AddComponent<CheatHider_Canvas>());
    if (m_HasGraphics && m_HideGraphics) add(go->AddComponent<CheatHider_Graphics>());
    if (m_HasShadow && m_HideShadow) add(go->AddComponent<CheatHider_Shadow>());
    if (m_HasSpriteRenderer && m_HideSpriteRenderer) add(go->AddComponent<CheatHider_SpriteRenderer>());
    if (m_HasLineRenderer && m_HideLineRenderer) add(go->AddComponent<CheatHider_LineRenderer>());
}

void HideEntityCheat::Toggle(bool enable) {
    for (const auto& h : m_cheatHiderDictionary)
        if (auto* hider = dynamic_cast<ICheatHider*>(h.Get())) hider->Toggle(enable);
}

}  // namespace Corvane
