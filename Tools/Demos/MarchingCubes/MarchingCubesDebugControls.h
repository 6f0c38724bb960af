#pragma once
// Digging and filling a voxel grid with the mouse, and an orbit camera round it. Left button:
// dig under the pointer; right: fill under it; middle: fill a sphere at the world origin; the
// wheel moves the camera in and out; Left Alt with the left button turns the view instead of
// digging. The pointer's ray (20 units) shows as a green line to what it hit, or a red one when it
// hit nothing, for half a second.
#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Corvane::MarchingCubes::Demo {

class MarchingCubesDebugControls : public engine::Component {
public:
    static constexpr float RAY_LENGTH = 20.0f;
    static constexpr float LINE_DURATION = 0.5f;
    static constexpr float WHEEL_FACTOR = 0.2f;
    static constexpr float DEGREES_PER_PIXEL = 0.3f;
    static constexpr float MAX_PITCH = 89.9f;

    engine::Handle<MarchingCubesGrid> m_Grid;
    float m_Radius = 0.05f;
    // yaw (degrees), pitch (degrees), distance
    engine::Vector3 m_SphericalCoordinates{30.0f, 20.0f, 10.0f};
    engine::Vector3 m_PreviousMousePosition;

    void Start() override;
    void Update() override;

    engine::Transform* CameraTransform() const { return m_CameraTransform.Get(); }
    // The camera's turn for a yaw and a pitch: the yaw about the world's up, the pitch about the
    // world's right, so that pitch raises the camera over the grid whatever the yaw.
    static engine::Quaternion OrbitRotation(float yaw, float pitch);

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Grid", m_Grid);
        v("m_Radius", m_Radius);
        v("m_SphericalCoordinates", m_SphericalCoordinates);
    }

private:
    float LargestWorldSize() const;
    // Digs (or fills) a sphere where the pointer's ray meets the scene; a miss changes nothing.
    void AlterUnderMouse(bool dig);
    void PlaceCamera();

    engine::Handle<engine::Transform> m_CameraTransform;
};

// Names the controls for content.
void RegisterMarchingCubesDemoTypes();

}  // namespace Corvane::MarchingCubes::Demo
