#pragma once
// What a pass's GLSL ES 3.00 source can rely on. The device puts in front of each stage:
//
//   #version 300 es, precision highp float (and int, sampler2D)
//   vertex inputs:  vec3 a_Position (location 0), vec3 a_Normal (1), vec4 a_Tangent (2),
//                   vec4 a_Color (3, white when the mesh has none), vec2 a_TexCoord0 (4),
//                   vec2 a_TexCoord1 (5)
//   uniforms:       mat4 engine_ObjectToWorld, engine_WorldToObject, engine_MatrixV,
//                   engine_MatrixP, engine_MatrixVP; vec4 engine_CameraPosition (xyz),
//                   engine_LightDirection (xyz: unit vector towards the light, w: 1 when a light
//                   is on), engine_LightColor (colour times intensity), engine_AmbientColor,
//                   engine_Time (t / 20, t, 2t, 3t), engine_ScreenParams (w, h, 1 + 1/w, 1 + 1/h)
//   plus one uniform per declared property (see Shader.h).
//
// Blits draw a quad whose a_Position already lies in clip space (x, y in [-1, 1]) with identity
// matrices, so any pass that writes engine_MatrixVP * engine_ObjectToWorld * a_Position works.
#include <string_view>

namespace engine::ShaderSources {

// The vertex stage most built-in passes share: world position, normal, uv of _MainTex, colour.
inline constexpr std::string_view kStandardVertex = R"GLSL(
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec4 world = engine_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(mat3(transpose(engine_WorldToObject)) * a_Normal);
    v_UV = a_TexCoord0;
    v_Color = a_Color;
    gl_Position = engine_MatrixVP * world;
}
)GLSL";

}  // namespace engine::ShaderSources
