/*
 * Puts a material on all linked renderers and, if asked, takes it off again after a delay. Awake
 * adds a RendererLinker beside each listed renderer, and both switching and resetting go through
 * these linkers. A timed switch runs SwitchRoutine, which holds m_Lock; a new switch that gets
 * past the lock stops that routine first.
 */
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcher.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void MaterialSwitcher::Awake() {
    m_rendererLinkers.clear();
    for (const auto& handle : m_Renderers) {
        engine::Renderer* r = handle.Get();
        // Empty entries are skipped, so positions in the linker list need not match those in
        // m_Renderers.
        if (!r) continue;
        m_rendererLinkers.emplace_back(r->gameObject()->AddComponent<RendererLinker>());
    }
}

void MaterialSwitcher::Switch(const MaterialSwitcherParameters& parameters) {
    Switch(parameters.Material.Get(),
           parameters.UseResetDelay ? std::optional<float>(parameters.ResetDelay) : std::nullopt,
           parameters.UseRetriggerableDelay ? std::optional<float>(parameters.RetriggerableDelay) : std::nullopt,
           parameters.ForceSwitch);
}

void MaterialSwitcher::Switch(engine::Material* material, std::optional<float> resetDelay,
                              std::optional<float> retriggerableDelay, bool forceSwitch) {
    if (!forceSwitch && m_Lock) return;
    StopSwitchRoutine();
    engine::Material* applied = material ? material : m_DefaultParameters.Material.Get();
    for (const auto& linker : m_rendererLinkers)
        if (RendererLinker* l = linker.Get()) l->SwitchMaterial(applied);
    if (resetDelay) m_switchRoutine = StartCoroutine(SwitchRoutine(*resetDelay, retriggerableDelay.value_or(0.0f)));
}

void MaterialSwitcher::ResetMaterials() {
    for (const auto& linker : m_rendererLinkers)
        if (RendererLinker* l = linker.Get()) l->ResetMaterial();
}

// Linkers are made in Awake, so a list filled after it does not change which renderers a switch
// reaches.
void MaterialSwitcher::SetRendererListToChildren() {
    m_Renderers.clear();
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) m_Renderers.emplace_back(r);
}

engine::Routine MaterialSwitcher::SwitchRoutine(float resetDelay, float retriggerableDelay) {
    m_Lock = true;
    if (resetDelay > 0.0f) co_await engine::WaitForSecondsRealtime(resetDelay);
    // With a reset delay of 0.5 and a cool-down of 2, the materials return at 0.5 s and the lock
    // opens at 2.5 s.
    if (retriggerableDelay > 0.0f) {
        ResetMaterials();
        co_await engine::WaitForSecondsRealtime(retriggerableDelay);
        m_Lock = false;
    } else {
        // Unlocked ahead of the reset: a switch later in this frame stops the routine, so the
        // renderers go straight to the new material without showing the authored one between.
        m_Lock = false;
        co_await engine::WaitForEndOfFrame{};
        ResetMaterials();
    }
}

void MaterialSwitcher::StopSwitchRoutine() {
    if (m_switchRoutine) StopCoroutine(m_switchRoutine);
    m_switchRoutine = {};
    // The stopped routine can no longer open the lock itself.
    m_Lock = false;
}

void MaterialSwitcher::VisitFields(engine::FieldVisitor& v) {
    v("m_DefaultParameters", m_DefaultParameters);
    v("m_Renderers", m_Renderers);
}

}  // namespace Corvane
