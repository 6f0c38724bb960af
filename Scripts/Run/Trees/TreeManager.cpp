/*
 * Builds a zone's bridge from the logs its trees hand over. Awake collects the trees and slots and
 * subscribes to the entry and exit triggers, whose handlers set the runner's current zone and the
 * camera target. ConstructObject then gives each log the slot at m_CurrentIndex, raises the index
 * and the percentage, and starts the delayed flight into place. That percentage is what CanJump
 * and RaftBehaviour read, so it moves ahead of what is seen on screen.
 */
#include "Scripts/Run/Trees/TreeManager.h"

#include <string>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Run {

// The index and the percentage are visited too, and Awake does not reset them, so a zone loaded
// with an index of 3 fills its fourth slot next.
void TreeManager::VisitFields(engine::FieldVisitor& v) {
    v("m_TreeContainer", m_TreeContainer);
    v("m_TreeSplitTargetContainer", m_TreeSplitTargetContainer);
    v("m_TargetJump", m_TargetJump);
    v("m_StartTrigger", m_StartTrigger);
    v("m_ConstructionTrigger", m_ConstructionTrigger);
    v("m_EndTrigger", m_EndTrigger);
    v("m_FinalMoveDuration", m_FinalMoveDuration);
    v("m_FinalSuicidePower", m_FinalSuicidePower);
    v("m_PercentApproved", m_PercentApproved);
    v("m_FinalMoveDelay", m_FinalMoveDelay);
    v("m_PlaySoundDelayOffset", m_PlaySoundDelayOffset);
    v("m_CurrentIndex", m_CurrentIndex);
    v("m_ConstructionPercentValue", m_ConstructionPercentValue);
    v("m_TreeBehaviours", m_TreeBehaviours);
    v("m_TreeSplitTargets", m_TreeSplitTargets);
}

void TreeManager::Awake() {
    // Both lists are rebuilt from the hierarchy, so a copy of a live zone does not count twice.
    m_TreeBehaviours.clear();
    if (const engine::Transform* trees = m_TreeContainer.Get())
        for (TreeBehaviour* tree : trees->GetComponentsInChildren<TreeBehaviour>()) m_TreeBehaviours.emplace_back(tree);
    // Gives each tree its way back to this zone; until then a tree has no subscription and cannot
    // be felled by contact.
    for (const auto& tree : m_TreeBehaviours) tree->Initialization(this);

    m_TreeSplitTargets.clear();
    if (const engine::Transform* slots = m_TreeSplitTargetContainer.Get())
        for (engine::Transform* slot : slots->children())
            if (slot->gameObject()->activeSelf()) m_TreeSplitTargets.emplace_back(slot);

    if (Corvane::PhysicsDetection3D* relay = m_StartTrigger.Get())
        m_StartSubscription = relay->TriggerEnter.Subscribe([this](engine::Collider& c) { OnStartContact(c); }, this);
    if (Corvane::PhysicsDetection3D* relay = m_EndTrigger.Get())
        m_EndSubscription = relay->TriggerEnter.Subscribe([this](engine::Collider& c) { OnEndContact(c); }, this);
}

void TreeManager::OnDestroy() {
    m_StartSubscription = {};
    m_EndSubscription = {};
}

void TreeManager::OnStartContact(engine::Collider& other) {
    CharacterModel* character = other.GetComponent<CharacterModel>();
    if (!character) return;
    // The camera is optional; the runner gets the zone even if there is none.
    if (CameraManager* camera = CameraManager::Instance()) camera->ChangeTarget(TargetType::Bridge, false);
    character->SetCurrentTreeManager(this);
}

void TreeManager::OnEndContact(engine::Collider& other) {
    CharacterModel* character = other.GetComponent<CharacterModel>();
    if (!character) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->ChangeTarget(TargetType::Default, false);
    character->SetCurrentTreeManager(nullptr);
}

// Falls back to the world origin when no jump target is set.
engine::Vector3 TreeManager::TargetPosition() const {
    const engine::Transform* target = m_TargetJump.Get();
    return target ? target->position() : engine::Vector3::zero;
}

// Progress and walkability change at once, while the movement is only scheduled. A log that finds
// no slot changes neither.
void TreeManager::ConstructObject(engine::Transform* log) {
    if (!log) return;
    const int count = static_cast<int>(m_TreeSplitTargets.size());
    // The lower bound matters because the index can come from content. With no slots at all every
    // log ends here, which also keeps the division by count below from meeting zero.
    if (m_CurrentIndex < 0 || m_CurrentIndex >= count) {
        if (!m_ReportedFullBridge)
            Debug::LogErrorCat("[TreeManager] ", gameObject()->name(), ": more logs than the ", count,
                               " bridge slots; the extra logs stay where they are");
        m_ReportedFullBridge = true;
        return;
    }
    engine::Transform* slot = m_TreeSplitTargets[static_cast<std::size_t>(m_CurrentIndex)].Get();
    if (!slot) return;
    // A slot may hold a child that marks the exact resting pose; otherwise the slot itself serves.
    // The collider is looked up on the slot in either case.
    engine::Transform* seat = slot->childCount() > 0 ? slot->GetChild(0) : slot;
    log->SetParent(seat, true);
    // Switched on before the log lands, so the runner can already step on a plank whose log is
    // still in the air.
    if (auto* plank = slot->GetComponent<engine::BoxCollider>()) plank->SetEnabled(true);

    m_CurrentIndex += 1;
    // With eight slots, the third log gives 3 / 8 * 100 = 37.5.
    m_ConstructionPercentValue = static_cast<float>(m_CurrentIndex) / static_cast<float>(count) * 100.0f;

    // The index has already been raised, so even the first log waits one step: a delay of 0.1
    // gives 0.1, 0.2, 0.3 and so on, which staggers logs that arrive together.
    const float delay = m_FinalMoveDelay * static_cast<float>(m_CurrentIndex);
    engine::Tweens::Jump(log, seat->position(), m_FinalSuicidePower, 1, m_FinalMoveDuration)
        .SetDelay(delay)
        .OnStart([self = engine::Handle<TreeManager>(this)] {
            // The index is read when the jump starts: later logs may have raised it meanwhile.
            if (TreeManager* zone = self.Get())
                zone->PlaySound(zone->m_PlaySoundDelayOffset +
                                zone->m_FinalMoveDelay * static_cast<float>(zone->m_CurrentIndex));
        });
    // Zero is relative to the seat the log was parented to above, so the log ends up aligned with
    // it. Delay and duration match the jump, so turn and flight end together.
    engine::Tweens::LocalRotate(log, engine::Vector3::zero, m_FinalMoveDuration).SetDelay(delay);
}

void TreeManager::LaunchConstruction(const std::vector<engine::Handle<engine::Transform>>& treeSplits) {
    Debug::LogErrorCat("[TreeManager] LaunchConstruction: ", static_cast<int>(treeSplits.size()));
    // List order decides the slots; a handle whose log is gone yields null, which ConstructObject
    // skips without using a slot.
    for (const auto& log : treeSplits) ConstructObject(log.Get());
}

void TreeManager::PlaySound(float delay) {
    // The wait runs as a coroutine of this component, so none is started while the zone is
    // inactive.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(CO_PlaySound(delay));
}

engine::Routine TreeManager::CO_PlaySound(float delay) {
    co_await engine::WaitForSeconds(delay);
    Corvane::AudioManager::Play(AudioEvents::Tree_Placement);
}

}  // namespace Run
