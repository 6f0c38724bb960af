#include "Corvane/Modules/NSFluids/NSFluidsShaders.h"

#include <string>
#include <vector>

#include "engine/render/ComputeShader.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {

// Every kernel runs a group as one row of 8 invocations, each walking its column of the group's
// 8 x 8 block of cells. A software driver runs 8 invocations at a time with a start-up cost of
// the order of a cell's work, and a column reads its vertical neighbours from the rows it has
// just read. Branches cost both sides there, so cells pick values rather than take branches.
//
// Obstacles (red below 0.5 is solid) are sampled by Advect only: it writes each cell's openings
// into the velocity's z, and every later kernel of the step passes them on in a spare channel.
// Openings is one small whole number (exact in a half float): 1 for a solid cell, else its open
// neighbours, left 2, right 4, below 8, above 16 (inside the grid and not solid). A value read
// from a closed neighbour is the cell's own.
constexpr const char* kCommon = R"GLSL(
uniform sampler2D Obstacles;
bool Solid(ivec2 p, ivec2 size) {
    return texture(Obstacles, (vec2(p) + 0.5) / vec2(size)).r < 0.5;
}
bool Open(ivec2 q, ivec2 size) {
    return q.x >= 0 && q.y >= 0 && q.x < size.x && q.y < size.y && !Solid(q, size);
}
bool Has(int openings, int side) { return (openings & side) != 0; }
const int kLeft = 2, kRight = 4, kBelow = 8, kAbove = 16;
ivec2 Column() { return ivec2(gl_WorkGroupID.xy) * 8 + ivec2(gl_LocalInvocationID.x, 0); }
)GLSL";

// Behind the kernels that work cell by cell.
constexpr const char* kColumnOfCells = R"GLSL(
void main() {
    ivec2 size = GridSize();
    ivec2 p = Column();
    for (int row = 0; row < 8; ++row, ++p.y) Cell(p, size);
}
)GLSL";

constexpr const char* kAdvect = R"GLSL(
uniform sampler2D U_in;
uniform float DeltaTime;
layout(binding = 0, rgba16f) writeonly uniform highp image2D W_out;
ivec2 GridSize() { return imageSize(W_out); }
void Cell(ivec2 p, ivec2 size) {
    float openings = 1.0;
    if (!Solid(p, size))
        openings = (Open(p + ivec2(-1, 0), size) ? 2.0 : 0.0) + (Open(p + ivec2(1, 0), size) ? 4.0 : 0.0) +
                   (Open(p + ivec2(0, -1), size) ? 8.0 : 0.0) + (Open(p + ivec2(0, 1), size) ? 16.0 : 0.0);
    vec2 uv = (vec2(p) + 0.5) / vec2(size);
    vec2 v = texture(U_in, uv - texelFetch(U_in, p, 0).xy * DeltaTime).xy;
    imageStore(W_out, p, vec4(openings == 1.0 ? vec2(0.0) : v, openings, 0.0));
}
)GLSL";

constexpr const char* kForce = R"GLSL(
uniform vec4 ForceOrigin;
uniform float ForceExponent;
uniform vec4 ForceVector;
uniform float DeltaTime;
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D W_out;
ivec2 GridSize() { return imageSize(W_out); }
void Cell(ivec2 p, ivec2 size) {
    vec3 w = imageLoad(W_in, p).xyz;
    vec2 pos = (vec2(p) + 0.5) / vec2(size) - 0.5;
    float amp = exp(-ForceExponent * distance(ForceOrigin.xy, pos));
    vec2 v = w.xy + ForceVector.xy * amp * DeltaTime;
    imageStore(W_out, p, vec4(w.z == 1.0 ? vec2(0.0) : v, w.z, 0.0));
}
)GLSL";

// Walls and solid cells hold still.
constexpr const char* kPSetup = R"GLSL(
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D DivW_out;
layout(binding = 2, r32f) writeonly uniform highp image2D P_out;
ivec2 GridSize() { return imageSize(DivW_out); }
void Cell(ivec2 p, ivec2 size) {
    int openings = int(imageLoad(W_in, p).z);
    float l = imageLoad(W_in, p + ivec2(-1, 0)).x, r = imageLoad(W_in, p + ivec2(1, 0)).x;
    float b = imageLoad(W_in, p + ivec2(0, -1)).y, t = imageLoad(W_in, p + ivec2(0, 1)).y;
    float div = ((Has(openings, kRight) ? r : 0.0) - (Has(openings, kLeft) ? l : 0.0) +
                 (Has(openings, kAbove) ? t : 0.0) - (Has(openings, kBelow) ? b : 0.0)) * float(size.x) * 0.5;
    imageStore(DivW_out, p, vec4(openings == 1 ? 0.0 : div, float(openings), 0.0, 0.0));
    imageStore(P_out, p, vec4(0.0));
}
)GLSL";

constexpr const char* kPFinish = R"GLSL(
layout(binding = 0, rgba16f) readonly uniform highp image2D W_in;
layout(binding = 1, r32f) readonly uniform highp image2D P_in;
layout(binding = 2, rgba16f) writeonly uniform highp image2D U_out;
ivec2 GridSize() { return imageSize(U_out); }
void Cell(ivec2 p, ivec2 size) {
    vec3 w = imageLoad(W_in, p).xyz;
    int openings = int(w.z);
    float c = imageLoad(P_in, p).r;
    float l = Has(openings, kLeft) ? imageLoad(P_in, p + ivec2(-1, 0)).r : c;
    float r = Has(openings, kRight) ? imageLoad(P_in, p + ivec2(1, 0)).r : c;
    float b = Has(openings, kBelow) ? imageLoad(P_in, p + ivec2(0, -1)).r : c;
    float t = Has(openings, kAbove) ? imageLoad(P_in, p + ivec2(0, 1)).r : c;
    vec2 gradient = vec2(r - l, t - b) * float(size.x) * 0.5;
    imageStore(U_out, p, vec4(openings == 1 ? vec2(0.0) : w.xy - gradient, 0.0, 0.0));
}
)GLSL";

// The right-hand side's y holds the openings (from PSetup). Reads outside the grid give 0 and
// are only kept where the side is open, so inside.
constexpr const char* kJacobi1 = R"GLSL(
uniform float Alpha;
uniform float Beta;
layout(binding = 0, r32f) readonly uniform highp image2D X1_in;
layout(binding = 1, r32f) writeonly uniform highp image2D X1_out;
layout(binding = 2, rgba16f) readonly uniform highp image2D B1_in;
void main() {
    ivec2 p = Column();
    float below = imageLoad(X1_in, p + ivec2(0, -1)).r;
    float centre = imageLoad(X1_in, p).r;
    for (int row = 0; row < 8; ++row, ++p.y) {
        vec2 b = imageLoad(B1_in, p).xy;
        int openings = int(b.y);
        float above = imageLoad(X1_in, p + ivec2(0, 1)).r;
        float left = imageLoad(X1_in, p + ivec2(-1, 0)).r;
        float right = imageLoad(X1_in, p + ivec2(1, 0)).r;
        float sum = (Has(openings, kLeft) ? left : centre) + (Has(openings, kRight) ? right : centre) +
                    (Has(openings, kBelow) ? below : centre) + (Has(openings, kAbove) ? above : centre);
        imageStore(X1_out, p, vec4(openings == 1 ? 0.0 : (sum + Alpha * b.x) / Beta, 0.0, 0.0, 0.0));
        below = centre;
        centre = above;
    }
}
)GLSL";

// The right-hand side's z holds the openings (from Advect, copied along with it); the result
// passes them on to the force.
constexpr const char* kJacobi2 = R"GLSL(
uniform float Alpha;
uniform float Beta;
layout(binding = 0, rgba16f) readonly uniform highp image2D X2_in;
layout(binding = 1, rgba16f) writeonly uniform highp image2D X2_out;
layout(binding = 2, rgba16f) readonly uniform highp image2D B2_in;
void main() {
    ivec2 p = Column();
    vec2 below = imageLoad(X2_in, p + ivec2(0, -1)).xy;
    vec2 centre = imageLoad(X2_in, p).xy;
    for (int row = 0; row < 8; ++row, ++p.y) {
        vec3 b = imageLoad(B2_in, p).xyz;
        int openings = int(b.z);
        vec2 above = imageLoad(X2_in, p + ivec2(0, 1)).xy;
        vec2 left = imageLoad(X2_in, p + ivec2(-1, 0)).xy;
        vec2 right = imageLoad(X2_in, p + ivec2(1, 0)).xy;
        vec2 sum = (Has(openings, kLeft) ? left : centre) + (Has(openings, kRight) ? right : centre) +
                   (Has(openings, kBelow) ? below : centre) + (Has(openings, kAbove) ? above : centre);
        imageStore(X2_out, p, vec4(openings == 1 ? vec2(0.0) : (sum + Alpha * b.xy) / Beta, b.z, 0.0));
        below = centre;
        centre = above;
    }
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
    const std::string cells = kColumnOfCells;
    const engine::Vector3Int row(8, 1, 1);
    cs->AddGlslKernel("Advect", common + kAdvect + cells, row);
    cs->AddGlslKernel("Force", common + kForce + cells, row);
    cs->AddGlslKernel("PSetup", common + kPSetup + cells, row);
    cs->AddGlslKernel("PFinish", common + kPFinish + cells, row);
    cs->AddGlslKernel("Jacobi1", common + kJacobi1, row);
    cs->AddGlslKernel("Jacobi2", common + kJacobi2, row);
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
