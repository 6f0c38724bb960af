/*
 * Digs into a marching-squares grid where the mouse ray meets the scene, for as long as the left
 * button is held. Each Update casts one ray from the main camera, draws it for debugging, cuts a
 * circle or a rectangle at the hit point and then updates the grid.
 */
#include "Tools/Demos/MarchingSquares/MarchingSquaresDebugControls.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Messages.h"

namespace Corvane::MarchingSquares::Demo {

// Looked up once, on this component's own object.
void MarchingSquaresDebugControls::Awake() { m_DepthComponent = GetComponent<MarchingSquaresDepth>(); }

void MarchingSquaresDebugControls::Update() {
    MarchingSquaresGrid* grid = m_Grid.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!grid || !camera || !engine::Input::GetMouseButton(0)) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, RAY_LENGTH)) {
        engine::DebugDraw::Line(ray.origin(), ray.origin() + ray.direction() * RAY_LENGTH, engine::Color::red,
                                LINE_DURATION);
        // A miss ends the frame here, with the red line drawn and the grid neither dug nor
        // updated.
        return;
    }
    engine::DebugDraw::Line(ray.origin(), hit.point, engine::Color::green, LINE_DURATION);
    // The method picks the Dig overload: a circle needs only a radius, while every other value
    // takes the rectangle's size and rotation.
    if (m_DigMethod == DigMethod::Circle)
        grid->Dig(hit.point, m_CircleRadius);
    else
        grid->Dig(hit.point, m_RectangleSize, m_RectangleRotation);
    grid->UpdateGrid();
}

void RegisterMarchingSquaresDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<MarchingSquaresDebugControls>(
        "Corvane.MarchingSquares.Demo.MarchingSquaresDebugControls", CORVANE_MODULE);
    // Content reaches the toggle by this string, so it must stay the same if the method is
    // renamed.
    engine::MessageRegistry::Register<MarchingSquaresDebugControls>("OnToggleRectangle",
                                                                    &MarchingSquaresDebugControls::OnToggleRectangle);
}

}  // namespace Corvane::MarchingSquares::Demo
