/*
 * Polls the Escape key in Update and forwards it as a click on the button of the same object.
 * Awake caches the button and the group and canvases above it, and CanBeClicked reads their live
 * state at the key press.
 */
#include "Corvane/Widgets/UIComponents/AndroidBackButton.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void AndroidBackButton::Awake() {
    m_buttonToClick = GetComponent<engine::Button>();
    m_canvasGroup = GetComponentInParent<engine::CanvasGroup>(true);
    m_canvases.clear();
    // Gathered once: moving the object under another canvas later does not refresh this list.
    for (engine::Canvas* canvas : GetComponentsInParent<engine::Canvas>(true)) m_canvases.emplace_back(canvas);
}

void AndroidBackButton::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && CanBeClicked()) Action();
}

bool AndroidBackButton::CanBeClicked() const {
    const engine::Button* button = m_buttonToClick.Get();
    if (!button || !button->interactable()) return false;
    if (const engine::CanvasGroup* group = m_canvasGroup.Get(); group && !group->interactable()) return false;
    for (const auto& handle : m_canvases) {
        const engine::Canvas* canvas = handle.Get();
        // A canvas whose handle no longer resolves is skipped and does not block the key.
        if (canvas && (!canvas->enabled() || !canvas->gameObject()->activeInHierarchy())) return false;
    }
    return true;
}

void AndroidBackButton::Action() {
    if (engine::Button* button = m_buttonToClick.Get()) button->onClick().Invoke();
}

}  // namespace Corvane
