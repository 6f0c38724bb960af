/*
 * Awake turns the detection flags into relay subscriptions, and the two handlers filter what
 * arrives. An accepted contact goes to the specific hook, then to GlobalDetection, and only then
 * sets m_HasCollide. Derived triggers override the hooks and rely on that order.
 */
#include "Scripts/Run/Track/DetectionBehaviour.h"

#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "engine/scene/GameObject.h"

namespace Run {

void DetectionBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_ObstacleDetection", m_ObstacleDetection);
    v("m_DetectCharacter", m_DetectCharacter);
    v("m_DetectStrimmer", m_DetectStrimmer);
    v("m_CollideOnce", m_CollideOnce);
    v("m_HasCollide", m_HasCollide);
}

void DetectionBehaviour::Awake() {
    Corvane::PhysicsDetection3D* relay = m_ObstacleDetection.Get();
    if (!relay) return;
    // The flags are read here once; changing them after Awake does not add or remove a
    // subscription.
    if (m_DetectCharacter)
        m_CharacterSubscription =
            relay->TriggerEnter.Subscribe([this](engine::Collider& c) { OnCharacterContact(c); }, this);
    if (m_DetectStrimmer) {
        auto& event = m_CollideOnce ? relay->TriggerEnter : relay->TriggerStay;
        m_CuttingObjectSubscription = event.Subscribe([this](engine::Collider& c) { OnCuttingObjectContact(c); }, this);
    }
}

void DetectionBehaviour::OnDestroy() {
    // The handlers capture this, so both subscriptions are given up with the component.
    m_CharacterSubscription = {};
    m_CuttingObjectSubscription = {};
}

void DetectionBehaviour::OnCharacterContact(engine::Collider& other) {
    CharacterModel* character = other.GetComponent<CharacterModel>();
    // Tested before the flag is set, so a dying runner does not use up a once-only trigger.
    if (!character || character->IsDying()) return;
    if (m_CollideOnce && m_HasCollide) return;
    CharacterDetection(*character);
    GlobalDetection();
    m_HasCollide = true;
}

void DetectionBehaviour::OnCuttingObjectContact(engine::Collider& other) {
    CuttingObjectBehaviour* tool = other.GetComponentInParent<CuttingObjectBehaviour>();
    if (!tool) return;
    if (m_CollideOnce && m_HasCollide) return;
    CuttingObjectDetection(*tool);
    GlobalDetection();
    // Set last, so the hooks can still tell a first contact from a later one; ObstacleBehaviour
    // does so for its hit effect.
    m_HasCollide = true;
}

}  // namespace Run
