/*
 * Holds the GLSL text of the metaball shaders and hands each one to the engine's shader registry
 * as a single-pass shader. Small helpers fill in the property and pass records, so the
 * registration reads like a table. The blur shader draws opaque, while the cutoff shader is
 * alpha-blended in the transparent queue and takes its vertex stage from the engine's shared
 * sources.
 */
#include "Corvane/Modules/MetaballBlur/MetaballShaders.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

namespace Corvane {
namespace {

constexpr const char* kBlitVertex = R"GLSL(
out vec2 v_UV;
void main() {
    v_UV = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = engine_MatrixVP * engine_ObjectToWorld * vec4(a_Position, 1.0);
}
)GLSL";

// The four samples weigh a quarter each, so a flat area keeps its value: four taps of 0.8 sum to
// 3.2 and come out as 0.8.
constexpr const char* kFourTap = R"GLSL(
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 texel = _MainTex_TexelSize.xy;
    vec4 sum = texture(_MainTex, v_UV + _BlitTap0.xy * texel) + texture(_MainTex, v_UV + _BlitTap1.xy * texel) +
               texture(_MainTex, v_UV + _BlitTap2.xy * texel) + texture(_MainTex, v_UV + _BlitTap3.xy * texel);
    o_Color = sum * 0.25;
}
)GLSL";

// With the defaults 0.35 and 0.03 the edge fades in between alpha 0.32 and 0.38, and 0.35 gives
// half. _Softness must stay above zero, because GLSL leaves smoothstep undefined when its edges
// meet. The 0.0001 floor keeps an empty texel from dividing by zero.
constexpr const char* kCutoff = R"GLSL(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw);
    float inside = smoothstep(_Cutoff - _Softness, _Cutoff + _Softness, c.a);
    o_Color = vec4(c.rgb / max(c.a, 0.0001) * _Color.rgb, inside * _Color.a);
}
)GLSL";

engine::ShaderProperty Prop(std::string name, engine::ShaderPropertyType type, engine::Vector4 value,
                            std::string texture = {}) {
    return engine::ShaderProperty{std::move(name), type, value, std::move(texture), {}, {}};
}

engine::ShaderPass Pass(std::string vertex, std::string fragment, engine::BlendMode blend) {
    engine::ShaderPass p;
    p.name = "Main";
    p.vertexSource = std::move(vertex);
    p.fragmentSource = std::move(fragment);
    p.blend = blend;
    // Blended passes leave depth alone, so a see-through surface does not hide what is drawn
    // behind it later.
    p.zWrite = blend == engine::BlendMode::Opaque;
    p.cull = engine::CullMode::Off;
    return p;
}

}  // namespace

void RegisterMetaballShaders() {
    // Finding the blur shader stands for both, since the two are registered together.
    if (engine::Shader::Find("Hidden/MetaballBlur")) return;
    using T = engine::ShaderPropertyType;
    engine::Shader::Register(std::make_unique<engine::Shader>(
        "Hidden/MetaballBlur",
        std::vector<engine::ShaderProperty>{Prop("_MainTex", T::Texture, {}, "white"), Prop("_BlitTap0", T::Vector, {}),
                                            Prop("_BlitTap1", T::Vector, {}), Prop("_BlitTap2", T::Vector, {}),
                                            Prop("_BlitTap3", T::Vector, {})},
        std::vector<engine::ShaderPass>{Pass(kBlitVertex, kFourTap, engine::BlendMode::Opaque)}));
    engine::Shader::Register(std::make_unique<engine::Shader>(
        "Corvane/MetaballCutoff",
        std::vector<engine::ShaderProperty>{Prop("_MainTex", T::Texture, {}, "black"),
                                            Prop("_Color", T::Color, engine::Vector4(1, 1, 1, 1)),
                                            Prop("_Cutoff", T::Range, engine::Vector4(0.35f, 0, 0, 0)),
                                            Prop("_Softness", T::Range, engine::Vector4(0.03f, 0, 0, 0))},
        std::vector<engine::ShaderPass>{
            Pass(std::string(engine::ShaderSources::kStandardVertex), kCutoff, engine::BlendMode::Alpha)},
        engine::RenderQueue::Transparent));
}

}  // namespace Corvane
