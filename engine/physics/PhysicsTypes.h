#pragma once
// Makes the physics components known to content by name, with their field lists, once at
// start-up (in the app's fixed order). Calling it again changes nothing.
//
//   BoxCollider      m_IsTrigger, m_Center, m_Size
//   SphereCollider   m_IsTrigger, m_Center, m_Radius
//   CapsuleCollider  m_IsTrigger, m_Center, m_Radius, m_Height, m_Direction (0 x, 1 y, 2 z)
//   MeshCollider     m_IsTrigger, m_Convex (the mesh itself is assigned in code)
//   Rigidbody        m_Mass, m_UseGravity, m_IsKinematic
//   BoxCollider2D    m_IsTrigger, m_Offset, m_Size
//   EdgeCollider2D   m_IsTrigger, m_Offset, m_EdgeRadius, m_Points
//   Rigidbody2D      m_BodyType ("Dynamic", "Kinematic", "Static"), m_Mass, m_GravityScale
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
