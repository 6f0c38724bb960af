/*
 * Assembles GLSL text and draw state into Shader objects. Small helpers shape the properties and
 * the pass, and Frag puts the shared inputs in front of a fragment body. MakeBuiltinShaders then
 * joins a name, a property list, one pass and a render queue for each shader. A body and its
 * property list are written apart, so a change to what a body reads has to be matched in the list.
 */
#include "engine/render/detail/BuiltinShaders.h"

#include <string>

#include "engine/render/ShaderSources.h"

namespace engine::detail {
namespace {

// The colour travels in the same vector slot that holds a range's value; the fallback and the
// limits stay empty.
ShaderProperty ColorProp(std::string name, Color c) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Color, Vector4(c), {}, {}, {}};
}
// The value sits in x and the limits in a separate Vector2: _GrassCut becomes (0.5, 0, 0, 0) with
// limits (0, 1). Nothing here clamps v to them.
ShaderProperty RangeProp(std::string name, float v, float lo, float hi) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Range, Vector4(v, 0, 0, 0), {}, Vector2(lo, hi), {}};
}
ShaderProperty TextureProp(std::string name, std::string fallback) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Texture, Vector4(), std::move(fallback), {}, {}};
}

// The defaults describe a solid mesh: opaque, depth written and tested, back faces culled.
// Arguments are positional, so a pass that changes only a late one has to spell out those before
// it.
ShaderPass Pass(std::string fragment, BlendMode blend = BlendMode::Opaque, bool zWrite = true,
                CullMode cull = CullMode::Back, bool zTest = true,
                std::string_view vertex = ShaderSources::kStandardVertex) {
    ShaderPass p;
    p.name = "Main";
    // The view is copied, so the pass owns its source and does not depend on the caller's text.
    p.vertexSource = std::string(vertex);
    p.fragmentSource = std::move(fragment);
    p.blend = blend;
    p.zWrite = zWrite;
    p.cull = cull;
    p.zTest = zTest;
    return p;
}

// These names and types have to agree with the outputs of the vertex stage, or the program will
// not link; kBlitVertex declares the same four.
constexpr const char* kFragmentInputs = R"GLSL(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
)GLSL";

// Lets a body use v_UV or o_Color without declaring them. _Color, _MainTex and _MainTex_ST are
// declared neither here nor in the bodies, so their declarations have to be put ahead of this text
// before it is compiled.
std::string Frag(const char* body) { return std::string(kFragmentInputs) + body; }

const char* kUnlitColor = R"GLSL(
void main() { o_Color = _Color; }
)GLSL";

// _MainTex_ST scales by xy, then offsets by zw: a UV of (0.5, 0.5) with (2, 2, 0.1, 0) samples at
// (1.1, 1.0). The vertex colour is ignored, unlike in kVertexColored.
const char* kUnlitTexture = R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color; }
)GLSL";

// Shared by the transparent, particle, UI and sprite shaders. Alpha multiplies too: texture 0.5,
// _Color 0.5 and vertex 1 give 0.25.
const char* kVertexColored = R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color; }
)GLSL";

// Diffuse light plus ambient. The normal is normalized again because interpolation shortens it,
// and max keeps faces turned from the light at ambient instead of darkening them further. The
// light direction's w scales the diffuse part, so 0 leaves ambient alone. With ambient 0.2, light
// 1, w 1 and a dot product of 0.5, the albedo is multiplied by 0.7. Alpha is left unlit.
const char* kLit = R"GLSL(
void main() {
    vec4 albedo = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    float lambert = max(dot(n, engine_LightDirection.xyz), 0.0) * engine_LightDirection.w;
    vec3 light = engine_AmbientColor.rgb + engine_LightColor.rgb * lambert;
    o_Color = vec4(albedo.rgb * light, albedo.a);
}
)GLSL";

// Grass seen from above, in world space so that neighbouring patches join up. Uncut grass is
// tall: tufts of blades, light at the tips and self-shadowed at the base. Where the trail
// camera's target (_GlobalEffectRT, centred on _Position, _OrthographicCamSize half-size) has red,
// the tool has mown it: short, even and lighter, and where the tall grass beside it stands
// between it and the sun, it lies in the projected shadow (_ProjectedShadowColor, blended by its
// alpha). _GrassCut says how far the mown grass pales: 1 for plain grass, 0 for a motif, whose
// picture keeps its colours (it still shows its cut as short grass under the shadow). The mask's
// red channel says where grass grows at all; elsewhere the ground shows.
const char* kGrass = R"GLSL(
uniform sampler2D _GlobalEffectRT;
uniform float _OrthographicCamSize;
uniform vec4 _Position;
uniform float _HasRT;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// x: how far along its blade a point lies (0 base, 1 tip); y: the tuft's own brightness.
vec2 Tuft(vec2 xz, vec2 perUnit) {
    vec2 q = xz * perUnit;
    q.x += Hash(vec2(floor(q.y), 3.7));  // rows staggered so tufts do not line up
    vec2 cell = floor(q);
    vec2 f = fract(q);
    float lean = (Hash(cell + 11.0) - 0.5) * 0.6;
    float across = abs(f.x - 0.5 - lean * f.y) * 2.0;
    float along = clamp(f.y * (1.15 - 0.6 * across), 0.0, 1.0);
    return vec2(along, 0.85 + 0.3 * Hash(cell));
}

float Trail(vec2 uv) {
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return 0.0;
    return clamp(texture(_GlobalEffectRT, uv).r, 0.0, 1.0);
}

void main() {
    vec3 n = normalize(v_Normal);
    float lambert = max(dot(n, engine_LightDirection.xyz), 0.0) * engine_LightDirection.w;
    vec3 light = engine_AmbientColor.rgb + engine_LightColor.rgb * lambert;
    vec3 grass = (texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color).rgb;
    vec3 sunlit = mix(_SelfShadowColor.rgb, vec3(1.0), clamp(lambert, 0.0, 1.0));

    vec2 tall = Tuft(v_WorldPos.xz, vec2(9.0, 3.0));
    vec3 tallGrass = grass * tall.y * mix(_SelfShadowColor.rgb, vec3(1.0), 0.55 + 0.45 * tall.x);
    vec3 colour = tallGrass * sunlit * light;

    float cut = 0.0;
    float shade = 0.0;
    if (_HasRT > 0.5 && _OrthographicCamSize > 0.0) {
        vec2 rtUV = (v_WorldPos.xz - _Position.xz) / (2.0 * _OrthographicCamSize) + 0.5;
        cut = Trail(rtUV);
        // Tall grass a quarter of a unit towards the sun shades the mown strip beside it.
        vec2 sun = engine_LightDirection.xz;
        sun = dot(sun, sun) > 0.0025 ? normalize(sun) : vec2(0.0, 1.0);
        shade = cut * (1.0 - Trail(rtUV + sun * 0.25 / (2.0 * _OrthographicCamSize)));
    }
    if (cut > 0.0) {
        vec2 stubble = Tuft(v_WorldPos.xz, vec2(26.0, 26.0));
        vec3 mown = mix(grass, vec3(1.0, 0.97, 0.72), 0.12 + 0.2 * _GrassCut) * (0.95 + 0.08 * stubble.x);
        vec3 mownLit = mown * sunlit * light;
        mownLit = mix(mownLit, _ProjectedShadowColor.rgb, _ProjectedShadowColor.a * shade);
        colour = mix(colour, mownLit, cut);
    }
    vec4 ground = texture(_GroundTex, v_UV * _GroundTex_ST.xy + _GroundTex_ST.zw) * _GroundColor;
    // The patch mask: any red grows grass, as the cut grid counts it.
    float grassHere = step(0.001, texture(_NoGrassTex, v_UV).r);
    o_Color = vec4(mix(ground.rgb * light, colour, grassHere), 1.0);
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

// Each call makes a new set owned by the caller, in the order of the add calls below.
std::vector<std::unique_ptr<Shader>> MakeBuiltinShaders() {
    std::vector<std::unique_ptr<Shader>> out;
    auto add = [&](std::string name, std::vector<ShaderProperty> props, ShaderPass pass, int queue) {
        // Filled with push_back because a braced list would copy the pass and both its source
        // strings.
        std::vector<ShaderPass> passes;
        passes.push_back(std::move(pass));
        out.push_back(std::make_unique<Shader>(std::move(name), std::move(props), std::move(passes), queue));
    };
    add("Unlit/Color", {ColorProp("_Color", Color::white)}, Pass(Frag(kUnlitColor)), RenderQueue::Geometry);
    add("Unlit/Texture", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kUnlitTexture)), RenderQueue::Geometry);
    // Depth is tested but not written, so a see-through surface does not block what is drawn
    // behind it later. Back faces are still culled, unlike for sprites.
    add("Unlit/Transparent", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false), RenderQueue::Transparent);
    add("Lit", {ColorProp("_Color", Color::white), TextureProp("_MainTex", "white")}, Pass(Frag(kLit)),
        RenderQueue::Geometry);
    // The trail uniforms are declared in the body and are not properties; unless _HasRT is above
    // 0.5 and the camera size above 0, the grass stays uncut, which also avoids a division by
    // zero. A mask red of 0 gives step(0.001, 0) = 0 and shows only ground. At the default
    // _GrassCut of 0.5, mown grass is mixed 0.12 + 0.2 * 0.5 = 0.22 of the way to the pale tint.
    add("Grass",
        {ColorProp("_Color", Color(0.35f, 0.75f, 0.25f)), ColorProp("_GroundColor", Color(0.55f, 0.4f, 0.25f)),
         ColorProp("_SelfShadowColor", Color(0.6f, 0.6f, 0.6f)),
         ColorProp("_ProjectedShadowColor", Color(0.5f, 0.5f, 0.5f)), TextureProp("_MainTex", "white"),
         TextureProp("_GroundTex", "white"), TextureProp("_NoGrassTex", "black"), RangeProp("_GrassCut", 0.5f, 0, 1)},
        Pass(Frag(kGrass)), RenderQueue::Geometry);
    // Culling is off so that a particle shows from either side.
    add("Particles/Unlit", {TextureProp("_MainTex", "particle"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off), RenderQueue::Transparent);
    add("Particles/Additive", {TextureProp("_MainTex", "particle"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Additive, false, CullMode::Off), RenderQueue::Transparent);
    // With the depth test off as well, scene geometry cannot hide the UI, and overlapping elements
    // are layered by draw order alone.
    add("UI/Default", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off, false), RenderQueue::Transparent);
    // Differs from UI/Default only in keeping the depth test, so nearer geometry that wrote depth
    // hides a sprite.
    add("Sprites/Default", {TextureProp("_MainTex", "white"), ColorProp("_Color", Color::white)},
        Pass(Frag(kVertexColored), BlendMode::Alpha, false, CullMode::Off), RenderQueue::Transparent);
    // Replaces the target's pixels with the sampled texture, with no tint. Depth and culling are
    // off, so neither old depth values nor the quad's winding can drop pixels.
    add("Hidden/Blit", {TextureProp("_MainTex", "white")},
        Pass(Frag(R"GLSL(
void main() { o_Color = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw); }
)GLSL"),
             BlendMode::Opaque, false, CullMode::Off, false, kBlitVertex),
        RenderQueue::Overlay);
    return out;
}

}  // namespace engine::detail
