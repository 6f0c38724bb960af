/*
 * Builds a child image with an additive material and moves it across the element with a tween that
 * starts the next sweep when it completes. Beside each tween runs a coroutine that raises
 * OnFinished part of the way through; both share m_hasTriggered, so neither raises the event a
 * second time in one sweep. Awake has to come before OnEnable, because it creates the child and
 * measures the distance that a sweep covers. ShinyStar subscribes to the event and plays a scale
 * tween in answer.
 */
#include "Corvane/Widgets/ShinyEffect/ShinyEffect.h"

#include <memory>
#include <vector>

#include "engine/assets/SerializedTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

namespace {

// The UI's vertex-coloured texture, added onto what is behind it (scaled by its alpha).
constexpr const char* kShineFragment = R"GLSL(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color; }
)GLSL";

// Called from type registration and from each effect's Awake; whichever comes first registers the
// shader, and later calls find it by name.
void RegisterShineShader() {
    if (engine::Shader::Find(ShinyEffect::SHADER_NAME)) return;
    using T = engine::ShaderPropertyType;
    engine::ShaderPass pass;
    pass.name = "Main";
    pass.vertexSource = std::string(engine::ShaderSources::kStandardVertex);
    pass.fragmentSource = kShineFragment;
    pass.blend = engine::BlendMode::Additive;
    // The glint goes over what is already drawn, so depth is neither tested nor written, and
    // without culling a mirrored sprite still shows.
    pass.zWrite = false;
    pass.zTest = false;
    pass.cull = engine::CullMode::Off;
    engine::Shader::Register(std::make_unique<engine::Shader>(
        ShinyEffect::SHADER_NAME,
        std::vector<engine::ShaderProperty>{
            engine::ShaderProperty{"_MainTex", T::Texture, {}, "white", {}, {}},
            engine::ShaderProperty{"_Color", T::Color, engine::Vector4(1, 1, 1, 1), {}, {}, {}}},
        std::vector<engine::ShaderPass>{pass}, engine::RenderQueue::Transparent));
}

}  // namespace

void RegisterShinyEffectTypes() {
    RegisterShineShader();
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<ShinyEffect>("Corvane.ShinyEffect", CORVANE_MODULE);
    engine::SerializedTypes::Register<ShinyStar>("Corvane.ShinyStar", CORVANE_MODULE);
}

// The instance number keeps elements with equal names apart; with the name alone, disabling one
// would kill the other's sweep too.
std::string ShinyEffect::TweenId() const {
    return gameObject()->name() + std::to_string(gameObject()->GetInstanceID());
}

void ShinyEffect::Awake() {
    RegisterShineShader();
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    effect->SetLayer(gameObject()->layer());
    auto* rect = effect->AddComponent<engine::RectTransform>();
    effect->transform()->SetParent(transform(), false);
    effect->AddComponent<engine::CanvasRenderer>();
    auto* image = effect->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    rect->SetLocalPosition(engine::Vector3::zero);
    rect->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, m_SpriteRotation));
    rect->SetLocalScale(engine::Vector3::one);
    if (engine::Shader* shader = engine::Shader::Find(SHADER_NAME)) {
        // The material belongs to this component and the image gets only a raw pointer, so
        // m_Material has to be kept as long as the image draws with it.
        m_Material = std::make_unique<engine::Material>(shader);
        image->SetMaterial(m_Material.get());
    }
    engine::Sprite* sprite = m_ShinySprite.Get();
    image->SetSprite(sprite);
    engine::Color color = m_SpriteColor;
    // m_SpriteAlpha replaces the alpha of m_SpriteColor; the two are not multiplied.
    color.a = m_SpriteAlpha;
    image->SetColor(color);

    const auto* element = dynamic_cast<const engine::RectTransform*>(transform());
    const float height = element ? element->rect().height : 0.0f;
    const float elementWidth = element ? element->rect().width : 0.0f;
    float width = 0.0f;
    // Keeps the sprite's proportions at the element's height: a 64 x 128 texture on an element 100
    // high becomes 50 wide. Without a usable texture the width stays 0.
    if (sprite && sprite->texture() && sprite->texture()->height() > 0)
        width =
            static_cast<float>(sprite->texture()->width()) / static_cast<float>(sprite->texture()->height()) * height;
    rect->SetSizeDelta(engine::Vector2(width, height));
    // For a centred, unrotated sprite 50 wide on an element 300 wide the span is 350: its centre
    // runs from -175 to 175, and at -175 its right edge just touches the element's left edge at
    // -150.
    m_spanX = width + elementWidth;
    m_effectObject = effect;
}

void ShinyEffect::OnEnable() { UpdateShiny(); }

void ShinyEffect::OnDisable() {
    // Both clocks have to stop: a tween left running would start new sweeps from its completion
    // handler, and the timer could still raise the event.
    engine::Tweens::Kill(TweenId(), false);
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
}

// Starts one sweep from the left. The tween's completion calls it again, which makes the loop
// endless.
void ShinyEffect::UpdateShiny() {
    engine::GameObject* effect = m_effectObject.Get();
    if (!effect) return;
    m_hasTriggered = false;
    effect->transform()->SetLocalPosition(engine::Vector3(-m_spanX / 2.0f, 0.0f, 0.0f));
    engine::Tweens::LocalMove(effect->transform(), engine::Vector3(m_spanX / 2.0f, 0.0f, 0.0f), m_Duration)
        .SetEase(m_Curve)
        .SetDelay(m_Delay)
        .SetId(TweenId())
        .OnComplete([this] {
            // A sweep whose event is due at its very end may complete in the frame the timer
            // would fire: the event still comes once, before the next sweep starts.
            if (!m_hasTriggered && m_EndEventTrigger >= 1.0f) {
                m_hasTriggered = true;
                OnFinished.Invoke();
            }
            UpdateShiny();
        });
    // A timer left over from the previous sweep would raise the event early and use up this
    // sweep's m_hasTriggered.
    if (m_routine) StopCoroutine(m_routine);
    m_routine = StartCoroutine(EventTimer());
}

engine::Routine ShinyEffect::EventTimer() {
    if (m_Delay > 0.0f) co_await engine::WaitForSeconds(m_Delay);
    // With a delay of 0.5 s, a duration of 2 s and a trigger of 0.75, the event is due 0.5 + 1.5 =
    // 2 s after the sweep was started.
    co_await engine::WaitForSeconds(m_Duration * m_EndEventTrigger);
    if (!m_hasTriggered) {
        m_hasTriggered = true;
        OnFinished.Invoke();
    }
}

void ShinyStar::Awake() {
    if (ShinyEffect* effect = m_ShinyEffect.Get())
        m_subscription = effect->OnFinished.Subscribe([this] { Pop(); }, this);
}

void ShinyStar::OnDestroy() { m_subscription = {}; }

void ShinyStar::Pop() {
    // Starts from nothing on each pop, whatever scale the star had before.
    transform()->SetLocalScale(engine::Vector3::zero);
    engine::Tweens::Scale(transform(), engine::Vector3::one, m_ScaleDuration).SetEase(m_ScaleCurve);
}

}  // namespace Corvane
