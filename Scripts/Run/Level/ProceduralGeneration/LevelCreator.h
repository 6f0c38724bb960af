#pragma once
// The general-purpose generator: a level template with a Start piece, a run of middle pieces
// drawn from the brick data and an End piece, chained by the template's builder.
//
// Draws from one LehmerRandom, in this order per piece: for a middle piece the candidate (again
// while the drawn one would repeat its type past its m_RepeatCount), then for every piece its
// template and its variations (LevelBrick::Flip). The same seed gives the same level.
//
// When every remaining candidate has the current type at its repeat limit, the drawn one is
// taken anyway with one warning, since no draw could ever give another type. A middle run
// whose candidates are all used up (m_MaxCount) ends early with one warning.
#include <cstdint>
#include <optional>
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Scripts/Run/Level/LevelBrick.h"
#include "Scripts/Run/Level/LevelBrickType.h"
#include "Scripts/Run/Level/LevelBuilder.h"
#include "Scripts/Run/Level/ProceduralGeneration/LevelGenerator.h"
#include "Scripts/Run/Level/ProceduralGeneration/LevelInfo.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Run::ProceduralGeneration {

class LevelCreator : public engine::Component {
public:
    static constexpr const char* LEVEL_NAME = "Level_";

    struct BrickData {
        LevelBrickType m_Type = LevelBrickType::None;
        // How many pieces of this type may follow each other.
        std::int32_t m_RepeatCount = 1;
        // How many per level; -1 for no limit.
        std::int32_t m_MaxCount = -1;
        std::vector<engine::Handle<engine::GameObject>> m_Bricks;

        void VisitFields(engine::FieldVisitor& v) {
            v("m_Type", m_Type);
            v("m_RepeatCount", m_RepeatCount);
            v("m_MaxCount", m_MaxCount);
            v("m_Bricks", m_Bricks);
        }
    };

    engine::Handle<LevelInfo> m_LevelTemplate;
    std::int32_t m_CurrentLevelBricksCount = 5;
    std::int32_t m_LevelBricksMaxCount = 10;
    std::int32_t m_IncreaseLevelBricksCountLevelModulo = 0;  // not read
    std::vector<BrickData> m_BricksData;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_LevelTemplate", m_LevelTemplate);
        v("m_CurrentLevelBricksCount", m_CurrentLevelBricksCount);
        v("m_LevelBricksMaxCount", m_LevelBricksMaxCount);
        v("m_IncreaseLevelBricksCountLevelModulo", m_IncreaseLevelBricksCountLevelModulo);
        v("m_BricksData", m_BricksData);
    }

    // A new level under parent, named "Level_" and the seed ("Level_" alone, and a clock-seeded
    // generator, without one). Null with an error when there is no template or it has no builder.
    LevelInfo* CreateNewLevel(std::optional<std::uint32_t> seed, engine::Transform* parent);

    // The pieces of the last level made, in track order.
    const std::vector<engine::Handle<LevelBrick>>& LevelBricks() const { return m_LevelBricks; }

private:
    // The index of the next middle candidate; -1 when none is left.
    int DrawCandidate();
    void Consume(std::size_t candidate);
    // A piece of the type from the first brick data of that type, created under the level and
    // varied; nothing (with an error) when there is no such data or it has no template.
    void CreateBrick(LevelBrickType type);

    std::int32_t m_LevelBricksCount = 0;
    std::int32_t m_CurrentBrickRepetition = 0;
    std::vector<engine::Handle<LevelBrick>> m_LevelBricks;
    std::vector<BrickData> m_BricksWithoutStartEndBrick;
    std::vector<std::int32_t> m_BrickCount;
    LevelBrickType m_CurrentBrickType = LevelBrickType::None;
    engine::Handle<LevelInfo> m_InstantiatedLevel;
    Corvane::LehmerRandom m_LehmerRandom{0u};
    engine::Handle<LevelGenerator> m_LevelGenerator;
    engine::Handle<LevelBuilder> m_LevelBuilder;
};

}  // namespace Run::ProceduralGeneration
