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

void RegisterPhysicsTypes() {
    SerializedTypes::Register<BoxCollider>("engine.BoxCollider", "engine_physics");
    SerializedTypes::Register<SphereCollider>("engine.SphereCollider", "engine_physics");
    SerializedTypes::Register<CapsuleCollider>("engine.CapsuleCollider", "engine_physics");
    SerializedTypes::Register<MeshCollider>("engine.MeshCollider", "engine_physics");
    SerializedTypes::Register<Rigidbody>("engine.Rigidbody", "engine_physics");
    SerializedTypes::Register<BoxCollider2D>("engine.BoxCollider2D", "engine_physics");
    SerializedTypes::Register<EdgeCollider2D>("engine.EdgeCollider2D", "engine_physics");
    SerializedTypes::Register<Rigidbody2D>("engine.Rigidbody2D", "engine_physics");
}

}  // namespace engine
