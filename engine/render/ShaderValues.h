#pragma once
// A table of shader values by property id: what materials, property blocks and the global
// shader values hold. Floats and ints are kept as x of a vector, as shaders see them.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

enum class ShaderValueType { Float, Vector, Texture, Matrix };

struct ShaderValue {
    ShaderValueType type = ShaderValueType::Float;
    Vector4 vector;
    Handle<Texture> texture;
    Matrix4x4 matrix;
};

class ShaderValues {
public:
    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetTexture(int id, Texture* texture);
    void SetMatrix(int id, const Matrix4x4& value);

    const ShaderValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, ShaderValueType type) const {
        const ShaderValue* v = Find(id);
        return v && v->type == type;
    }
    void Remove(int id);
    void Clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    struct Entry {
        int id;
        ShaderValue value;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    ShaderValue& Slot(int id);
    std::vector<Entry> m_entries;
};

}  // namespace engine
