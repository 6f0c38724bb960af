#include "Scripts/Run/Level/LevelCreator.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/SeededRandom/Random.h"
#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/RandomObstacleController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace Run {

using Corvane::Maths::Random;
using engine::GameObject;
using engine::Handle;

namespace {

constexpr int kDefaultBonusModulo = 5;
constexpr int kDefaultMultiplierMaxModulo = 3;

// Repeats the index draw of an empty list, so that the draws after it keep their place.
int DrawIndex(int count, Corvane::LehmerRandom& random) {
    if (count <= 0) {
        random.Range(0, 0);
        return -1;
    }
    return Random::RandomIndex(count, random);
}

// A piece's grass group, obstacle controller and placement patch: the first of each found on the
// piece or below it.
struct PieceParts {
    GrassGroupBehaviour* group = nullptr;
    RandomObstacleController* obstacles = nullptr;
    GrassPlacementBehaviour* placement = nullptr;
};

PieceParts WalkForParts(const GameObject& piece, bool withGroup) {
    PieceParts parts;
    piece.VisitTree(true, [&parts, withGroup](GameObject& go) {
        if (withGroup && !parts.group) parts.group = go.GetComponent<GrassGroupBehaviour>();
        if (!parts.obstacles) parts.obstacles = go.GetComponent<RandomObstacleController>();
        if (!parts.placement) parts.placement = go.GetComponent<GrassPlacementBehaviour>();
        return (withGroup && !parts.group) || !parts.obstacles || !parts.placement;
    });
    return parts;
}

// Whether the scene's lists by type hold every object below root (a root of a loaded scene).
bool FoundByType(const GameObject& root) {
    const engine::Scene* scene = root.scene();
    return scene && scene->isLoaded() && !root.transform()->parent();
}

bool IsBelow(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// The parts of every piece at once, from the scene's lists of each type instead of a walk of
// each piece's tree (most pieces lack a part, and a walk for it visits the whole piece): a part
// belongs to the piece it lies below. A piece with two of a kind leaves the choice to its walk,
// which takes the first in tree order; pieces inside pieces are all walked.
class PartsOfPieces {
public:
    PartsOfPieces(const std::vector<Handle<LevelBrick>>& bricks, const GameObject& root) : m_parts(bricks.size()) {
        if (!FoundByType(root)) return;
        for (std::size_t i = 0; i < bricks.size(); ++i)
            if (const LevelBrick* b = bricks[i].Get()) m_pieces.push_back(Piece{b->transform(), i});
        std::sort(m_pieces.begin(), m_pieces.end(),
                  [](const Piece& a, const Piece& b) { return std::less<>()(a.transform, b.transform); });
        for (std::size_t k = 1; k < m_pieces.size(); ++k)
            if (m_pieces[k].transform == m_pieces[k - 1].transform) return;  // a piece listed twice
        for (const Piece& piece : m_pieces)
            if (PieceAbove(piece.transform->parent())) return;  // a piece inside a piece
        Sort(engine::FindObjectsOfType<GrassGroupBehaviour>(true), &PieceParts::group);
        Sort(engine::FindObjectsOfType<RandomObstacleController>(true), &PieceParts::obstacles);
        Sort(engine::FindObjectsOfType<GrassPlacementBehaviour>(true), &PieceParts::placement);
        m_usable = true;
    }

    PieceParts For(std::size_t index, const GameObject& piece, bool withGroup) const {
        if (!m_usable || m_parts[index].twice) return WalkForParts(piece, withGroup);
        PieceParts parts = m_parts[index].parts;
        if (!withGroup) parts.group = nullptr;
        return parts;
    }

private:
    struct Piece {
        const engine::Transform* transform;
        std::size_t index;
    };
    struct Found {
        PieceParts parts;
        bool twice = false;
    };

    const Piece* PieceAbove(const engine::Transform* t) const {
        for (; t; t = t->parent()) {
            auto it = std::lower_bound(
                m_pieces.begin(), m_pieces.end(), t,
                [](const Piece& p, const engine::Transform* x) { return std::less<>()(p.transform, x); });
            if (it != m_pieces.end() && it->transform == t) return &*it;
        }
        return nullptr;
    }

    template <class T> void Sort(const std::vector<T*>& found, T* PieceParts::*slot) {
        for (T* part : found) {
            const Piece* piece = PieceAbove(part->transform());
            if (!piece) continue;
            Found& f = m_parts[piece->index];
            if (f.parts.*slot)
                f.twice = true;
            else
                f.parts.*slot = part;
        }
    }

    std::vector<Found> m_parts;
    std::vector<Piece> m_pieces;  // by transform address
    bool m_usable = false;
};

}  // namespace

const std::vector<Handle<GameObject>>& LevelCreator::TemplatesOf(LevelType type) const {
    switch (type) {
        case LevelType::Bonus: return m_BonusLevels;
        case LevelType::MultiplierMax: return m_MultiplierMaxLevels;
        case LevelType::Default: break;
    }
    return m_Levels;
}

int LevelCreator::GetLevelToSpawn(std::uint32_t seed, LevelType type) {
    const int count = static_cast<int>(TemplatesOf(type).size());
    const LevelManager* manager = LevelManager::Instance();
    const int level = static_cast<int>(seed);
    switch (type) {
        case LevelType::Default: return DrawIndex(count, m_LehmerRandom);
        case LevelType::Bonus: {
            const int b = manager ? manager->BonusLevelModulo() : kDefaultBonusModulo;
            if (b == 0 || count == 0) return count == 0 ? -1 : 0;
            return ((level + 1 - b) / b) % count;
        }
        case LevelType::MultiplierMax: {
            const int m = manager ? manager->MultiplierMaxLevelModulo() : kDefaultMultiplierMaxModulo;
            if (m == 0 || count == 0) return count == 0 ? -1 : 0;
            return ((level + 1) / m) % count;
        }
    }
    return -1;
}

void LevelCreator::Swap(std::size_t index, const GameObject* original) {
    LevelBuilder* builder = m_LevelBuilder.Get();
    LevelBrick* old = builder->m_LevelBricks[index].Get();
    GameObject* copy = engine::Instantiate(original, builder->transform(), false);
    LevelBrick* brick = copy->GetComponent<LevelBrick>();
    if (!brick) {
        Debug::LogErrorCat("[LevelCreator] The piece template ", original->name(), " has no LevelBrick");
        engine::Destroy(copy);
        return;
    }
    if (old) {
        copy->transform()->SetSiblingIndex(old->transform()->GetSiblingIndex());
        engine::Destroy(old->gameObject());
    }
    builder->m_LevelBricks[index] = brick;
}

GameObject* LevelCreator::SpawnLevel(std::uint32_t seed, LevelType type) {
    m_LehmerRandom.SetSeed(seed * m_Seed);
    m_LehmerRandom.Range(0.0f, static_cast<float>(seed));

    const int templateIndex = GetLevelToSpawn(seed, type);
    const auto& templates = TemplatesOf(type);
    const GameObject* original =
        templateIndex >= 0 ? templates[static_cast<std::size_t>(templateIndex)].Get() : nullptr;
    if (!original) {
        Debug::LogError("[LevelCreator] There is no level template to spawn");
        return nullptr;
    }
    GameObject* root = engine::Instantiate(original);
    root->SetName(root->name() + "_" + std::to_string(static_cast<std::uint64_t>(seed) + 1));
    m_LevelBuilder = root->GetComponentInChildren<LevelBuilder>(true);
    LevelBuilder* builder = m_LevelBuilder.Get();
    if (!builder) {
        Debug::LogErrorCat("[LevelCreator] The level template ", original->name(), " has no LevelBuilder");
        return root;
    }
    auto& bricks = builder->m_LevelBricks;

    // Main pieces.
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const LevelBrick* brick = bricks[i].Get();
        if (!brick || !IsMainBrick(brick->GetLevelBrickType())) continue;
        const int k = DrawIndex(static_cast<int>(m_MainLevelBricks.size()), m_LehmerRandom);
        if (const GameObject* main = k >= 0 ? m_MainLevelBricks[static_cast<std::size_t>(k)].Get() : nullptr)
            Swap(i, main);
    }

    // Variations.
    for (const auto& brick : bricks)
        if (LevelBrick* b = brick.Get()) b->Flip(&m_LehmerRandom);

    // Grass colour, grass groups and obstacles. A piece's group, placement patch and obstacle
    // controller are the first found on the piece or below it.
    const int colorIndex = DrawIndex(static_cast<int>(m_GrassColors.size()), m_LehmerRandom);
    GrassColorScriptableObject* color =
        colorIndex >= 0 ? m_GrassColors[static_cast<std::size_t>(colorIndex)].Get() : nullptr;
    // Neither the grass's variations and colours nor a piece's obstacles change the trees of the
    // pieces: their parts are found before any of them.
    const PartsOfPieces partsOfPieces(bricks, *root);
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        LevelBrick* b = bricks[i].Get();
        if (!b) continue;
        const bool grass = IsGrassBrick(b->GetLevelBrickType());
        const PieceParts parts = partsOfPieces.For(i, *b->gameObject(), grass);
        if (grass) {
            if (GrassGroupBehaviour* group = parts.group) {
                group->Randomize(m_LehmerRandom);
                if (type != LevelType::Bonus && color)
                    for (const auto& patch : group->AllGrassBehaviours())
                        if (GrassBehaviour* p = patch.Get(); p && p->ChangeGrassColor()) p->SetColor(color);
            }
        }
        if (RandomObstacleController* obstacles = parts.obstacles) {
            const GrassPlacementBehaviour* placement = parts.placement;
            if (placement && placement->GetPlacementPosition() == GrassPlacementBehaviour::PlacementPosition::Middle)
                obstacles->ActiveAllObstacles(false);
            else
                obstacles->Randomize(m_LehmerRandom);
        }
    }

    // Grass shapes, then motifs.
    if (type != LevelType::Bonus) {
        for (const auto& [kind, pool] : {std::pair{LevelBrickType::GrassShape, &m_GrassShapes},
                                         std::pair{LevelBrickType::GrassMotif, &m_GrassMotifs}}) {
            for (std::size_t i = 0; i < bricks.size(); ++i) {
                const LevelBrick* brick = bricks[i].Get();
                if (!brick || brick->GetLevelBrickType() != kind) continue;
                const int k = DrawIndex(static_cast<int>(pool->size()), m_LehmerRandom);
                if (const GameObject* shape = k >= 0 ? (*pool)[static_cast<std::size_t>(k)].Get() : nullptr)
                    Swap(i, shape);
            }
        }
    }

    builder->PlaceBricks();
    // Each patch takes its own new place: the order they go in says nothing.
    const std::vector<GrassBehaviour*> patches =
        FoundByType(*root) ? engine::FindObjectsOfType<GrassBehaviour>(true)
                           : builder->gameObject()->GetComponentsInChildren<GrassBehaviour>(true);
    for (GrassBehaviour* patch : patches)
        if (!patch->gameObject()->markedForDestruction() && IsBelow(patch->transform(), builder->transform()))
            patch->ReinitPosition();

    LevelInfo* info = root->GetComponent<LevelInfo>();
    if (!bricks.empty() && bricks.back()) {
        const float z = bricks.back()->transform()->position().z;
        if (engine::Camera* camera = info ? info->GrassRenderCamera.Get() : nullptr) {
            camera->SetOrthographicSize(z / 2.0f);
            engine::Vector3 p = camera->transform()->position();
            p.z = z / 2.0f + 5.0f;
            camera->transform()->SetPosition(p);
            camera->SetFarClipPlane(30.0f);
        }
    }

    for (const auto& brick : bricks)
        if (LevelBrick* b = brick.Get()) b->SetScaleReset();

    // The root summed its grass when it was created, before pieces were swapped: sum again over
    // the pieces that stay, so the score and the runway aim at the level played.
    if (info) info->RecomputeBladeValueMax();
    return root;
}

LevelBrick* LevelCreator::GetLastBrick() const {
    const LevelBuilder* builder = m_LevelBuilder.Get();
    if (!builder || builder->m_LevelBricks.empty()) return nullptr;
    return builder->m_LevelBricks.back().Get();
}

}  // namespace Run
