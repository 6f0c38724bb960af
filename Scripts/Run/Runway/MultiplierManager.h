#pragma once
// The end-of-level runway: lays it out before its first frame, lets it recycle during the end
// flight (StartAction) and, when the flight lands (MultiplierPartReached), finds the tile under
// the landing point and either opens that tile's chest or wins the level.
//
// A landing on the next chest's tile opens that tile's chest, which pays and then wins. A tile
// without a chest component (test scenes) is only marked open, and the runway does what the
// chest ends with: the record's lastOpenChest += 1, then GameManager::Win. When the runway goes,
// the landed tile's chest is closed.
#include <cstdint>
#include <tuple>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Run/Runway/MultiplierPartGenerator.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Run {

class MultiplierManager : public Corvane::SingletonComponent<MultiplierManager> {
public:
    engine::Handle<engine::Transform> m_HelicopterTarget;
    engine::Handle<engine::Transform> m_MinPosition;
    engine::Handle<MultiplierPartGenerator> m_MultiplierPartGenerator;
    float m_MultiplierReached = 1.0f;
    int m_MultiplierPartsIndex = 0;
    std::int32_t m_MultiplierReachedIndex = 0;

    void VisitFields(engine::FieldVisitor& v);

    void Start() override;
    void OnDestroy() override;

    void StartAction();
    void MultiplierPartReached();
    // firstChest + repetition x lastOpenChest - 1 (a 0-based runway index).
    int GetNextChestMultiplierIndex() const;
    bool IsOnMultiplierChest() const { return GetNextChestMultiplierIndex() == m_MultiplierReachedIndex; }
    bool MultiplierIndexHasCurrency(int index) const;
    // The live tile at a list position with its (start, end] along z; a null tile when none.
    std::tuple<MultiplierPart*, float, float> GetMultiplierPartAndPositionWithIndex(int index) const;
    void ComputeMultiplierReached();
    void OpenChest();
    // The tile the last landing found while it is still there, else null.
    MultiplierPart* LandedPart() const;

    float MultiplierReached() const { return m_MultiplierReached; }
    std::int32_t MultiplierReachedIndex() const { return m_MultiplierReachedIndex; }
    engine::Transform* MinPosition() const { return m_MinPosition.Get(); }
    MultiplierPartGenerator* GetMultiplierPartGenerator() const { return m_MultiplierPartGenerator.Get(); }

private:
    engine::Handle<MultiplierPart> m_LandedPart;
};

}  // namespace Run
