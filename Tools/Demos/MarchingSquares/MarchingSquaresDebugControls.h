#pragma once
// Digging a marching-squares plate with the mouse: while the left button is held, the pointer's
// ray (20 units) finds the plate and a disk or a turned rectangle is dug there, shown by a green
// line to the hit (red along the ray on a miss, which digs nothing) for half a second.
#include "Corvane/Modules/MarchingSquares/MarchingSquaresDepth.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Corvane::MarchingSquares::Demo {

class MarchingSquaresDebugControls : public engine::Component {
public:
    enum class DigMethod { Circle = 0, Rectangle = 1 };

    static constexpr float RAY_LENGTH = 20.0f;
    static constexpr float LINE_DURATION = 0.5f;

    engine::Handle<MarchingSquaresGrid> m_Grid;
    DigMethod m_DigMethod = DigMethod::Circle;
    float m_CircleRadius = 0.05f;
    engine::Vector2 m_RectangleSize{0.05f, 0.05f};
    float m_RectangleRotation = 0.0f;

    void Awake() override;
    void Update() override;

    // The scene's toggle: on digs rectangles, off disks.
    void OnToggleRectangle(bool on) { m_DigMethod = on ? DigMethod::Rectangle : DigMethod::Circle; }
    MarchingSquaresDepth* DepthComponent() const { return m_DepthComponent.Get(); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Grid", m_Grid);
        v("m_DigMethod", m_DigMethod);
        v("m_CircleRadius", m_CircleRadius);
        v("m_RectangleSize", m_RectangleSize);
        v("m_RectangleRotation", m_RectangleRotation);
    }

private:
    engine::Handle<MarchingSquaresDepth> m_DepthComponent;
};

inline std::span<const engine::EnumName> EnumNames(MarchingSquaresDebugControls::DigMethod) {
    using M = MarchingSquaresDebugControls::DigMethod;
    static constexpr engine::EnumName names[] = {{"Circle", M::Circle}, {"Rectangle", M::Rectangle}};
    return names;
}

// Names the controls and the toggle's handler for content.
void RegisterMarchingSquaresDemoTypes();

}  // namespace Corvane::MarchingSquares::Demo
