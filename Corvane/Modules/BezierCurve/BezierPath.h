#pragma once
// A bezier curve on a scene object, in world space or in the object's local space, with an
// optional line view. Every position it hands out or takes is a world position.
//
// A path added in code starts with a new curve and a hidden renderer; a loaded one keeps its
// content's. Edits made through the path redraw the line; edits made on Curve() directly wait
// for the next Renderer().UpdatePoints().
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierCurve.h"
#include "Corvane/Modules/BezierCurve/BezierRenderer.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvane {

class BezierPath : public engine::Component, public engine::ISerializationCallbackReceiver {
public:
    static constexpr float SEGMENT_DEFAULT_RESOLUTION = 10.0f;

    BezierPath();

    bool m_DisplayControlPoints = true;
    bool m_UseWorldSpace = true;
    BezierCurve m_BezierCurve;
    BezierRenderer m_BezierRenderer;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_DisplayControlPoints", m_DisplayControlPoints);
        v("m_UseWorldSpace", m_UseWorldSpace);
        v("m_BezierCurve", m_BezierCurve);
        v("m_BezierRenderer", m_BezierRenderer);
    }

    BezierCurve& Curve() { return m_BezierCurve; }
    const BezierCurve& Curve() const { return m_BezierCurve; }
    BezierRenderer& Renderer() { return m_BezierRenderer; }
    const BezierRenderer& Renderer() const { return m_BezierRenderer; }
    bool DisplayControlPoints() const { return m_DisplayControlPoints; }
    void SetDisplayControlPoints(bool value) { m_DisplayControlPoints = value; }
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool value) { m_UseWorldSpace = value; }

    void CreatePath();
    void CreateRenderer();

    engine::Vector3 GetPointPosition(int index) const;
    std::vector<engine::Vector3> GetPointsInSegment(int index) const;
    std::vector<engine::Vector3> CalculateEvenlySpacedPoints(float spacing,
                                                             float resolution = SEGMENT_DEFAULT_RESOLUTION) const;
    std::vector<engine::Vector3> CalculateEvenlySpacedPointsInSegment(int segmentIndex) const;

    // Edits in world positions, as an editing tool makes them.
    void SplitSegment(engine::Vector3 anchorPosition, int segmentIndex);
    void AddAnchorPoint(engine::Vector3 anchorPosition);
    void DeleteAnchorPoint(int anchorIndex);
    void MovePoint(int index, engine::Vector3 position);
    void SetIsClosed(bool value);
    void SetAutoSetControlPoints(bool value);

    // A renderer shown in content gets its line (kept when the content brings one).
    void Awake() override;
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override { m_BezierRenderer.Bind(this); }

private:
    engine::Vector3 ToWorld(engine::Vector3 point) const;
    engine::Vector3 ToCurve(engine::Vector3 worldPosition) const;
    void ToWorldInPlace(std::vector<engine::Vector3>& points) const;
};

}  // namespace Corvane
