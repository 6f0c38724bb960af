/*
 * Copies the layer names and ignored pairs of a settings asset into the engine when the setup
 * component wakes.
 */
#include "Scripts/Run/Level/PhysicsLayerSettings.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace Run {

namespace {

// Layers fit a 32-bit mask, so 31 is the last valid one.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogErrorCat("[PhysicsLayers] Layer ", layer, " is outside 0-31; entry skipped");
    return false;
}

}  // namespace

// Only switches pairs off: a pair missing from the list keeps the state it had. One bad layer
// skips its whole pair.
void PhysicsLayerSettings::Apply() const {
    for (const Layer& layer : m_Layers)
        if (ValidLayer(layer.m_Layer)) engine::LayerMask::SetLayerName(layer.m_Layer, layer.m_Name);
    for (const IgnoredPair& pair : m_IgnoredCollisions)
        if (ValidLayer(pair.m_LayerA) && ValidLayer(pair.m_LayerB))
            engine::Physics::IgnoreLayerCollision(pair.m_LayerA, pair.m_LayerB, true);
}

void PhysicsLayerSetup::Awake() {
    if (const PhysicsLayerSettings* settings = m_Settings.Get())
        settings->Apply();
    else
        Debug::LogError("[PhysicsLayers] No layer settings: every layer touches every other");
}

}  // namespace Run
