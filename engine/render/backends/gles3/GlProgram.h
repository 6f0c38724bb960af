#pragma once
// Compiled GL programs for shader passes: the prelude the engine puts before each stage, and the
// list of active uniforms with what feeds each one.
#include <GLES3/gl3.h>
#include <string>
#include <vector>

namespace engine {

class Shader;
struct ShaderPass;

namespace gles3 {

enum class EngineUniform {
    None,  // a material / block / global value
    ObjectToWorld,
    WorldToObject,
    MatrixV,
    MatrixP,
    MatrixVP,
    CameraPosition,
    LightDirection,
    LightColor,
    AmbientColor,
    Time,
    ScreenParams,
};

struct UniformSlot {
    GLint location = -1;
    GLenum type = 0;
    EngineUniform engine = EngineUniform::None;
    int nameId = 0;          // property id of the uniform's name
    int textureOf = 0;       // for "<tex>_TexelSize": the texture's property id
    int unit = -1;           // texture unit for samplers
    int propertyIndex = -1;  // the declared property feeding it, when any
    bool isScaleOffset = false;
};

struct Program {
    GLuint id = 0;
    std::vector<UniformSlot> uniforms;
    bool failed = false;
    std::string log;  // the compiler's or linker's words when failed
};

// Compiles and links; on failure returns a Program with failed set and the reason in error.
Program BuildProgram(const Shader& shader, const ShaderPass& pass, std::string& error);
void DestroyProgram(Program& program);

}  // namespace gles3
}  // namespace engine
