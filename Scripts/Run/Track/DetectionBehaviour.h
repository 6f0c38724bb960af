#pragma once
// The base of every track trigger. It listens to the contact relay on the trigger's collider,
// tells the runner (a CharacterModel on the other collider's own object) from the cutting tool
// (a CuttingObjectBehaviour on the other collider's object or its nearest ancestor), and hands
// each accepted contact to CharacterDetection or CuttingObjectDetection, then GlobalDetection.
//
// One flag (m_HasCollide) serves both: with m_CollideOnce, whichever touches first is the only
// contact handled. The tool rides ahead of the runner, so triggers meant for the runner alone
// are authored with m_DetectStrimmer false (and their layer kept off the tool's).
//
// The runner is heard on trigger enter; the tool on enter when once-only, else on every physics
// step of contact (trigger stay). A dying runner triggers nothing.
#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace Run {

class CharacterModel;
class CuttingObjectBehaviour;

class DetectionBehaviour : public engine::Component {
public:
    engine::Handle<Corvane::PhysicsDetection3D> m_ObstacleDetection;
    bool m_DetectCharacter = true;
    bool m_DetectStrimmer = true;
    bool m_CollideOnce = true;
    bool m_HasCollide = false;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    virtual void CharacterDetection(CharacterModel& character) { (void)character; }
    virtual void CuttingObjectDetection(CuttingObjectBehaviour& tool) { (void)tool; }
    virtual void GlobalDetection() {}

    // The relay's handlers (public so that a contact can be replayed without physics).
    void OnCharacterContact(engine::Collider& other);
    void OnCuttingObjectContact(engine::Collider& other);

private:
    engine::Subscription m_CharacterSubscription;
    engine::Subscription m_CuttingObjectSubscription;
};

}  // namespace Run
