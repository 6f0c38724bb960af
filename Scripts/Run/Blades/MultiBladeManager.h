#pragma once
// The blade layout of the cutting tool: between m_MinBladeCount and m_MaxBladeCount blades of
// the equipped tool skin, spread evenly about the spin axis (blade i of n at i x 360 / n
// degrees, in float) and stretched to the blade size. More blade value, more blades: the count
// wanted is 2 + floor(value / m_BladeAddValue).
//
// In the end flight the step is the value over the count, fixed at its first use, so the count
// first wants +2 and then drains to the minimum. A flight that starts with no value above the
// limit (or below it) has no step: the layout stays as it is rather than dividing by zero.
#include <vector>

#include "Scripts/Run/Skins/SkinPart.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class CuttingObjectBehaviour;

class MultiBladeManager : public engine::Component {
public:
    engine::Event<int> OnBladeCountChanged;

    engine::Handle<engine::Transform> m_Target;
    engine::Handle<CuttingObjectBehaviour> m_CuttingObject;
    float m_BladeAddValue = 50.0f;
    int m_MinBladeCount = 2;
    int m_MaxBladeCount = 8;
    float m_TimeBladeReplace = 1.0f;
    engine::Handle<engine::ParticleSystem> m_FxRemoveBlade;
    float m_EndBladeAddValue = 0.0f;

    void VisitFields(engine::FieldVisitor& v);

    void Initialize();
    void InitializeSkin();
    void CheckBladeNeeded(float bladeValue, bool isEnd);
    void UpdateBladeSize();
    void AddBlade();
    void AddBlade(int number);
    void RemoveBlade();
    void RemoveBlade(int number);
    void ReOrganizeBlade();
    int GetBladeDelta(float bladeValue, bool isEnd);
    // The layout Initialize gave, for the tool's next level: the minimum blades, evenly spread,
    // and no end-flight step (it is fixed at its first use in a flight, so each flight needs
    // its own).
    void ResetForNewLevel();

    int BladeCount() const { return static_cast<int>(m_ListBlade.size()); }
    const std::vector<engine::Handle<CuttingObjectSkinPart>>& Blades() const { return m_ListBlade; }
    // The local turn of blade i of n.
    static float BladeAngle(int i, int n) { return static_cast<float>(i) * 360.0f / static_cast<float>(n); }

private:
    void SetRemoveEffect();
    std::vector<engine::Handle<CuttingObjectSkinPart>> m_ListBlade;
};

}  // namespace Run
