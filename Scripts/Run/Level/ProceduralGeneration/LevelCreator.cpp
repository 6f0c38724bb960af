/*
 * Builds a level in one pass: CreateNewLevel resets the generator state, copies the template, then
 * lines up a Start piece, the middle pieces and an End piece before the builder places them and
 * makes the path. For each middle piece DrawCandidate picks an entry, Consume uses up its
 * allowance and CreateBrick makes the object. All of them share one random generator and a pair of
 * parallel lists, the candidates and their remaining counts, which must stay in step.
 */
#include "Scripts/Run/Level/ProceduralGeneration/LevelCreator.h"

#include <algorithm>
#include <string>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/SeededRandom/Random.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace Run::ProceduralGeneration {

using engine::GameObject;
using engine::Handle;

namespace {

// A redraw that keeps hitting a blocked candidate although others are free can only be a
// generator stuck on a short cycle (seed 0 draws 0 for ever): after this many the first free
// candidate is taken.
constexpr int kMaxRedraws = 1000;

// Falls back to the number when the value has no listed name.
std::string TypeName(LevelBrickType type) {
    for (const engine::EnumName& n : EnumNames(type))
        if (n.value == static_cast<std::int64_t>(type)) return std::string(n.name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace

LevelInfo* LevelCreator::CreateNewLevel(std::optional<std::uint32_t> seed, engine::Transform* parent) {
    m_LehmerRandom = Corvane::LehmerRandom();
    if (seed) m_LehmerRandom.SetSeed(*seed);
    m_CurrentBrickRepetition = 0;
    m_CurrentBrickType = LevelBrickType::None;
    // Emptied before the template check, so a failed call doesn't leave the previous level's
    // pieces in LevelBricks.
    m_LevelBricks.clear();

    const LevelInfo* original = m_LevelTemplate.Get();
    if (!original) {
        Debug::LogError("[LevelCreator] There is no level template to create a level from");
        return nullptr;
    }
    LevelInfo* level = engine::Instantiate(original, parent, false);
    m_InstantiatedLevel = level;
    m_LevelGenerator = level->gameObject()->AddComponent<LevelGenerator>();
    level->gameObject()->SetName(std::string(LEVEL_NAME) + (seed ? std::to_string(*seed) : std::string()));
    m_LevelBuilder = level->LevelBuilder;
    LevelBuilder* builder = m_LevelBuilder.Get();
    if (!builder) {
        Debug::LogErrorCat("[LevelCreator] The level template ", original->gameObject()->name(),
                           " has no LevelBuilder");
        return level;
    }

    // The total includes Start and End: a count of 5 under a maximum of 10 leaves 3 middle pieces.
    // At 2 or below there are none, yet both ends are still made.
    m_LevelBricksCount = std::min(m_LevelBricksMaxCount, m_CurrentLevelBricksCount);
    m_BricksWithoutStartEndBrick.clear();
    m_BrickCount.clear();
    // Works on copies, so using up candidates leaves m_BricksData whole for the next level.
    for (const BrickData& data : m_BricksData) {
        if (data.m_Type == LevelBrickType::Start || data.m_Type == LevelBrickType::End) continue;
        m_BricksWithoutStartEndBrick.push_back(data);
        m_BrickCount.push_back(data.m_MaxCount);
    }

    CreateBrick(LevelBrickType::Start);
    for (int i = 0; i < m_LevelBricksCount - 2; ++i) {
        const int candidate = DrawCandidate();
        if (candidate < 0) {
            Debug::LogWarning(
                "[LevelCreator] Every middle piece has been used as often as its brick data allows; the level "
                "ends early");
            break;
        }
        // The type is copied out before Consume, which may erase the entry it came from.
        const LevelBrickType type = m_BricksWithoutStartEndBrick[static_cast<std::size_t>(candidate)].m_Type;
        // With a repeat limit of 2, two pieces of one type bring this to 2 and block a third;
        // another type sets it back to 1.
        m_CurrentBrickRepetition = type == m_CurrentBrickType ? m_CurrentBrickRepetition + 1 : 1;
        m_CurrentBrickType = type;
        Consume(static_cast<std::size_t>(candidate));
        CreateBrick(type);
    }
    CreateBrick(LevelBrickType::End);

    // The pieces were created under the generator object and move under the builder before it
    // places them.
    for (const auto& brick : m_LevelBricks)
        if (LevelBrick* b = brick.Get()) b->transform()->SetParent(builder->transform(), false);
    builder->PlaceBricks(m_LevelBricks);
    builder->BuildPath();
    return level;
}

int LevelCreator::DrawCandidate() {
    const int count = static_cast<int>(m_BricksWithoutStartEndBrick.size());
    if (count == 0) return -1;
    // Only the type used last can be blocked, and only once its run has reached the entry's limit.
    auto blocked = [this](int i) {
        const BrickData& data = m_BricksWithoutStartEndBrick[static_cast<std::size_t>(i)];
        return data.m_Type == m_CurrentBrickType && m_CurrentBrickRepetition >= data.m_RepeatCount;
    };
    int index = Corvane::Maths::Random::RandomIndex(count, m_LehmerRandom);
    if (!blocked(index)) return index;
    // Searched without drawing, so the check itself doesn't shift the random sequence.
    int firstFree = -1;
    for (int i = 0; i < count && firstFree < 0; ++i)
        if (!blocked(i)) firstFree = i;
    if (firstFree < 0) {
        Debug::LogWarning(
            "[LevelCreator] Every remaining piece would repeat its type past its limit; one more is taken");
        return index;
    }
    // Drawing again, rather than taking the first free entry at once, keeps the choice spread over
    // the free candidates.
    for (int redraw = 0; redraw < kMaxRedraws; ++redraw) {
        index = Corvane::Maths::Random::RandomIndex(count, m_LehmerRandom);
        if (!blocked(index)) return index;
    }
    return firstFree;
}

// Takes one use from a candidate; -1 is never counted down. With a maximum of 2, the first use
// leaves 1 and the second removes the entry. Both lists are erased at the same index, or later
// counts would belong to the wrong types.
void LevelCreator::Consume(std::size_t candidate) {
    std::int32_t& remaining = m_BrickCount[candidate];
    if (remaining == -1) return;
    if (remaining <= 1) {
        m_BricksWithoutStartEndBrick.erase(m_BricksWithoutStartEndBrick.begin() +
                                           static_cast<std::ptrdiff_t>(candidate));
        m_BrickCount.erase(m_BrickCount.begin() + static_cast<std::ptrdiff_t>(candidate));
        return;
    }
    --remaining;
}

// Any failure adds nothing to m_LevelBricks, so the level goes on with one piece fewer.
void LevelCreator::CreateBrick(LevelBrickType type) {
    const auto data =
        std::find_if(m_BricksData.begin(), m_BricksData.end(), [type](const BrickData& d) { return d.m_Type == type; });
    if (data == m_BricksData.end() || data->m_Bricks.empty()) {
        Debug::LogErrorCat("[LevelCreator] There is no piece of type ", TypeName(type), " in the brick data");
        return;
    }
    const int k = Corvane::Maths::Random::RandomIndex(static_cast<int>(data->m_Bricks.size()), m_LehmerRandom);
    const GameObject* original = data->m_Bricks[static_cast<std::size_t>(k)].Get();
    if (!original) {
        Debug::LogError("[LevelCreator] A piece template of the brick data is missing");
        return;
    }
    GameObject* copy = engine::Instantiate(original, m_LevelGenerator->transform(), false);
    LevelBrick* brick = copy->GetComponent<LevelBrick>();
    if (!brick) {
        Debug::LogErrorCat("[LevelCreator] The piece template ", original->name(), " has no LevelBrick");
        // The copy already stands under the level, so it has to be removed again.
        engine::Destroy(copy);
        return;
    }
    // Draws from the shared generator: one draw more or less here changes every later piece for
    // the same seed.
    brick->Flip(&m_LehmerRandom);
    m_LevelBricks.emplace_back(brick);
}

}  // namespace Run::ProceduralGeneration
