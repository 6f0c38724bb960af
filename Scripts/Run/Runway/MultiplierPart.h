#pragma once
// One pooled tile of the end-of-level runway: its value label ("x1.4"), material, length, its
// coin group, and the chest it may carry: its chest controller shows the plain or golden chest
// for the tile's chest number (-1 for none). A tile without a controller (test scenes) still
// knows its chest number and whether it was opened.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace Run {

class Chest;
class ChestController;
class EndLevelCollectibleCurrencyGroup;

class MultiplierPart : public engine::Component {
public:
    static constexpr const char* MULTIPLIER_TMP_PREFIX = "x";

    engine::Handle<engine::Text> m_MultiplierTMPValue;
    engine::Handle<engine::MeshRenderer> m_MeshRenderer;
    engine::Handle<engine::Transform> m_Target;
    engine::Handle<engine::Transform> m_ChestTarget;
    engine::Handle<engine::Transform> m_Container;
    engine::Handle<engine::Transform> m_CanvasParent;
    engine::Handle<engine::ParticleSystem> m_FXReached;
    engine::Handle<EndLevelCollectibleCurrencyGroup> m_EndLevelCollectibleCurrencyGroup;
    engine::Handle<Chest> m_Chest;  // the chest shown, set when the tile is laid out
    engine::Handle<ChestController> m_ChestController;
    float m_MultiplierValue = 1.0f;
    float m_MultiplierOffsetY = 0.0f;
    int m_MultiplierIndex = 0;

    void VisitFields(engine::FieldVisitor& v);

    void Initialization(int index) { m_MultiplierIndex = index; }
    void SetMultiplierValue(float value);
    void HideMultiplier();
    void ChangeMaterial(engine::Material* material);
    void SetScaleZ(float z);
    // 1-based tile number; the chest number, or -1 when the tile carries none.
    void HasChest(int firstChest, int chestRepetition, int multiplierIndex);
    void ReplaceChest();
    // Whether the runway puts coins on this tile; its coin group (when set) is initialised with it.
    bool TrySpawnCurrency();
    void PartReached();
    // Nothing on a tile without a chest. With a chest component the chest pays and wins itself
    // (HasChestComponent); otherwise the tile only counts as opened.
    void OpenChest();
    bool HasChestComponent() const;
    void CloseChest();

    // "F1" with the invariant '.' and halves away from zero.
    static std::string FormatValue(float value);

    float MultiplierValue() const { return m_MultiplierValue; }
    int MultiplierIndex() const { return m_MultiplierIndex; }
    int ChestNumber() const { return m_ChestNumber; }
    bool IsChestOpen() const { return m_ChestOpen; }
    const std::string& Label() const { return m_Label; }
    engine::Transform* Target() const { return m_Target.Get(); }

private:
    std::string m_Label;
    int m_ChestNumber = -1;
    bool m_ChestOpen = false;
};

}  // namespace Run
