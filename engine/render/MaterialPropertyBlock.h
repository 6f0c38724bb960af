/*
 * Wraps one table of shader values keyed by integer id. Calls that take a name turn it into an id
 * through Shader::PropertyToID, so code that sets the same value often can keep the id and skip
 * that step. Ints are stored as floats and colours as vectors, which leaves four kinds of value:
 * float, vector, texture and matrix.
 */
#pragma once
// Per-renderer overrides of material values: a renderer draws with its material's values,
// replaced by those its block sets. Readable back with the Get* calls (Renderer copies blocks in
// and out, as the engine does).
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { m_values.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { m_values.SetFloat(id, value); }
    // Whole numbers are exact in a float only up to 16777216; 16777217 would read back as
    // 16777216.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value) { m_values.SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { m_values.SetVector(id, value); }
    void SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }
    void SetColor(int id, Color value) { SetVector(id, Vector4(value)); }
    void SetTexture(std::string_view name, Texture* value) { m_values.SetTexture(Shader::PropertyToID(name), value); }
    void SetTexture(int id, Texture* value) { m_values.SetTexture(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) {
        m_values.SetMatrix(Shader::PropertyToID(name), value);
    }
    void SetMatrix(int id, const Matrix4x4& value) { m_values.SetMatrix(id, value); }

    // Unset names read as 0, zero vectors / clear, null textures and identity.
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;

    // True for a value of whatever type; the typed checks below also compare the stored type.
    // Matrices have no typed check of their own.
    bool HasProperty(std::string_view name) const { return m_values.Has(Shader::PropertyToID(name)); }
    bool HasFloat(std::string_view name) const {
        return m_values.Has(Shader::PropertyToID(name), ShaderValueType::Float);
    }
    bool HasVector(std::string_view name) const {
        return m_values.Has(Shader::PropertyToID(name), ShaderValueType::Vector);
    }
    // Colours are stored as vectors, so this cannot tell a colour from a plain vector set under
    // the same name.
    bool HasColor(std::string_view name) const { return HasVector(name); }
    bool HasTexture(std::string_view name) const {
        return m_values.Has(Shader::PropertyToID(name), ShaderValueType::Texture);
    }

    bool isEmpty() const { return m_values.empty(); }
    void Clear() { m_values.Clear(); }

    // A reference to the live table, not a snapshot: later Set calls and Clear show through it.
    const ShaderValues& values() const { return m_values; }

private:
    ShaderValues m_values;
};

}  // namespace engine
