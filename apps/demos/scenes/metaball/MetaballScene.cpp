// "metaball": coloured blobs drift on their own paths; a camera renders them into a target with
// the metaball blur, and a quad in front of the main camera shows that target through the
// cut-off material, so blobs that come near each other merge.
#include <memory>

#include "Corvane/Modules/MetaballBlur/MetaballBlurTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace demos {
namespace {

// Drifts about where it started on a Lissajous path.
class BlobDrift : public engine::Component {
public:
    engine::Vector2 m_Amplitude = engine::Vector2(1.5f, 2.5f);
    engine::Vector2 m_Frequency = engine::Vector2(0.5f, 0.3f);
    float m_Phase = 0.0f;

    void Start() override { m_Centre = transform()->position(); }
    void Update() override {
        const float t = engine::Time::time();
        transform()->SetPosition(
            m_Centre + engine::Vector3(m_Amplitude.x * engine::Mathf::Sin(m_Frequency.x * t + m_Phase),
                                       m_Amplitude.y * engine::Mathf::Sin(m_Frequency.y * t + 1.3f * m_Phase), 0.0f));
    }
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Amplitude", m_Amplitude);
        v("m_Frequency", m_Frequency);
        v("m_Phase", m_Phase);
    }

private:
    engine::Vector3 m_Centre;
};

// Gives the blob camera a target of a fraction of the screen and stretches the screen quad over
// the view, showing that target through its own cut-off material.
class MetaballScreen : public engine::Component {
public:
    engine::Handle<engine::Camera> m_BlobCamera;
    engine::Handle<engine::MeshRenderer> m_Screen;
    int m_Downscale = 2;

    void Start() override {
        engine::Camera* camera = m_BlobCamera.Get();
        engine::MeshRenderer* screen = m_Screen.Get();
        if (!camera || !screen) return;
        const int d = m_Downscale < 1 ? 1 : m_Downscale;
        m_Target =
            std::make_unique<engine::RenderTexture>(engine::Screen::width() / d, engine::Screen::height() / d, 24);
        m_Target->SetName("Metaball blobs");
        camera->SetTargetTexture(m_Target.get());
        screen->material()->SetMainTexture(m_Target.get());
        const float height = 2.0f * camera->orthographicSize();
        const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
        screen->transform()->SetLocalScale(engine::Vector3(height * aspect, height, 1.0f));
    }
    void OnDestroy() override {
        if (engine::Camera* camera = m_BlobCamera.Get()) camera->SetTargetTexture(nullptr);
        if (engine::MeshRenderer* screen = m_Screen.Get()) screen->material()->SetMainTexture(nullptr);
    }
    void VisitFields(engine::FieldVisitor& v) {
        v("m_BlobCamera", m_BlobCamera);
        v("m_Screen", m_Screen);
        v("m_Downscale", m_Downscale);
    }

private:
    std::unique_ptr<engine::RenderTexture> m_Target;
};

const DemoRegistration kMetaball{"metaball", "moving blobs blurred and cut off into merging metaballs",
                                 [](engine::World& world) {
                                     Corvane::RegisterMetaballBlurTypes();
                                     engine::SerializedTypes::Register<BlobDrift>("Demos.BlobDrift", "demos");
                                     engine::SerializedTypes::Register<MetaballScreen>("Demos.MetaballScreen", "demos");
                                     LoadContentScene(world, "metaball", "Metaball.json");
                                 }};

}  // namespace
}  // namespace demos
