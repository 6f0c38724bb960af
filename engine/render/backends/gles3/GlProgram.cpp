/*
 * Compiles and links a shader pass into an OpenGL ES 3 program and lists its active uniforms.
 * BuildProgram puts a generated prelude before each stage's source, so the pass can use the
 * engine's inputs and the shader's properties without declaring them. After linking, each active
 * uniform becomes a slot that says where its value comes from. A build that fails returns with
 * failed set and the reason in error. The calls need a current GL context.
 */
#include "engine/render/backends/gles3/GlProgram.h"

#include <cstring>

#include "engine/render/Shader.h"

namespace engine::gles3 {
namespace {

// The #version line must come first in GLSL ES 3.00, so the pass source that follows must not have
// one of its own.
std::string Prelude(const Shader& shader, bool vertex) {
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    // Only the vertex stage has attributes. Their fixed locations, 0 to 5, let one vertex layout
    // serve the programs built here.
    if (vertex)
        s += "layout(location = 0) in vec3 a_Position;\n"
             "layout(location = 1) in vec3 a_Normal;\n"
             "layout(location = 2) in vec4 a_Tangent;\n"
             "layout(location = 3) in vec4 a_Color;\n"
             "layout(location = 4) in vec2 a_TexCoord0;\n"
             "layout(location = 5) in vec2 a_TexCoord1;\n";
    s += "uniform mat4 engine_ObjectToWorld;\nuniform mat4 engine_WorldToObject;\nuniform mat4 engine_MatrixV;\n"
         "uniform mat4 engine_MatrixP;\nuniform mat4 engine_MatrixVP;\nuniform vec4 engine_CameraPosition;\n"
         "uniform vec4 engine_LightDirection;\nuniform vec4 engine_LightColor;\nuniform vec4 engine_AmbientColor;\n"
         "uniform vec4 engine_Time;\nuniform vec4 engine_ScreenParams;\n";
    for (const ShaderProperty& p : shader.properties()) {
        switch (p.type) {
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: s += "uniform vec4 " + p.name + ";\n"; break;
            case ShaderPropertyType::Float:
            case ShaderPropertyType::Range:
            // Int properties are declared as float too, so shader code has to read them as floats.
            case ShaderPropertyType::Int: s += "uniform float " + p.name + ";\n"; break;
            case ShaderPropertyType::Texture:
                s += "uniform sampler2D " + p.name + ";\nuniform vec4 " + p.name + "_ST;\nuniform vec4 " + p.name +
                     "_TexelSize;\n";
                break;
        }
    }
    // Restarts the numbering, so that compile messages count lines from the start of the pass's
    // own source.
    s += "#line 1\n";
    return s;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint sh = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so it reads as an empty string if the driver writes nothing; longer logs
        // are cut to fit.
        char log[2048] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log;
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// The names must match the spelling in Prelude; a name not in the table gives None.
EngineUniform EngineUniformOf(const std::string& name) {
    static const std::pair<const char*, EngineUniform> table[] = {
        {"engine_ObjectToWorld", EngineUniform::ObjectToWorld},
        {"engine_WorldToObject", EngineUniform::WorldToObject},
        {"engine_MatrixV", EngineUniform::MatrixV},
        {"engine_MatrixP", EngineUniform::MatrixP},
        {"engine_MatrixVP", EngineUniform::MatrixVP},
        {"engine_CameraPosition", EngineUniform::CameraPosition},
        {"engine_LightDirection", EngineUniform::LightDirection},
        {"engine_LightColor", EngineUniform::LightColor},
        {"engine_AmbientColor", EngineUniform::AmbientColor},
        {"engine_Time", EngineUniform::Time},
        {"engine_ScreenParams", EngineUniform::ScreenParams},
    };
    for (const auto& [n, u] : table)
        if (name == n) return u;
    return EngineUniform::None;
}

}  // namespace

Program BuildProgram(const Shader& shader, const ShaderPass& pass, std::string& error) {
    Program p;
    GLuint vs = Compile(GL_VERTEX_SHADER, Prelude(shader, true) + pass.vertexSource, error);
    // Skipped when the vertex stage failed, so error keeps the first message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Prelude(shader, false) + pass.fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        p.failed = true;
        return p;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p.id);
        p.id = 0;
        p.failed = true;
        return p;
    }
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use, so it must be bound before the loop.
    glUseProgram(p.id);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char nameBuf[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof nameBuf, nullptr, &size, &type, nameBuf);
        std::string name(nameBuf);
        // GL reports an array as "name[0]"; cutting at the bracket leaves the plain name for the
        // lookups.
        if (auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
        UniformSlot u;
        u.location = glGetUniformLocation(p.id, name.c_str());
        u.type = type;
        u.engine = EngineUniformOf(name);
        u.nameId = Shader::PropertyToID(name);
        u.propertyIndex = shader.FindPropertyIndex(u.nameId);
        if (name.size() > 3 && name.ends_with("_ST")) u.isScaleOffset = true;
        // For "_MainTex_TexelSize", 18 characters, taking 10 off leaves "_MainTex", the texture
        // whose size is wanted. The length test rules out an empty base name.
        if (name.size() > 10 && name.ends_with("_TexelSize"))
            u.textureOf = Shader::PropertyToID(name.substr(0, name.size() - 10));
        if (type == GL_SAMPLER_2D) {
            // Samplers get units 0, 1, 2 and so on in the order GL lists them. The program
            // remembers the value, so it is set once here.
            u.unit = nextUnit++;
            glUniform1i(u.location, u.unit);
        }
        p.uniforms.push_back(u);
    }
    glUseProgram(0);
    return p;
}

void DestroyProgram(Program& program) {
    // Clearing the id afterwards makes a second call harmless.
    if (program.id) glDeleteProgram(program.id);
    program.id = 0;
}

}  // namespace engine::gles3
