#pragma once
// One tree of a zone. The first contact on its relay fells it: the trunk gives way to a row of
// logs spanning it, the crown shrinks away, and the logs fly into a tumbling cloud above the
// tree, each one handed to the zone as soon as its tumble ends. Later contacts do nothing.
//
// Trees stand where only the cutting tool's trigger reaches them (their relay listens to any
// collider); the piece keeps the runner's body out of their trigger volumes.
#include <vector>

#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

class TreeManager;

class TreeBehaviour : public engine::Component {
public:
    static constexpr float CUT_ANIMATION_ROTATION_VALUE_MAX = 180.0f;

    engine::Handle<engine::Transform> m_CenterTreeSplitsTarget;
    engine::Handle<engine::Transform> m_Upper;
    engine::Handle<engine::Transform> m_StartPoint;
    engine::Handle<engine::Transform> m_EndPoint;
    engine::Handle<engine::Transform> m_TreeSplitContainer;
    engine::Handle<engine::Transform> m_TreeTrunk;
    // The log template; it may be kept inactive inside the piece (every log is switched on).
    engine::Handle<engine::GameObject> m_TreeSplitPrefab;
    engine::Handle<Corvane::PhysicsDetection3D> m_CuttingObjectDetection;
    int m_TreeSplitCount = 0;
    engine::Vector3 m_SizeTreeSPlitsTarget;
    float m_CutAnimationDuration = 0.0f;
    float m_UpperScaleDuration = 0.0f;
    float m_TreeSplitSizeY = 0.0f;
    engine::AnimationCurve m_CutAnimationOutBackCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<engine::Handle<engine::Transform>> m_TreeSplits;
    engine::Handle<TreeManager> m_TreeManager;
    bool m_Lock = false;

    void VisitFields(engine::FieldVisitor& v);

    void OnDestroy() override;

    void Initialization(TreeManager* treeManager);
    void ManageTreeSplit();
    void CutTree();
    void CutAnimation();

    // The relay's handler (public so that a contact can be replayed without physics).
    void OnCuttingObjectContact(engine::Collider& other);

    const std::vector<engine::Handle<engine::Transform>>& TreeSplits() const { return m_TreeSplits; }

    // Distance between the starts of neighbouring logs when `count` logs of `length` span a trunk
    // of `trunk` units exactly, overlapping evenly: length - (length * count - trunk) / (count - 1).
    // A single log has no neighbour and gets 0 (it lies at the trunk's base).
    static float SplitSpacing(float length, int count, float trunk);

private:
    engine::Subscription m_DetectionSubscription;
};

}  // namespace Run
