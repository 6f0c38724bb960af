#pragma once
// Builds a generated level from track-piece templates. One LehmerRandom, reseeded per level,
// is drawn in a fixed order (template, main pieces, piece variations, grass colour, grass
// groups and obstacles, grass shapes, grass motifs), so the same level number always yields
// the same track: any change of order or count of draws changes every later level.
#include <cstdint>
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Scripts/Run/Grass/GrassColorScriptableObject.h"
#include "Scripts/Run/Level/LevelBuilder.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Run {

class LevelCreator : public engine::Component {
public:
    enum class LevelType { Default = 0, Bonus = 1, MultiplierMax = 2 };

    std::uint32_t m_Seed = 1;
    std::vector<engine::Handle<engine::GameObject>> m_Levels;
    std::vector<engine::Handle<engine::GameObject>> m_BonusLevels;
    std::vector<engine::Handle<engine::GameObject>> m_MultiplierMaxLevels;
    std::vector<engine::Handle<engine::GameObject>> m_MainLevelBricks;
    std::vector<engine::Handle<GrassColorScriptableObject>> m_GrassColors;
    std::vector<engine::Handle<engine::GameObject>> m_GrassShapes;
    std::vector<engine::Handle<engine::GameObject>> m_GrassMotifs;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Seed", m_Seed);
        v("m_Levels", m_Levels);
        v("m_BonusLevels", m_BonusLevels);
        v("m_MultiplierMaxLevels", m_MultiplierMaxLevels);
        v("m_MainLevelBricks", m_MainLevelBricks);
        v("m_GrassColors", m_GrassColors);
        v("m_GrassShapes", m_GrassShapes);
        v("m_GrassMotifs", m_GrassMotifs);
    }

    // The new level root (not yet parented), or nullptr with an error when there is no template
    // of the type. seed is the 0-based level number.
    engine::GameObject* SpawnLevel(std::uint32_t seed, LevelType type);
    // The last piece of the current builder list, or nullptr.
    LevelBrick* GetLastBrick() const;
    LevelBuilder* CurrentLevelBuilder() const { return m_LevelBuilder.Get(); }
    Corvane::LehmerRandom& Random() { return m_LehmerRandom; }

private:
    const std::vector<engine::Handle<engine::GameObject>>& TemplatesOf(LevelType type) const;
    int GetLevelToSpawn(std::uint32_t seed, LevelType type);
    // Replaces the piece in slot `index` with a copy of `original` under the builder.
    void Swap(std::size_t index, const engine::GameObject* original);

    Corvane::LehmerRandom m_LehmerRandom{0u};
    engine::Handle<LevelBuilder> m_LevelBuilder;
};

inline std::span<const engine::EnumName> EnumNames(LevelCreator::LevelType) {
    using T = LevelCreator::LevelType;
    static constexpr engine::EnumName names[] = {
        {"Default", T::Default}, {"Bonus", T::Bonus}, {"MultiplierMax", T::MultiplierMax}};
    return names;
}

}  // namespace Run
