/*
 * Stores shader values in a flat list searched linearly by id, with the setters sharing Slot to
 * find or create the entry.
 */
#include "engine/render/ShaderValues.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// Keeps ids unique by reusing an existing entry. The returned reference holds only until another
// entry is added or removed.
ShaderValue& ShaderValues::Slot(int id) {
    for (Entry& e : m_entries)
        if (e.id == id) return e.value;
    m_entries.push_back(Entry{id, {}});
    return m_entries.back().value;
}

void ShaderValues::SetFloat(int id, float value) {
    ShaderValue& v = Slot(id);
    v.type = ShaderValueType::Float;
    v.vector = Vector4(value, 0.0f, 0.0f, 0.0f);
}

void ShaderValues::SetVector(int id, Vector4 value) {
    ShaderValue& v = Slot(id);
    v.type = ShaderValueType::Vector;
    v.vector = value;
}

// Other members keep their earlier contents when a value changes kind, so type tells which one is
// current.
void ShaderValues::SetTexture(int id, Texture* texture) {
    ShaderValue& v = Slot(id);
    v.type = ShaderValueType::Texture;
    v.texture = Handle<Texture>(texture);
}

void ShaderValues::SetMatrix(int id, const Matrix4x4& value) {
    ShaderValue& v = Slot(id);
    v.type = ShaderValueType::Matrix;
    v.matrix = value;
}

const ShaderValue* ShaderValues::Find(int id) const {
    for (const Entry& e : m_entries)
        if (e.id == id) return &e.value;
    return nullptr;
}

void ShaderValues::Remove(int id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
