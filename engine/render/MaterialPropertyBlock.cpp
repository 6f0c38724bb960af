/*
 * Reads values from the block's own table alone: no shader default is consulted, so an unset id
 * gives a fixed neutral value.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(int id) const {
    const ShaderValue* v = m_values.Find(id);
    return v ? v->vector.x : 0.0f;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const ShaderValue* v = m_values.Find(id);
    return v ? v->vector : Vector4();
}

Texture* MaterialPropertyBlock::GetTexture(int id) const {
    const ShaderValue* v = m_values.Find(id);
    return v ? v->texture.Get() : nullptr;
}

// An unset matrix reads as identity, not zero, so multiplying by it changes nothing.
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    const ShaderValue* v = m_values.Find(Shader::PropertyToID(name));
    return v ? v->matrix : Matrix4x4::identity;
}

}  // namespace engine
