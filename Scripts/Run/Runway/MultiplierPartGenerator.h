#pragma once
// Lays out the runway from pooled tiles and, while unlocked (the end flight), recycles the
// front tile to the far end as the runner passes, moving the water along: the number of live
// tiles stays the same while their numbering and values keep growing.
//
// Tile n (1-based, in order of creation) is worth init + offset x (n - 1); tile 1 takes the
// first material, tile n >= 2 materials[(n - 2) mod count]. A zero tile length, chest or coin
// repetition, or an empty material list is a content error: it is logged and the step skipped.
#include <vector>

#include "Scripts/Run/Runway/MultiplierPart.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class MultiplierPartGenerator : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Water;
    engine::Handle<engine::Material> m_FirstMultiplierMaterial;
    std::vector<engine::Handle<engine::Material>> m_MultiplierMaterials;
    int m_InitialMultiplierCount = 10;
    int m_MultiplierPartLimitIndex = 0;
    int m_FirstChest = 3;
    int m_ChestRepetition = 5;
    float m_InitialMultiplierValue = 1.0f;
    float m_OffsetMultiplierValue = 0.2f;
    int m_FirstCurrency = 2;
    int m_CurrencyRepetition = 4;

    void VisitFields(engine::FieldVisitor& v);

    void Initialization(engine::Vector3 origin);
    MultiplierPart* AddMultiplierPart();
    void ManageMultiplierPart(MultiplierPart* part);
    void Update() override { UpdateGenerator(); }
    void UpdateGenerator();
    void RemoveMultiplierPart();
    engine::Material* GetMultiplierMaterial() const;
    void StartGenerator() { m_Lock = false; }
    void StopGenerator() { m_Lock = true; }
    // Every live tile back to the pool.
    void Clear();

    // The tile length (the library's m_MultiplierSizeZValue).
    static float SizeZ();

    const std::vector<engine::Handle<MultiplierPart>>& MultiplierParts() const { return m_MultiplierParts; }
    int FirstChest() const { return m_FirstChest; }
    int ChestRepetition() const { return m_ChestRepetition; }
    int FirstCurrency() const { return m_FirstCurrency; }
    int CurrencyRepetition() const { return m_CurrencyRepetition; }
    int CurrencyCount() const { return m_CurrencyCount; }
    int RealMultiplierPartsCount() const { return m_RealMultiplierPartsCount; }
    bool IsLocked() const { return m_Lock; }

private:
    std::vector<engine::Handle<MultiplierPart>> m_MultiplierParts;
    engine::Vector3 m_InitialPosition;
    float m_ScaleAdded = 0.0f;
    bool m_Lock = true;
    int m_CurrencyCount = 0;
    int m_RealMultiplierPartsCount = 0;
};

}  // namespace Run
