#pragma once
// The chest holder of a runway tile: it shows the plain or the golden chest for the chest number
// the runway gives it. Golden chests stand at FirstGoldenChest, then every GoldenChestRepetition
// chests (2, 5, 8, ... with the library's values), decided by the number alone, so tiles laid
// out in any order, recycled or kept across a visit to the shop agree on it. The static count of
// golden chests placed is kept for what reads it; it decides nothing.
#include "Scripts/GameTemplate/State.h"
#include "Scripts/Run/Runway/Chest.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class ChestController : public engine::Component {
public:
    engine::Handle<Chest> m_Chest;
    engine::Handle<GoldenChest> m_ChestGolden;
    static inline int s_CurrentGoldenChestIndex = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Chest", m_Chest);
        v("m_ChestGolden", m_ChestGolden);
    }

    void Awake() override;

    // The chest shown for chest number `index`, initialised (open or closed); nullptr when the
    // tile lacks that chest.
    Chest* ChestInitialization(int index);
    static bool IsGoldenChest(int index);
    // The rule with explicit values (a repetition of 0 or less: the first golden chest only).
    static bool IsGoldenChest(int index, int firstGolden, int repetition);
    // Hides both chests (the runway resets a tile before laying it out).
    void ResetChests();

private:
    void ResetValue(Hollowmere::GameTemplate::State state);
};

}  // namespace Run
