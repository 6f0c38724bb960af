#pragma once
// Puts one material on every slot of a set of renderers for a while: a hit flash, a dead look,
// a held highlight. A switch may reset itself after a delay, ignoring further switches until
// then, and may add a cool-down after the reset during which switches stay ignored; a forced
// switch goes through any time and restarts the timing. Delays run in real seconds, so a paused
// game still gets its materials back.
#include <optional>
#include <vector>

#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherParameters.h"
#include "Corvane/Widgets/MaterialSwitcher/RendererLinker.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class MaterialSwitcher : public engine::Component {
public:
    MaterialSwitcherParameters m_DefaultParameters;
    std::vector<engine::Handle<engine::Renderer>> m_Renderers;

    MaterialSwitcher() = default;
    MaterialSwitcher(const MaterialSwitcher& other)
        : engine::Component(other), m_DefaultParameters(other.m_DefaultParameters), m_Renderers(other.m_Renderers) {}

    // Gives every listed renderer its linker.
    void Awake() override;

    void DefaultSwitch() { Switch(m_DefaultParameters); }
    // The record's material and force flag; each delay only when its use flag is set.
    void Switch(const MaterialSwitcherParameters& parameters);
    // Ignored while locked unless forced. A material of none means the default parameters' one;
    // the materials come back only when a reset delay is given.
    void Switch(engine::Material* material = nullptr, std::optional<float> resetDelay = std::nullopt,
                std::optional<float> retriggerableDelay = std::nullopt, bool forceSwitch = false);
    // The authored materials at once; the lock and a running reset stay as they are.
    void ResetMaterials();
    // Lists every renderer on this object and below (an authoring aid).
    void SetRendererListToChildren();

    bool IsLocked() const { return m_Lock; }
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine SwitchRoutine(float resetDelay, float retriggerableDelay);
    void StopSwitchRoutine();

    engine::RoutineHandle m_switchRoutine;
    bool m_Lock = false;
    std::vector<engine::Handle<RendererLinker>> m_rendererLinkers;
};

}  // namespace Corvane
