/*
 * Turns one tree into logs and passes them to its zone. TreeManager calls Initialization, which
 * listens to the relay; the first contact then sets m_Lock, lets ManageTreeSplit create the logs
 * in m_TreeSplits, and lets CutTree start the sounds and tweens over that same list. When a log's
 * rotation tween completes, the log goes to TreeManager::ConstructObject, which finds it a place
 * in the bridge.
 */
#include "Scripts/Run/Trees/TreeBehaviour.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"

namespace Run {

using engine::Vector3;

// m_Lock is visited along with the settings, so a tree whose data has it set ignores contacts from
// the start.
void TreeBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_CenterTreeSplitsTarget", m_CenterTreeSplitsTarget);
    v("m_Upper", m_Upper);
    v("m_StartPoint", m_StartPoint);
    v("m_EndPoint", m_EndPoint);
    v("m_TreeSplitContainer", m_TreeSplitContainer);
    v("m_TreeTrunk", m_TreeTrunk);
    v("m_TreeSplitPrefab", m_TreeSplitPrefab);
    v("m_CuttingObjectDetection", m_CuttingObjectDetection);
    v("m_TreeSplitCount", m_TreeSplitCount);
    v("m_SizeTreeSPlitsTarget", m_SizeTreeSPlitsTarget);
    v("m_CutAnimationDuration", m_CutAnimationDuration);
    v("m_UpperScaleDuration", m_UpperScaleDuration);
    v("m_TreeSplitSizeY", m_TreeSplitSizeY);
    v("m_CutAnimationOutBackCurve", m_CutAnimationOutBackCurve);
    v("m_TreeSplits", m_TreeSplits);
    v("m_TreeManager", m_TreeManager);
    v("m_Lock", m_Lock);
}

void TreeBehaviour::OnDestroy() { m_DetectionSubscription = {}; }

// The old subscription is dropped before a new one is made, so a repeated call does not leave two
// handlers on the relay. m_Lock is left alone: a felled tree stays felled.
void TreeBehaviour::Initialization(TreeManager* treeManager) {
    m_TreeManager = treeManager;
    m_TreeSplits.clear();
    m_DetectionSubscription = {};
    if (Corvane::PhysicsDetection3D* relay = m_CuttingObjectDetection.Get())
        m_DetectionSubscription =
            relay->TriggerEnter.Subscribe([this](engine::Collider& c) { OnCuttingObjectContact(c); }, this);
}

void TreeBehaviour::OnCuttingObjectContact(engine::Collider& other) {
    (void)other;
    if (m_Lock) return;
    // Set before any work, so a second collider cannot spawn another set of logs.
    m_Lock = true;
    // Has to come before CutTree, whose animation loops over the logs created here.
    ManageTreeSplit();
    CutTree();
}

// Four logs of length 2 on a trunk of 5 give 2 - (8 - 5) / 3 = 1: the logs start at 0, 1, 2 and 3
// and the last one ends at 5. Logs too short to cover the trunk get a spacing above their length,
// which leaves even gaps. Counts below 2 return early, as count - 1 would be zero or negative.
float TreeBehaviour::SplitSpacing(float length, int count, float trunk) {
    if (count < 2) return 0.0f;
    return length - (length * static_cast<float>(count) - trunk) / static_cast<float>(count - 1);
}

void TreeBehaviour::ManageTreeSplit() {
    const engine::Transform* start = m_StartPoint.Get();
    const engine::Transform* end = m_EndPoint.Get();
    if (m_TreeSplitCount > 0 && start && end) {
        const engine::GameObject* log = m_TreeSplitPrefab.Get();
        if (!log) {
            Debug::LogErrorCat("[TreeBehaviour] ", gameObject()->name(), " has no log template; it falls without logs");
        } else {
            const float s =
                SplitSpacing(m_TreeSplitSizeY, m_TreeSplitCount, Vector3::Distance(start->position(), end->position()));
            // The logs stack along the trunk base's own up, so a leaning trunk keeps its logs.
            const Vector3 up = start->up();
            for (int i = 0; i < m_TreeSplitCount; ++i) {
                engine::GameObject* split =
                    engine::Instantiate(log, start->position() + up * (s * static_cast<float>(i)),
                                        engine::Quaternion::identity, m_TreeSplitContainer.Get());
                if (!split) continue;
                split->SetActive(true);
                m_TreeSplits.emplace_back(split->transform());
            }
        }
    }
    // Runs even when no logs were made, so a tree with incomplete content still falls.
    if (engine::Transform* trunk = m_TreeTrunk.Get()) trunk->gameObject()->SetActive(false);
}

void TreeBehaviour::CutTree() {
    Corvane::AudioManager::Play(AudioEvents::Blade_Cut);
    Corvane::AudioManager::Play(AudioEvents::Tree_Cut);
    if (engine::Transform* upper = m_Upper.Get())
        engine::Tweens::Scale(upper, 0.0f, m_UpperScaleDuration).SetEase(engine::Ease::Linear);
    CutAnimation();
}

// Scatters the logs in a box around the centre target, or around the tree itself if no target is
// set. Each axis has its own tween so that the height can follow the authored curve while x and z
// ease out.
void TreeBehaviour::CutAnimation() {
    const engine::Transform* centre = m_CenterTreeSplitsTarget.Get();
    const Vector3 c = centre ? centre->position() : transform()->position();
    // m_SizeTreeSPlitsTarget is the full size of the box: a size of 4 on an axis gives offsets
    // from -2 to 2.
    const Vector3 half = m_SizeTreeSPlitsTarget * 0.5f;
    const float turn = CUT_ANIMATION_ROTATION_VALUE_MAX;
    for (const auto& handle : m_TreeSplits) {
        engine::Transform* log = handle.Get();
        if (!log) continue;
        const float dx = engine::Random::Range(-half.x, half.x);
        const float dy = engine::Random::Range(-half.y, half.y);
        const float dz = engine::Random::Range(-half.z, half.z);
        // With a turn of 180, x and z stay within 90 degrees either way, while y may use the full
        // 180.
        const float ax = engine::Random::Range(-turn * 0.5f, turn * 0.5f);
        const float ay = engine::Random::Range(-turn, turn);
        const float az = engine::Random::Range(-turn * 0.5f, turn * 0.5f);
        engine::Tweens::MoveY(log, c.y + dy, m_CutAnimationDuration).SetEase(m_CutAnimationOutBackCurve);
        engine::Tweens::MoveX(log, c.x + dx, m_CutAnimationDuration).SetEase(engine::Ease::OutCirc);
        engine::Tweens::MoveZ(log, c.z + dz, m_CutAnimationDuration).SetEase(engine::Ease::OutCirc);
        // The four tweens share one duration, so a single callback on this one is enough to mark
        // the end of the flight. It captures handles, because the zone or the log may be gone by
        // then; in that case nothing is handed over.
        engine::Tweens::Rotate(log, Vector3(ax, ay, az), m_CutAnimationDuration)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([zone = m_TreeManager, handle] {
                TreeManager* manager = zone.Get();
                if (engine::Transform* placed = handle.Get(); manager && placed) manager->ConstructObject(placed);
            });
    }
}

}  // namespace Run
