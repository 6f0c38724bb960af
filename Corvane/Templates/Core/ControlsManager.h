#pragma once
// Feeds touch input to the template: when created it makes the game's controls the control
// manager's only receiver, and every frame it pumps the control manager once (the scene's one
// pumping component).
#include <memory>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/Core/SingletonComponent.h"

namespace Corvane::Templates::Core {

class ControlsManager : public SingletonComponent<ControlsManager> {
public:
    ControlsManager();
    ~ControlsManager() override;

    void Awake() override { InitializeControls(); }
    void Update() override;

    SimpleGameControls* GameControls() const { return m_gameControls.get(); }

private:
    void InitializeControls();

    std::unique_ptr<SimpleGameControls> m_gameControls;
};

}  // namespace Corvane::Templates::Core
