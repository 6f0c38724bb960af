#pragma once
// Makes its object's mesh wobble like jelly: every vertex is a damped spring pulled back to its
// rest position (bounceSpeed), its velocity damped by stiffness per second; collisions and
// touches push vertices away from the contact with a force falling off as 1 / (1 + d²).
//
// - The mesh is the filter's own copy, taken when the component is created; the vertices are
//   read before the first frame and written back every frame (bounds, normals and tangents
//   recomputed), so it suits low-poly meshes.
// - A collision pushes from each contact point moved out by (1 + friction) from the object's
//   position, with fallForce × (|v|² + 1), v the own rigid body's velocity (0 without one).
// - The damping factor 1 − stiffness × dt is floored at 0, so a long frame stops the wobble
//   instead of flipping it.
// - The −1 defaults are placeholders: a scene sets positive values.
#include <vector>

#include "Corvane/Modules/Jelly/JellyVertex.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"

namespace Corvane {

class Jellyfier : public engine::Component {
public:
    float bounceSpeed = -1.0f;
    float fallForce = -1.0f;
    float stiffness = -1.0f;
    float friction = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void GetVertices();
    void UpdateVertices();
    void ApplyPressureToPoint(engine::Vector3 point, float pressure);

    float GetFallForce() const { return fallForce; }
    void SetFallForce(float value) { fallForce = value; }
    float GetStiffness() const { return stiffness; }
    void SetStiffness(float value) { stiffness = value; }
    float GetBounceSpeed() const { return bounceSpeed; }
    void SetBounceSpeed(float value) { bounceSpeed = value; }
    float GetFriction() const { return friction; }
    void SetFriction(float value) { friction = value; }

    engine::Mesh* mesh() const { return m_mesh.Get(); }
    const std::vector<JellyVertex>& jellyVertices() const { return m_jellyVertices; }

    void VisitFields(engine::FieldVisitor& v) {
        v("bounceSpeed", bounceSpeed);
        v("fallForce", fallForce);
        v("stiffness", stiffness);
        v("friction", friction);
    }

private:
    engine::Handle<engine::MeshFilter> m_meshFilter;
    engine::Handle<engine::Mesh> m_mesh;
    std::vector<JellyVertex> m_jellyVertices;
    std::vector<engine::Vector3> m_currentMeshVertices;
};

}  // namespace Corvane
