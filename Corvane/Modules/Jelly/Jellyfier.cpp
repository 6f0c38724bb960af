/*
 * Simulates a mesh as independent springs, one for each vertex. Awake finds the mesh, Start
 * records its rest shape, and Update then moves the vertices and writes them back; collisions and
 * outside callers only change velocities, which show at the next Update. The two vertex lists
 * share one index order with the mesh and must stay the same length.
 */
#include "Corvane/Modules/Jelly/Jellyfier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

void Jellyfier::Awake() {
    m_meshFilter = engine::Handle<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
    if (!m_meshFilter) {
        engine::Log::Warning("[Jelly] '" + name() + "' has no mesh filter; nothing wobbles");
        return;
    }
    m_mesh = engine::Handle<engine::Mesh>(m_meshFilter->mesh());
}

void Jellyfier::Start() { GetVertices(); }

void Jellyfier::Update() { UpdateVertices(); }

// Calling this again makes the mesh's present shape the new rest shape and drops all motion.
void Jellyfier::GetVertices() {
    m_jellyVertices.clear();
    m_currentMeshVertices.clear();
    if (!m_mesh) return;
    const std::vector<engine::Vector3>& vertices = m_mesh->vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        m_jellyVertices.emplace_back(static_cast<int>(i), vertices[i], vertices[i], engine::Vector3());
        m_currentMeshVertices.push_back(vertices[i]);
    }
}

void Jellyfier::UpdateVertices() {
    if (!m_mesh || m_jellyVertices.empty()) return;
    const float dt = engine::Time::deltaTime();
    // With stiffness 5 and a frame of 0.02 s the factor is 0.9; at 0.25 s it would be -0.25, so it
    // becomes 0.
    const float damping = std::max(0.0f, 1.0f - stiffness * dt);
    for (std::size_t i = 0; i < m_jellyVertices.size(); ++i) {
        JellyVertex& v = m_jellyVertices[i];
        // Pull, damping and move run in this order, so the position uses this frame's velocity.
        v.UpdateVelocity(bounceSpeed);
        v.currentVelocity *= damping;
        v.currentVertexPosition += v.currentVelocity * dt;
        m_currentMeshVertices[i] = v.currentVertexPosition;
    }
    m_mesh->SetVertices(m_currentMeshVertices);
    m_mesh->RecalculateBounds();
    m_mesh->RecalculateNormals();
    m_mesh->RecalculateTangents();
}

void Jellyfier::ApplyPressureToPoint(engine::Vector3 point, float pressure) {
    const engine::Transform& t = *transform();
    for (JellyVertex& v : m_jellyVertices) v.ApplyPressureToVertex(t, point, pressure);
}

void Jellyfier::OnCollisionEnter(engine::Collision& collision) {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3();
    // The added 1 keeps a push even at rest: fallForce 2 at speed 3 gives 2 × (9 + 1) = 20, and at
    // speed 0 gives 2.
    const float pressure = fallForce * (velocity.sqrMagnitude() + 1.0f);
    // Scaled about the object, not the world origin: far from the origin the push stays at the
    // contact.
    const engine::Vector3 centre = transform()->position();
    // Each contact pushes all vertices, so several contacts add up. With friction 0.1 a contact 2
    // units from the centre acts from 2.2 units away.
    for (const engine::ContactPoint& c : collision.contacts())
        ApplyPressureToPoint(centre + (c.point - centre) * (1.0f + friction), pressure);
}

}  // namespace Corvane
