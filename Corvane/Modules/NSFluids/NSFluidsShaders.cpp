#include "Corvane/Modules/NSFluids/NSFluidsShaders.h"

#include <string>
#include <vector>

#include "engine/render/ComputeShader.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {

// In front of every kernel: the obstacle mask and neighbour helpers.
constexpr const char* kCommon = R"GLSL(
uniform sampler2D Obstacles;
bool Solid(ivec2 p, ivec2 size) {
    return texture(Obstacles, (vec2(p) + 0.5) / vec2(size)).r < 0.5;
}
ivec2 Inside(ivec2 p, ivec2 size) { return clamp(p, ivec2(0), size - 1); }
// A neighbour for value reads: a solid or outside one reads as the cell itself.
ivec2 Neighbour(ivec2 p, ivec2 offset, ivec2 size) {
    ivec2 q = Inside(p + offset, size);
    return Solid(q, size) ? p : q;
}
)GLSL";

constexpr const char* kAdvect = R"GLSL(
uniform sampler2D U_in;
uniform float DeltaTime;
layout(binding = 0, rgba16f) writeonly uniform highp image2D W_out;
void main() {
    ivec2 size = imageSize(W_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    if (Solid(p, size)) { imageStore(W_out, p, vec4(0.0)); return; }
    vec2 uv = (vec2(p) + 0.5) / vec2(size);
    vec2 v = texelFetch(U_in, p, 0).xy;
    imageStore(W_out, p, vec4(texture(U_in, uv - v * DeltaTime).xy, 0.0, 0.0));
}
)GLSL";

constexpr const char* kForce = R"GLSL(
uniform vec4 ForceOrigin;
uniform float ForceExponent;
uniform vec4 ForceVector;
uniform float DeltaTime;
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D W_out;
void main() {
    ivec2 size = imageSize(W_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    if (Solid(p, size)) { imageStore(W_out, p, vec4(0.0)); return; }
    vec2 pos = (vec2(p) + 0.5) / vec2(size) - 0.5;
    float amp = exp(-ForceExponent * distance(ForceOrigin.xy, pos));
    imageStore(W_out, p, vec4(imageLoad(W_in, p).xy + ForceVector.xy * amp * DeltaTime, 0.0, 0.0));
}
)GLSL";

constexpr const char* kPSetup = R"GLSL(
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D DivW_out;
layout(binding = 2, r32f) writeonly uniform highp image2D P_out;
// Walls and solid cells hold still.
vec2 Velocity(ivec2 q, ivec2 size) {
    if (q.x < 0 || q.y < 0 || q.x >= size.x || q.y >= size.y || Solid(q, size)) return vec2(0.0);
    return imageLoad(W_in, q).xy;
}
void main() {
    ivec2 size = imageSize(DivW_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    float div = 0.0;
    if (!Solid(p, size))
        div = (Velocity(p + ivec2(1, 0), size).x - Velocity(p - ivec2(1, 0), size).x +
               Velocity(p + ivec2(0, 1), size).y - Velocity(p - ivec2(0, 1), size).y) * float(size.x) * 0.5;
    imageStore(DivW_out, p, vec4(div, 0.0, 0.0, 0.0));
    imageStore(P_out, p, vec4(0.0));
}
)GLSL";

constexpr const char* kPFinish = R"GLSL(
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, r32f) readonly uniform highp image2D P_in;
layout(binding = 2, rgba16f) writeonly uniform highp image2D U_out;
void main() {
    ivec2 size = imageSize(U_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    if (Solid(p, size)) { imageStore(U_out, p, vec4(0.0)); return; }
    float l = imageLoad(P_in, Neighbour(p, ivec2(-1, 0), size)).r;
    float r = imageLoad(P_in, Neighbour(p, ivec2(1, 0), size)).r;
    float b = imageLoad(P_in, Neighbour(p, ivec2(0, -1), size)).r;
    float t = imageLoad(P_in, Neighbour(p, ivec2(0, 1), size)).r;
    vec2 gradient = vec2(r - l, t - b) * float(size.x) * 0.5;
    imageStore(U_out, p, vec4(imageLoad(W_in, p).xy - gradient, 0.0, 0.0));
}
)GLSL";

constexpr const char* kJacobi1 = R"GLSL(
uniform float Alpha;
uniform float Beta;
layout(binding = 0, r32f) readonly uniform highp image2D X1_in;
layout(binding = 1, r32f) writeonly uniform highp image2D X1_out;
layout(binding = 2, rgba16f) readonly uniform highp image2D B1_in;
void main() {
    ivec2 size = imageSize(X1_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    if (Solid(p, size)) { imageStore(X1_out, p, vec4(0.0)); return; }
    float sum = imageLoad(X1_in, Neighbour(p, ivec2(-1, 0), size)).r + imageLoad(X1_in, Neighbour(p, ivec2(1, 0), size)).r +
                imageLoad(X1_in, Neighbour(p, ivec2(0, -1), size)).r + imageLoad(X1_in, Neighbour(p, ivec2(0, 1), size)).r;
    imageStore(X1_out, p, vec4((sum + Alpha * imageLoad(B1_in, p).x) / Beta, 0.0, 0.0, 0.0));
}
)GLSL";

constexpr const char* kJacobi2 = R"GLSL(
uniform float Alpha;
uniform float Beta;
layout(binding = 0, rgba16f) readonly uniform highp image2D X2_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D X2_out;
layout(binding = 2, rgba16f) readonly uniform highp image2D B2_in;
void main() {
    ivec2 size = imageSize(X2_out);
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= size.x || p.y >= size.y) return;
    if (Solid(p, size)) { imageStore(X2_out, p, vec4(0.0)); return; }
    vec2 sum = imageLoad(X2_in, Neighbour(p, ivec2(-1, 0), size)).xy + imageLoad(X2_in, Neighbour(p, ivec2(1, 0), size)).xy +
               imageLoad(X2_in, Neighbour(p, ivec2(0, -1), size)).xy + imageLoad(X2_in, Neighbour(p, ivec2(0, 1), size)).xy;
    imageStore(X2_out, p, vec4((sum + Alpha * imageLoad(B2_in, p).xy) / Beta, 0.0, 0.0));
}
)GLSL";

constexpr const char* kBlitVertex = R"GLSL(
out vec2 v_UV;
void main() {
    v_UV = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = engine_MatrixVP * engine_ObjectToWorld * vec4(a_Position, 1.0);
}
)GLSL";

// The velocity grid is padded past the dye's resolution: dye uv maps onto it by their sizes.
constexpr const char* kAdvectDye = R"GLSL(
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 cell = v_UV * _MainTex_TexelSize.zw * _VelocityField_TexelSize.xy;
    vec2 velocity = texture(_VelocityField, cell).xy;
    vec4 c = texture(_MainTex, v_UV - velocity * _DeltaTime);
    float amp = exp(-_ForceExponent * distance(_ForceOrigin.xy, cell - 0.5));
    c = mix(c, _DyeColor, clamp(amp, 0.0, 1.0));
    if (texture(_Obstacles, v_UV).r < 0.5) c = vec4(0.0);
    // Opaque wherever it is shown.
    o_Color = vec4(c.rgb, 1.0);
}
)GLSL";

constexpr const char* kShowDye = R"GLSL(
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 dye = texture(_MainTex, v_UV).rgb;
    float solid = step(texture(_Obstacles, v_UV).r, 0.5);
    o_Color = vec4(mix(dye, vec3(0.25), solid), 1.0);
}
)GLSL";

engine::ShaderProperty Prop(std::string name, engine::ShaderPropertyType type, engine::Vector4 value = {},
                            std::string texture = {}) {
    return engine::ShaderProperty{std::move(name), type, value, std::move(texture), {}, {}};
}

engine::ShaderPass BlitPass(const char* name, const char* fragment) {
    engine::ShaderPass p;
    p.name = name;
    p.vertexSource = kBlitVertex;
    p.fragmentSource = fragment;
    p.zWrite = false;
    p.zTest = false;
    p.cull = engine::CullMode::Off;
    return p;
}

}  // namespace

std::unique_ptr<engine::ComputeShader> MakeNSFluidsKernels() {
    auto cs = std::make_unique<engine::ComputeShader>("NSFluids");
    const std::string common = kCommon;
    for (const auto& [name, source] : std::vector<std::pair<const char*, const char*>>{{"Advect", kAdvect},
                                                                                       {"Force", kForce},
                                                                                       {"PSetup", kPSetup},
                                                                                       {"PFinish", kPFinish},
                                                                                       {"Jacobi1", kJacobi1},
                                                                                       {"Jacobi2", kJacobi2}})
        cs->AddGlslKernel(name, common + source);
    return cs;
}

void RegisterNSFluidsShaders() {
    if (engine::ComputeShader::Find("NSFluids")) return;
    engine::ComputeShader::Register(MakeNSFluidsKernels());
    using T = engine::ShaderPropertyType;
    engine::Shader::Register(std::make_unique<engine::Shader>(
        "Corvane/NSFluidsDye",
        std::vector<engine::ShaderProperty>{
            Prop("_MainTex", T::Texture, {}, "black"), Prop("_VelocityField", T::Texture, {}, "black"),
            Prop("_Obstacles", T::Texture, {}, "white"), Prop("_ForceOrigin", T::Vector),
            Prop("_ForceExponent", T::Float, engine::Vector4(200, 0, 0, 0)),
            Prop("_DyeColor", T::Color, engine::Vector4(1, 0, 0, 1)), Prop("_DeltaTime", T::Float)},
        std::vector<engine::ShaderPass>{BlitPass("Advect dye", kAdvectDye), BlitPass("Show dye", kShowDye)}));
}

}  // namespace Corvane
