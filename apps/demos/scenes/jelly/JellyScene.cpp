// "jelly": a spinning jelly ball wobbles where it is clicked (or touched) and where a swinging
// ball bumps into its side.
#include "Corvane/Modules/Jelly/JellyTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace demos {
namespace {

// Swings its object along x about where it started, keeping its rigid body's velocity in step.
class SwingX : public engine::Component {
public:
    float m_Amplitude = 0.6f;
    float m_Speed = 2.0f;

    void Start() override { m_Centre = transform()->position(); }
    void Update() override {
        const float t = engine::Time::time();
        transform()->SetPosition(m_Centre + engine::Vector3(m_Amplitude * engine::Mathf::Sin(m_Speed * t), 0.0f, 0.0f));
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->SetVelocity(engine::Vector3(m_Amplitude * m_Speed * engine::Mathf::Cos(m_Speed * t), 0.0f, 0.0f));
    }
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Amplitude", m_Amplitude);
        v("m_Speed", m_Speed);
    }

private:
    engine::Vector3 m_Centre;
};

const DemoRegistration kJelly{"jelly",
                              "a spinning jelly ball wobbles where it is clicked and where a moving ball touches it",
                              [](engine::World& world) {
                                  engine::RegisterPhysicsTypes();
                                  Corvane::RegisterJellyTypes();
                                  engine::SerializedTypes::Register<SwingX>("Demos.SwingX", "demos");
                                  LoadContentScene(world, "jelly", "Jelly.json");
                              }};

}  // namespace
}  // namespace demos
