// "joysticks": a marker on the ground steered by either of two thumb joysticks, a base and knob
// that jumps to the finger on the left, an arrow that stretches toward the finger on the right.
#include "Corvane/Modules/ControlLibrary/Joysticks/JoystickTypes.h"
#include "Corvane/Modules/ControlLibrary/Joysticks/MovableVirtualJoystick.h"
#include "Corvane/Modules/ControlLibrary/Joysticks/StretchableJoystick.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

// Moves its object over the ground along the sum of both joysticks' directions, inside a square.
class JoystickMarker : public engine::Component {
public:
    engine::Handle<Corvane::MovableVirtualJoystick> m_Movable;
    engine::Handle<Corvane::StretchableJoystick> m_Stretchable;
    float m_Speed = 3.0f;
    float m_HalfExtent = 4.5f;

    void Update() override {
        engine::Vector3 direction = engine::Vector3::zero;
        if (const auto* movable = m_Movable.Get()) direction += movable->NormalizedDirection3D();
        if (const auto* stretchable = m_Stretchable.Get()) direction += stretchable->NormalizedDirection3D();
        if (direction.magnitude() > 1.0f) direction = direction.normalized();
        engine::Vector3 p = transform()->position() + direction * (m_Speed * engine::Time::deltaTime());
        p.x = engine::Mathf::Clamp(p.x, -m_HalfExtent, m_HalfExtent);
        p.z = engine::Mathf::Clamp(p.z, -m_HalfExtent, m_HalfExtent);
        transform()->SetPosition(p);
    }
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Movable", m_Movable);
        v("m_Stretchable", m_Stretchable);
        v("m_Speed", m_Speed);
        v("m_HalfExtent", m_HalfExtent);
    }
};

const DemoRegistration kJoysticks{
    "joysticks", "two on-screen joysticks steer a marker on the ground", [](engine::World& world) {
        engine::RegisterUITypes();
        Corvane::RegisterJoystickTypes();
        engine::SerializedTypes::Register<JoystickMarker>("Demos.JoystickMarker", "demos");
        LoadContentScene(world, "joysticks", "Joysticks.json");
    }};

}  // namespace
}  // namespace demos
