/*
 * Samples the path once in Start and places a sphere at each sample. The path component must sit
 * on the same object; without it a warning is logged and nothing is created.
 */
#include "Corvane/Modules/BezierCurve/BezierCurveDemo.h"

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

// What a primitive made in the editor would carry: the engine's default lit material.
engine::Material* SphereMaterial() {
    // Created on the first call and shared by the spheres of every demo instance.
    static engine::Material* material = new engine::Material();
    return material;
}

}  // namespace

void BezierCurveDemo::Start() {
    const BezierPath* path = GetComponent<BezierPath>();
    if (!path) {
        Debug::LogWarning("[BezierCurve] The demo needs a BezierPath on its object", this);
        return;
    }
    for (const engine::Vector3& point : path->CalculateEvenlySpacedPoints(m_Spacing, m_Resolution)) {
        engine::GameObject* sphere = engine::GameObject::Create("Sphere");
        sphere->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Sphere));
        sphere->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(SphereMaterial());
        // The path returns samples in world space, so they are set as world positions without
        // conversion.
        sphere->transform()->SetPosition(point);
        // The scale follows the spacing: 0.1 gives 0.05, so denser samples get smaller spheres.
        sphere->transform()->SetLocalScale(engine::Vector3::one * (m_Spacing * 0.5f));
        m_spheres.emplace_back(sphere);
    }
}

}  // namespace Corvane
