#pragma once
// Shaders: an ordered list of declared properties (name, type, default) and GLSL ES 3.00 passes.
//
// - Materials expose the declared properties by index and fall back to their defaults.
// - Each declared property becomes a uniform of its name: colours and vectors `vec4`, floats,
//   ranges and ints `float`, textures `sampler2D` plus `<name>_ST` (scale xy, offset zw) and
//   `<name>_TexelSize` (1/w, 1/h, w, h). The device declares those and the engine's own inputs
//   (see ShaderSources.h), so a pass's source only declares the globals it reads.
// - A property id (PropertyToID) is the same for a name over the whole run.
// - Global shader values (SetGlobal*) apply to every draw whose material and property block
//   leave that name unset.
// - Find knows the built-in shaders ("Unlit/Color", "Unlit/Texture", "Unlit/Transparent",
//   "Lit", "Grass", "Particles/Unlit", "Particles/Additive", "UI/Default", "Sprites/Default",
//   "Hidden/Blit") and any registered with Register; an unknown name gives nullptr.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;
class ShaderValues;

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;        // colour, vector, or x for floats
    std::string defaultTexture;  // "white", "black", "gray", "bump" or "particle" for textures
    Vector2 rangeLimits;         // for Range
    std::string description;
};

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied, Multiply };
enum class CullMode { Off, Front, Back };

struct ShaderPass {
    std::string name;
    std::string vertexSource;  // GLSL ES 3.00 body, without the #version line
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
};

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader : public Object {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties, std::vector<ShaderPass> passes,
           int renderQueue = RenderQueue::Geometry);

    const std::string& name() const { return m_name; }
    int renderQueue() const { return m_renderQueue; }
    // Asks the installed device: false when a pass does not compile there (or there is none);
    // supportLog then says why.
    bool isSupported() const;
    const std::string& supportLog() const { return m_supportLog; }
    int passCount() const { return static_cast<int>(m_passes.size()); }
    const ShaderPass& pass(int index) const;
    const std::vector<ShaderPass>& passes() const { return m_passes; }

    int GetPropertyCount() const { return static_cast<int>(m_properties.size()); }
    const ShaderProperty& GetProperty(int index) const;
    const std::string& GetPropertyName(int index) const { return GetProperty(index).name; }
    ShaderPropertyType GetPropertyType(int index) const { return GetProperty(index).type; }
    int GetPropertyNameId(int index) const;
    float GetPropertyDefaultFloatValue(int index) const { return GetProperty(index).defaultValue.x; }
    Vector4 GetPropertyDefaultVectorValue(int index) const { return GetProperty(index).defaultValue; }
    Vector2 GetPropertyRangeLimits(int index) const { return GetProperty(index).rangeLimits; }
    const std::string& GetPropertyTextureDefaultName(int index) const { return GetProperty(index).defaultTexture; }
    // -1 when the shader does not declare it.
    int FindPropertyIndex(std::string_view name) const;
    int FindPropertyIndex(int nameId) const;
    const std::vector<ShaderProperty>& properties() const { return m_properties; }

    // The texture a texture property falls back to.
    static Texture* DefaultTexture(std::string_view defaultName);

    static Shader* Find(std::string_view name);
    // Makes a shader findable by name (content shaders); the library keeps it for the run.
    // A second shader of the same name replaces the first for later Finds.
    static Shader* Register(std::unique_ptr<Shader> shader);

    // Compiles every known shader on the installed device now (start-up), not at first draw.
    static void WarmupAllShaders();
    // The same, one shader per call: prepares the shader at `cursor` (an index into the known
    // shaders, starting at 0) and advances it. False, preparing nothing, once all are done. The app
    // spreads the warm-up over the frames after the first, so the first frame is not held up.
    static bool WarmupNextShader(std::size_t& cursor);

    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);  // "" for an unknown id

    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, static_cast<float>(value)); }
    static void SetGlobalInt(int id, int value) { SetGlobalFloat(id, static_cast<float>(value)); }
    static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, Vector4(value)); }
    static void SetGlobalColor(int id, Color value) { SetGlobalVector(id, Vector4(value)); }
    static void SetGlobalTexture(std::string_view name, Texture* value) { SetGlobalTexture(PropertyToID(name), value); }
    static void SetGlobalTexture(int id, Texture* value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
        SetGlobalMatrix(PropertyToID(name), value);
    }
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Color GetGlobalColor(std::string_view name) { return Color(GetGlobalVector(name)); }
    static Texture* GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static Texture* GetGlobalTexture(int id);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static const ShaderValues& globals();
    // Forgets every global value (tests and scene resets).
    static void ClearGlobals();

private:
    std::string m_name;
    std::vector<ShaderProperty> m_properties;
    std::vector<int> m_propertyIds;
    std::vector<ShaderPass> m_passes;
    int m_renderQueue;
    mutable std::string m_supportLog;
};

}  // namespace engine
