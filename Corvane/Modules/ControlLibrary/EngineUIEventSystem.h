#pragma once
// The control manager's UI seam over the engine's UI: ray casts go to the current world's
// current event system (over every raycaster, topmost first, honouring raycast targets and
// canvas groups), and the main UI layer is switched through its canvas group. Without a current
// event system nothing is over the UI.
#include <vector>

#include "Corvane/Modules/ControlLibrary/IUIEventSystem.h"
#include "engine/ui/EventData.h"

namespace Corvane {

class EngineUIEventSystem final : public IUIEventSystem {
public:
    engine::GameObject* RaycastTopmost(engine::Vector2 position) override;
    engine::GameObject* SelectedObject() override;
    void SetBlocksRaycasts(engine::GameObject& object, bool blocks) override;
    void SendPointerEvent(engine::GameObject& target, ReplayedPointerEvent event, engine::Vector2 position,
                          engine::Vector2 delta) override;

private:
    // Kept for its capacity: a press allocates nothing after the first.
    std::vector<engine::RaycastResult> m_results;
};

}  // namespace Corvane
