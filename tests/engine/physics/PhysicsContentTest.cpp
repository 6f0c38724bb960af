/*
 * Loads a prefab from JSON text and checks that its collider and body fields arrive, and that a
 * copy answers physics queries while the template does not. The path runs from Json through
 * ObjectTree::LoadTemplate to Instantiate, and the copy is then probed with a ray and a sphere.
 */
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectTree.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

class PhysicsContent : public ::testing::Test, public PhysicsScene {
protected:
    // The "type" names in the JSON refer to engine component types, so these are registered before
    // a test loads anything.
    PhysicsContent() { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsContent, ColliderFieldsLoadAndCopiesTakePartInQueries) {
    const Json doc = Json::parse(R"({
        "$type": "GameObject", "name": "Plank", "layer": 8,
        "components": [
            {"type": "BoxCollider", "m_IsTrigger": false, "m_Center": [0, -0.25, 0], "m_Size": [2, 0.5, 4]},
            {"type": "Rigidbody", "m_IsKinematic": true, "m_Mass": 3}
        ],
        "children": [
            {"name": "Grip", "components": [{"type": "CapsuleCollider", "m_IsTrigger": true, "m_Radius": 0.2,
                                             "m_Height": 3, "m_Direction": 0}]},
            {"name": "Flat", "components": [{"type": "Rigidbody2D", "m_BodyType": "Kinematic"}]}
        ]
    })");
    LoadContext context("Prefabs/Plank.json");
    GameObject* prefab = ObjectTree::LoadTemplate(doc, AssetSource{"", "Plank", "", nullptr}, context);
    ASSERT_NE(prefab, nullptr);
    // Loading reports problems through the context, so a non-null prefab alone does not show that
    // the fields were read without errors.
    EXPECT_EQ(context.errors(), 0u);
    EXPECT_TRUE(Physics::OverlapSphere({0, -0.25f, 0}, 0.1f).empty()) << "a template is never found";

    GameObject* plank = Instantiate(prefab, Vector3(0, 0, 10), Quaternion::identity);
    RaycastHit hit;
    // The copy stands at z = 10, so its box covers x from -1 to 1 and z from 8 to 12, and the ray
    // comes down just inside one corner. With center y -0.25 and height 0.5 the top is at y = 0.
    // The mask selects layer 8, which the JSON gives to the plank.
    ASSERT_TRUE(Physics::Raycast({0.9f, 5, 11.9f}, Vector3::down, hit, 10, 1 << 8));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_EQ(hit.collider()->gameObject(), plank);
    EXPECT_TRUE(plank->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(plank->GetComponent<Rigidbody>()->mass(), 3.0f);
    auto* grip = plank->transform()->Find("Grip")->gameObject()->GetComponent<CapsuleCollider>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->direction(), 0);
    EXPECT_TRUE(grip->isTrigger());
    // The grip has no body of its own, so it belongs to the one on its parent.
    EXPECT_EQ(grip->attachedRigidbody(), plank->GetComponent<Rigidbody>());
    // Along x the grip reaches 1.5 from its centre.
    EXPECT_EQ(Physics::OverlapSphere({1.45f, 0, 10}, 0.01f).size(), 1u);
    EXPECT_EQ(plank->transform()->Find("Flat")->gameObject()->GetComponent<Rigidbody2D>()->bodyType(),
              RigidbodyType2D::Kinematic);
}

}  // namespace
}  // namespace engine::testing
