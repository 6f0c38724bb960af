#pragma once
// A group of patches: turns the share of its cells cut so far into blade points and tells,
// once, when every patch has been cut perfectly.
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Scripts/Run/Grass/GrassBehaviour.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class GrassGroupBehaviour : public engine::Component {
public:
    struct CutResult {
        int points = 0;          // the group's running total, not this cut's share
        bool nothingNew = true;  // no cell was cut by this call
    };

    int m_NewQuantityPointValue = 0;
    int m_QuantityPointForcedValue = 0;
    std::vector<engine::Handle<GrassBehaviour>> m_AllGrassBehaviours;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_NewQuantityPointValue", m_NewQuantityPointValue);
        v("m_QuantityPointForcedValue", m_QuantityPointForcedValue);
        v("m_AllGrassBehaviours", m_AllGrassBehaviours);
    }

    void Start() override;

    // Cuts every patch in array order, appending the cut cells' world (x, z) and colours.
    CutResult ChangeTextureCoordsValueInCircle(engine::Vector3 position, float radius,
                                               std::vector<engine::Vector2>& positions,
                                               std::vector<engine::Color>& colors);
    bool IsPerfectCutting();
    void Randomize(Corvane::LehmerRandom& random);

    int NewQuantityPointValue() const { return m_NewQuantityPointValue; }
    int QuantityPointForcedValue() const { return m_QuantityPointForcedValue; }
    const std::vector<engine::Handle<GrassBehaviour>>& AllGrassBehaviours() const { return m_AllGrassBehaviours; }
    int GrassPointMax() const { return m_GrassPointMax; }
    int GrassCuttingCount() const { return m_GrassCuttingCount; }

private:
    bool m_LockPerfectCut = false;
    int m_PerfectCuttingCount = 0;
    int m_GrassPointMax = 0;
    int m_GrassCuttingCount = 0;
    bool m_WarnedEmpty = false;
};

}  // namespace Run
