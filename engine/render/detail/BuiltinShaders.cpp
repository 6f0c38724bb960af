#include "engine/render/detail/BuiltinShaders.h"

#include <string>

#include "engine/render/ShaderSources.h"

namespace engine::detail {
namespace {

ShaderProperty ColorProp(std::string name, Color c) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Color, Vector4(c), {}, {}, {}};
}
ShaderProperty RangeProp(std::string name, float v, float lo, float hi) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Range, Vector4(v, 0, 0, 0), {}, Vector2(lo, hi), {}};
}
ShaderProperty TextureProp(std::string name, std::string fallback) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Texture, Vector4(), std::move(fallback), {}, {}};
}

ShaderPass Pass(std::string fragment, BlendMode blend = BlendMode::Opaque, bool zWrite = true,
                CullMode cull = CullMode::Back, bool zTest = true,
                std::string_view vertex = ShaderSources::kStandardVertex) {
    ShaderPass p;
    p.name = "Main";
    p.vertexSource = std::string(vertex);
    p.fragmentSource = std::move(fragment);
    p.blend = blend;
    p.zWrite = zWrite;
    p.cull = cull;
    p.zTest = zTest;
    return p;
}

constexpr const char* kFragmentInputs = R"GLSL(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
)GLSL";

std::string Frag(const char* body) { return std::string(kFragmentInputs) + body; }

const char* kUnlitColor = R"GLSL(
void main() { o_Color = _Color; }
)GLSL";

const char* kUnlitTexture = R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color; }
)GLSL";

const char* kVertexColored = R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color; }
)GLSL";

const char* kLit = R"GLSL(
void main() {
    vec4 albedo = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    float lambert = max(dot(n, engine_LightDirection.xyz), 0.0) * engine_LightDirection.w;
    vec3 light = engine_AmbientColor.rgb + engine_LightColor.rgb * lambert;
    o_Color = vec4(albedo.rgb * light, albedo.a);
}
)GLSL";

// The mask's red channel marks cut cells: there the ground shows instead of the grass. Where the
// trail camera's target (_GlobalEffectRT, centred on _Position, _OrthographicCamSize half-size)
// has red, the grass takes the projected shadow colour.
const char* kGrass = R"GLSL(
uniform sampler2D _GlobalEffectRT;
uniform float _OrthographicCamSize;
uniform vec4 _Position;
uniform float _HasRT;
void main() {
    vec3 n = normalize(v_Normal);
    float lambert = max(dot(n, engine_LightDirection.xyz), 0.0) * engine_LightDirection.w;
    vec3 light = engine_AmbientColor.rgb + engine_LightColor.rgb * lambert;
    vec4 grass = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    vec3 grassLit = mix(grass.rgb * _SelfShadowColor.rgb, grass.rgb, clamp(lambert, 0.0, 1.0)) * light;
    if (_HasRT > 0.5 && _OrthographicCamSize > 0.0) {
        vec2 rtUV = (v_WorldPos.xz - _Position.xz) / (2.0 * _OrthographicCamSize) + 0.5;
        if (rtUV.x >= 0.0 && rtUV.x <= 1.0 && rtUV.y >= 0.0 && rtUV.y <= 1.0) {
            float trail = texture(_GlobalEffectRT, rtUV).r;
            // Cut grass takes the projected shadow; a motif (_GrassCut 0) keeps its picture's colours.
            grassLit = mix(grassLit, grassLit * _ProjectedShadowColor.rgb, clamp(trail, 0.0, 1.0) * _GrassCut);
        }
    }
    vec4 ground = texture(_GroundTex, v_UV * _GroundTex_ST.xy + _GroundTex_ST.zw) * _GroundColor;
    // The patch mask: any red grows grass, as the cut grid counts it; elsewhere the ground shows.
    float grassHere = step(0.001, texture(_NoGrassTex, v_UV).r);
    o_Color = vec4(mix(ground.rgb * light, grassLit, grassHere), 1.0);
}
)GLSL";

// Blits: a_Position is already in clip space; no matrices.
constexpr const char* kBlitVertex = R"GLSL(
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_WorldPos = a_Position;
    v_Normal = vec3(0.0, 0.0, -1.0);
    v_UV = a_TexCoord0;
    v_Color = vec4(1.0);
    gl_Position = engine_MatrixVP * engine_ObjectToWorld * vec4(a_Position, 1.0);
}
)GLSL";

}  // namespace

std::vector<std::unique_ptr<Shader>> MakeBuiltinShaders() {
    std::vector<std::unique_ptr<Shader>> out;
    auto add = [&](std::string name, std::vector<ShaderProperty> props, ShaderPass pass, int queue) {
        std::vector<ShaderPass> passes;
        passes.push_back(std::move(pass));
        out.push_back(std::make_unique<Shader>(std::move(name), std::move(props), std::move(passes), queue));
    };
    add("Unlit/Color", {ColorProp("_Color", Color::white)}, Pass(Frag(kUnlitColor)), RenderQueue::Geometry);
    add("Unlit/Texture", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kUnlitTexture)), RenderQueue::Geometry);
    add("Unlit/Transparent", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false), RenderQueue::Transparent);
    add("Lit", {ColorProp("_Color", Color::white), TextureProp("_MainTex", "white")}, Pass(Frag(kLit)),
        RenderQueue::Geometry);
    add("Grass",
        {ColorProp("_Color", Color(0.35f, 0.75f, 0.25f)), ColorProp("_GroundColor", Color(0.55f, 0.4f, 0.25f)),
         ColorProp("_SelfShadowColor", Color(0.6f, 0.6f, 0.6f)),
         ColorProp("_ProjectedShadowColor", Color(0.5f, 0.5f, 0.5f)), TextureProp("_MainTex", "white"),
         TextureProp("_GroundTex", "white"), TextureProp("_NoGrassTex", "black"), RangeProp("_GrassCut", 0.5f, 0, 1)},
        Pass(Frag(kGrass)), RenderQueue::Geometry);
    add("Particles/Unlit", {TextureProp("_MainTex", "particle"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off), RenderQueue::Transparent);
    add("Particles/Additive", {TextureProp("_MainTex", "particle"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Additive, false, CullMode::Off), RenderQueue::Transparent);
    add("UI/Default", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off, false), RenderQueue::Transparent);
    add("Sprites/Default", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off), RenderQueue::Transparent);
    add("Hidden/Blit", {TextureProp("_MainTex", "white")},
        Pass(Frag(R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw); }
)GLSL"),
             BlendMode::Opaque, false, CullMode::Off, false, kBlitVertex),
        RenderQueue::Overlay);
    return out;
}

}  // namespace engine::detail
