#pragma once
// Materials: a shader plus a table of named values (colours, floats, vectors, textures).
//
// - A value that was never set reads as the shader's declared default (textures: null, which
//   the device draws as the declared fallback); names the shader does not declare read as 0.
// - `color` is "_Color", `mainTexture` "_MainTex", its scale and offset "_MainTex_ST".
// - Shared versus instance use: a renderer's `sharedMaterial` is the asset itself, used by every
//   renderer that names it; `material` gives that renderer its own copy (Clone) on first access.
// - A material whose shader is gone draws with the "Unlit/Color" shader in magenta.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class Texture;

class Material : public Object {
public:
    Material();  // with the "Lit" shader
    explicit Material(Shader* shader);
    ~Material() override;
    // A copy with the same shader and values, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFromMaterial(const Material& other);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Every live material (assets, copies and ones made in code), in creation order.
    static std::vector<Material*> LoadedMaterials();

    // Never null: the fallback shader when the shader is gone.
    Shader* shader() const;
    void SetShader(Shader* shader);
    bool hasShader() const { return static_cast<bool>(m_shader); }

    // The shader's queue unless set (-1 resets to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue);

    int passCount() const { return shader()->passCount(); }

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { m_values.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { m_values.SetVector(id, value); }
    void SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }
    void SetColor(int id, Color value) { SetVector(id, Vector4(value)); }
    void SetTexture(std::string_view name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
    void SetTexture(int id, Texture* value) { m_values.SetTexture(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) {
        m_values.SetMatrix(Shader::PropertyToID(name), value);
    }
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;

    // Declared by the shader, or set on this material.
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    void EnableKeyword(std::string_view keyword) { m_keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) { m_keywords.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const { return m_keywords.count(std::string(keyword)) > 0; }

    // The values set on this material (defaults not included).
    const ShaderValues& values() const { return m_values; }

private:
    std::string m_name;
    Handle<Shader> m_shader;
    ShaderValues m_values;
    int m_renderQueue = -1;
    std::set<std::string> m_keywords;
};

}  // namespace engine
