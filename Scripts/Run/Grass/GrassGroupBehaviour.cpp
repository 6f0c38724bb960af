/*
 * Spreads one cut over the patches, adds up the cells cleared and maps that running count to
 * points, while a second count gathers the patches reported perfect. Start must run before the
 * first cut, since it sums the cells on which the point scale rests. Randomize belongs before
 * Start, as a patch reshaped later leaves that sum unchanged.
 */
#include "Scripts/Run/Grass/GrassGroupBehaviour.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Modules/SeededRandom/Random.h"
#include "engine/scene/GameObject.h"

namespace Run {

void GrassGroupBehaviour::Start() {
    m_GrassPointMax = 0;
    for (const auto& patch : m_AllGrassBehaviours)
        if (const GrassBehaviour* p = patch.Get()) m_GrassPointMax += p->GrassPointMax();
}

GrassGroupBehaviour::CutResult GrassGroupBehaviour::ChangeTextureCoordsValueInCircle(
    engine::Vector3 position, float radius, std::vector<engine::Vector2>& positions,
    std::vector<engine::Color>& colors) {
    int sum = 0;
    for (const auto& patch : m_AllGrassBehaviours)
        if (GrassBehaviour* p = patch.Get())
            sum += p->ChangeTextureCoordsValueInCircle(position, radius, positions, colors);
    m_GrassCuttingCount += sum;
    CutResult result;
    result.nothingNew = sum == 0;
    if (m_GrassPointMax <= 0) {
        // An empty range would divide by zero: such a group pays nothing.
        if (!m_WarnedEmpty) {
            m_WarnedEmpty = true;
            Debug::LogWarningCat("[Grass] ", gameObject()->name(),
                                 ": the group has no grass cells, it gives no points");
        }
        return result;
    }
    // With 200 cells worth 50 points, 80 cut so far give 20; 40 more bring the total to 30.
    const int points =
        Corvane::NumberExtensions::Remap(m_GrassCuttingCount, 0, m_GrassPointMax, 0, m_NewQuantityPointValue);
    // std::clamp requires an upper bound not below the lower one, so a negative value is raised to
    // 0.
    result.points = std::clamp(points, 0, std::max(m_NewQuantityPointValue, 0));
    return result;
}

bool GrassGroupBehaviour::IsPerfectCutting() {
    if (m_LockPerfectCut) return false;
    // A patch answers true only once, so the count is kept across calls: one patch now and two
    // later add up to 3.
    for (const auto& patch : m_AllGrassBehaviours)
        if (GrassBehaviour* p = patch.Get(); p && p->IsPerfectCutting()) ++m_PerfectCuttingCount;
    const bool result = m_PerfectCuttingCount == static_cast<int>(m_AllGrassBehaviours.size());
    m_LockPerfectCut = result;
    return result;
}

void GrassGroupBehaviour::Randomize(Corvane::LehmerRandom& random) {
    // One draw serves the whole group, so its shape patches flip together or not at all; other
    // patches draw for themselves in array order.
    const int a = Corvane::Maths::Random::RandomIndex(2, random);
    for (const auto& patch : m_AllGrassBehaviours) {
        GrassBehaviour* p = patch.Get();
        if (!p || !p->CanRandomize()) continue;
        if (auto* shape = dynamic_cast<GrassShapeBehaviour*>(p)) {
            if (a == 0) shape->Flip();
        } else {
            p->Randomize(random);
        }
    }
}

}  // namespace Run
