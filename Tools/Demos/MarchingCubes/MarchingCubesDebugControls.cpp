/*
 * Edits a voxel grid with the mouse and keeps the main camera on an orbit round it. Start finds
 * the camera and sets the distance from the grid's size. Each Update then applies the wheel, and
 * either turns the view or edits the grid, before PlaceCamera rebuilds the camera's position from
 * m_SphericalCoordinates. Update checks the grid and camera handles first; the private helpers
 * rely on that when they use m_Grid directly.
 */
#include "Tools/Demos/MarchingCubes/MarchingCubesDebugControls.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SerializedTypes.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace Corvane::MarchingCubes::Demo {

using engine::Input;
using engine::Vector3;

void MarchingCubesDebugControls::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    m_CameraTransform = camera->transform();
    if (MarchingCubesGrid* grid = m_Grid.Get()) camera->transform()->LookAt(grid->GetCenter());
    // Replaces the distance loaded from content: a grid whose longest side is 4 starts at 8, and
    // Update lets it reach 16.
    m_SphericalCoordinates.z = 2.0f * LargestWorldSize();
}

float MarchingCubesDebugControls::LargestWorldSize() const {
    const MarchingCubesGrid* grid = m_Grid.Get();
    if (!grid) return 0.0f;
    const Vector3 size = grid->WorldSize();
    return std::max({size.x, size.y, size.z});
}

engine::Quaternion MarchingCubesDebugControls::OrbitRotation(float yaw, float pitch) {
    // The right-hand turn applies first: pitch tilts the offset, then yaw swings the tilted result
    // round the vertical.
    return engine::Quaternion::AngleAxis(yaw, Vector3::up) * engine::Quaternion::AngleAxis(pitch, Vector3::right);
}

void MarchingCubesDebugControls::Update() {
    MarchingCubesGrid* grid = m_Grid.Get();
    if (!grid || !m_CameraTransform.Get()) return;
    m_SphericalCoordinates.z = engine::Mathf::Clamp(
        m_SphericalCoordinates.z - WHEEL_FACTOR * Input::mouseScrollDelta().y, 0.0f, 4.0f * LargestWorldSize());
    if (Input::GetKey(engine::KeyCode::LeftAlt)) {
        // The reference point is reset on the press, so a new drag does not start with the
        // distance moved since the last one.
        if (Input::GetMouseButtonDown(0)) m_PreviousMousePosition = Input::mousePosition();
        if (Input::GetMouseButton(0)) {
            const Vector3 mouse = Input::mousePosition();
            // A move of 10 pixels turns the view by 3 degrees.
            m_SphericalCoordinates.x += (mouse.x - m_PreviousMousePosition.x) * DEGREES_PER_PIXEL;
            // Moving the mouse up lowers the pitch. Stopping at 89.9 degrees keeps the view off
            // the vertical, where LookAt would have no clear up direction.
            m_SphericalCoordinates.y = engine::Mathf::Clamp(
                m_SphericalCoordinates.y - (mouse.y - m_PreviousMousePosition.y) * DEGREES_PER_PIXEL, -MAX_PITCH,
                MAX_PITCH);
            m_PreviousMousePosition = mouse;
        }
    } else {
        // Tests the held state, so digging repeats every frame until the button is let go.
        if (Input::GetMouseButton(0)) AlterUnderMouse(true);
        if (Input::GetMouseButton(1)) AlterUnderMouse(false);
        if (Input::GetMouseButton(2)) {
            grid->Fill(Vector3::zero, m_Radius);
            grid->UpdateGrid();
        }
    }
    PlaceCamera();
}

void MarchingCubesDebugControls::PlaceCamera() {
    engine::Transform* camera = m_CameraTransform.Get();
    Vector3 center = m_Grid->GetCenter();
    // Falls back to the world origin, as a NaN centre would carry over into the camera's position.
    if (std::isnan(center.x)) center = Vector3::zero;
    const engine::Quaternion rotation = OrbitRotation(m_SphericalCoordinates.x, m_SphericalCoordinates.y);
    // With yaw 0, pitch 20 and distance 10 the offset is about (0, 3.4, -9.4): behind the centre
    // and above it.
    camera->SetPosition(center + rotation * Vector3(0.0f, 0.0f, -1.0f) * m_SphericalCoordinates.z);
    camera->LookAt(center);
}

void MarchingCubesDebugControls::AlterUnderMouse(bool dig) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, RAY_LENGTH)) {
        engine::DebugDraw::Line(ray.origin(), hit.point, engine::Color::green, LINE_DURATION);
        if (dig)
            m_Grid->Dig(hit.point, m_Radius);
        else
            m_Grid->Fill(hit.point, m_Radius);
        // Both edits are followed by one grid update, and a miss skips it.
        m_Grid->UpdateGrid();
    } else {
        engine::DebugDraw::Line(ray.origin(), ray.origin() + ray.direction() * RAY_LENGTH, engine::Color::red,
                                LINE_DURATION);
    }
}

void RegisterMarchingCubesDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<MarchingCubesDebugControls>(
        "Corvane.MarchingCubes.Demo.MarchingCubesDebugControls", CORVANE_MODULE);
}

}  // namespace Corvane::MarchingCubes::Demo
