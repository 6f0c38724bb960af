#pragma once
// Lets the phone's back key (Escape on desktop) press the button on its object, but only when a
// finger could press it too: the button is interactable, the nearest canvas group above it (if
// any) is interactable, and every canvas above it is active and enabled. A hidden screen's
// button is inactive and never hears the key.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Corvane {

class AndroidBackButton : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::Button>;

    void Awake() override;
    void Update() override;

    // Whether a touch could press the button now.
    bool CanBeClicked() const;
    // Raises the button's click event.
    void Action();

private:
    engine::Handle<engine::Button> m_buttonToClick;
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    std::vector<engine::Handle<engine::Canvas>> m_canvases;
};

}  // namespace Corvane
