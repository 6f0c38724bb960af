/*
 * Registers the concrete physics components, 3D and 2D, with SerializedTypes under fixed names.
 * Nothing is registered until RegisterPhysicsTypes is called.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The names are string literals, separate from the C++ class names, so renaming a class does not
// change its registered name. The abstract Collider2D has no entry; its fields are visited through
// the derived colliders, as EdgeCollider2D does.
void RegisterPhysicsTypes() {
    SerializedTypes::Register<BoxCollider>("Engine.BoxCollider", CORVANE_MODULE);
    SerializedTypes::Register<SphereCollider>("Engine.SphereCollider", CORVANE_MODULE);
    SerializedTypes::Register<CapsuleCollider>("Engine.CapsuleCollider", CORVANE_MODULE);
    SerializedTypes::Register<MeshCollider>("Engine.MeshCollider", CORVANE_MODULE);
    SerializedTypes::Register<Rigidbody>("Engine.Rigidbody", CORVANE_MODULE);
    SerializedTypes::Register<BoxCollider2D>("Engine.BoxCollider2D", CORVANE_MODULE);
    SerializedTypes::Register<EdgeCollider2D>("Engine.EdgeCollider2D", CORVANE_MODULE);
    SerializedTypes::Register<Rigidbody2D>("Engine.Rigidbody2D", CORVANE_MODULE);
}

}  // namespace engine
