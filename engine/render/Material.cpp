/*
 * Resolves float and vector reads in two steps, values set on the material first and the shader's
 * declared defaults second, and tracks the ids of materials made. Changing the shader or the
 * queue, or destroying a material, calls DrawSourcesChanged because kept draws hold that data;
 * value and keyword edits do not. The constructor feeds the id list, and LoadedMaterials sweeps
 * dead ids out of it before turning the rest into pointers. A texture's scale and offset share one
 * vector, scale in x and y, offset in z and w.
 */
#include "engine/render/Material.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderNodes.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Ids of the materials made so far, oldest first. Freed ones are dropped as the list is read,
// and whenever it has doubled since the last sweep, so copies made and freed every frame do not
// pile up.
struct CreatedMaterialList {
    std::vector<ObjectId> ids;
    std::size_t sweepAt = 256;

    // Compacts in place: kept never passes the read position, so no unread id is overwritten and
    // creation order survives. With 100 live ids the next limit is 2 * 100 + 256 = 456.
    void Sweep() {
        std::size_t kept = 0;
        for (ObjectId id : ids)
            if (Object::Resolve(id)) ids[kept++] = id;
        ids.resize(kept);
        sweepAt = 2 * kept + 256;
    }
    void Add(ObjectId id) {
        if (ids.size() >= sweepAt) Sweep();
        ids.push_back(id);
    }
};

// The list is built on first use, so a material made during static initialisation still finds it
// ready.
CreatedMaterialList& CreatedMaterials() {
    static CreatedMaterialList list;
    return list;
}

int StId(std::string_view name) { return Shader::PropertyToID(std::string(name) + "_ST"); }

}  // namespace

Material::Material() : Material(Shader::Find("Lit")) {}

Material::Material(Shader* shader) : m_shader(shader) {
    // The default constructor and Clone both come through here, so their materials are listed too.
    CreatedMaterials().Add(Id());
    if (!shader) Log::Error("Material: created without a shader; it draws in magenta");
    m_name = shader ? shader->name() : "Material";
}

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(m_shader.Get());
    m->m_name = m_name + " (Instance)";
    m->m_values = m_values;
    m->m_renderQueue = m_renderQueue;
    m->m_keywords = m_keywords;
    return m;
}

// Shader, queue and name stay as they are; values and keywords set only on this material are lost,
// since both tables are replaced, not merged.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_values = other.m_values;
    m_keywords = other.m_keywords;
}

Shader* Material::shader() const {
    if (Shader* s = m_shader.Get()) return s;
    return Shader::Find("Unlit/Color");
}

// A material's queue and shader go into the draws that render lists keep, and so does its
// address while it lives.
Material::~Material() { DrawSourcesChanged(); }

void Material::SetShader(Shader* shader) {
    m_shader = Handle<Shader>(shader);
    DrawSourcesChanged();
}

void Material::SetRenderQueue(int queue) {
    if (queue == m_renderQueue) return;
    m_renderQueue = queue;
    DrawSourcesChanged();
}

int Material::renderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : shader()->renderQueue(); }

float Material::GetFloat(int id) const {
    if (const ShaderValue* v = m_values.Find(id)) return v->vector.x;
    // Asks the material's own handle, not shader(), so a gone shader reads as 0 instead of the
    // fallback's default.
    if (Shader* s = m_shader.Get()) {
        const int i = s->FindPropertyIndex(id);
        if (i >= 0) return s->GetPropertyDefaultFloatValue(i);
    }
    return 0.0f;
}

Vector4 Material::GetVector(int id) const {
    if (const ShaderValue* v = m_values.Find(id)) return v->vector;
    if (Shader* s = m_shader.Get()) {
        const int i = s->FindPropertyIndex(id);
        if (i >= 0) return s->GetPropertyDefaultVectorValue(i);
    }
    // "_X_ST" of a declared texture defaults to unit scale, no offset.
    const std::string& name = Shader::IDToName(id);
    if (name.size() > 3 && name.ends_with("_ST")) return Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    return Vector4();
}

Texture* Material::GetTexture(int id) const {
    const ShaderValue* v = m_values.Find(id);
    return v ? v->texture.Get() : nullptr;
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const ShaderValue* v = m_values.Find(Shader::PropertyToID(name));
    return v ? v->matrix : Matrix4x4::identity;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // Reads the whole vector first so that the offset survives. With nothing set or declared,
    // scale (2, 3) turns (1, 1, 0, 0) into (2, 3, 0, 0).
    Vector4 st = GetVector(StId(name));
    m_values.SetVector(StId(name), Vector4(scale.x, scale.y, st.z, st.w));
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Vector4 st = GetVector(StId(name));
    m_values.SetVector(StId(name), Vector4(st.x, st.y, offset.x, offset.y));
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = GetVector(StId(name));
    return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = GetVector(StId(name));
    return {st.z, st.w};
}

bool Material::HasProperty(int id) const {
    if (m_values.Has(id)) return true;
    Shader* s = m_shader.Get();
    return s && s->FindPropertyIndex(id) >= 0;
}

std::vector<Material*> Material::LoadedMaterials() {
    CreatedMaterialList& list = CreatedMaterials();
    list.Sweep();
    std::vector<Material*> live;
    live.reserve(list.ids.size());
    // The sweep just above left only ids that resolve, and only the Material constructor adds ids,
    // so the cast holds.
    for (ObjectId id : list.ids) live.push_back(static_cast<Material*>(Object::Resolve(id)));
    return live;
}

}  // namespace engine
