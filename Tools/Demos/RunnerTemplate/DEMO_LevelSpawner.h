#pragma once
// Places the demo's level under itself: the hand-made one, or the generator's level for m_Seed
// (the same level every time for one seed). The level placed before goes first (one authored
// under the spawner counts as placed). After placing, the scene's demo characters follow the new
// level from its start.
#include <cstdint>

#include "Scripts/Run/Level/ProceduralGeneration/LevelCreator.h"
#include "Scripts/Run/Level/ProceduralGeneration/LevelInfo.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Hollowmere::Demos {

class DEMO_LevelSpawner : public engine::Component {
public:
    engine::Handle<Run::ProceduralGeneration::LevelInfo> m_HandmadeLevel;
    std::uint32_t m_Seed = 1;
    engine::Handle<Run::ProceduralGeneration::LevelCreator> m_LevelCreator;
    engine::Handle<engine::Button> m_HandmadeLevelButton;
    engine::Handle<engine::Button> m_ProceduralLevelButton;

    void Start() override;

    void SpawnHandmadeLevel();
    void SpawnProceduralLevel();
    void RemoveCurrentLevel();

    Run::ProceduralGeneration::LevelInfo* CurrentLevel() const { return m_CurrentLevel.Get(); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_HandmadeLevel", m_HandmadeLevel);
        v("m_Seed", m_Seed);
        v("m_LevelCreator", m_LevelCreator);
        v("m_HandmadeLevelButton", m_HandmadeLevelButton);
        v("m_ProceduralLevelButton", m_ProceduralLevelButton);
    }

private:
    void Placed();

    engine::Handle<Run::ProceduralGeneration::LevelInfo> m_CurrentLevel;
};

}  // namespace Hollowmere::Demos
