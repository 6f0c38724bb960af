/*
 * Implements shaders as lists of properties and passes, together with three process-wide tables
 * they share: property names and their ids, the library of known shaders, and the global shader
 * values. Names are turned into integer ids once, and lookups of values then compare ids. The
 * library fills itself with the built-in shaders on first access, and Register appends to it.
 * Support checks and warm-up pass shaders on to the installed render device.
 */
#include "engine/render/Shader.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/BuiltinShaders.h"

namespace engine {
namespace {

// The two members mirror each other: ids maps a name to its index in names. Both grow together in
// PropertyToID and nothing is removed, which keeps ids stable.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // id 0 is unused
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

struct Library {
    std::vector<std::unique_ptr<Shader>> shaders;  // later entries win on equal names
    bool builtinsMade = false;
};

Library& TheLibrary() {
    // Kept for the run: materials and devices may refer to shaders until exit.
    static Library* library = new Library();
    // The built-ins are assigned over the whole vector, so this must happen before the first
    // Register; it does, as Register also comes through here. Setting the flag first keeps a
    // nested call from building them again.
    if (!library->builtinsMade) {
        library->builtinsMade = true;
        library->shaders = detail::MakeBuiltinShaders();
    }
    return *library;
}

ShaderValues& Globals() {
    static ShaderValues values;
    return values;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, std::vector<ShaderPass> passes,
               int renderQueue)
    : m_name(std::move(name)),
      m_properties(std::move(properties)),
      m_passes(std::move(passes)),
      m_renderQueue(renderQueue) {
    // Ids are stored in declaration order, so index i means the same property in m_properties and
    // m_propertyIds.
    for (const ShaderProperty& p : m_properties) m_propertyIds.push_back(PropertyToID(p.name));
}

// An index out of range gives a default pass without logging, unlike GetProperty, which reports an
// error.
const ShaderPass& Shader::pass(int index) const {
    static const ShaderPass none;
    if (index < 0 || index >= passCount()) return none;
    return m_passes[static_cast<std::size_t>(index)];
}

const ShaderProperty& Shader::GetProperty(int index) const {
    static const ShaderProperty none;
    if (index < 0 || index >= GetPropertyCount()) {
        Log::Error("Shader.GetProperty: index " + std::to_string(index) + " is out of range for shader '" + m_name +
                   "'");
        return none;
    }
    return m_properties[static_cast<std::size_t>(index)];
}

// Returns 0 out of range, the id that PropertyToID never hands out.
int Shader::GetPropertyNameId(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return 0;
    return m_propertyIds[static_cast<std::size_t>(index)];
}

int Shader::FindPropertyIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i].name == name) return static_cast<int>(i);
    return -1;
}

int Shader::FindPropertyIndex(int nameId) const {
    for (std::size_t i = 0; i < m_propertyIds.size(); ++i)
        if (m_propertyIds[i] == nameId) return static_cast<int>(i);
    return -1;
}

// Unrecognised names, including an empty one, fall back to white.
Texture* Shader::DefaultTexture(std::string_view defaultName) {
    if (defaultName == "black") return Texture2D::blackTexture();
    if (defaultName == "gray" || defaultName == "grey") return Texture2D::grayTexture();
    if (defaultName == "bump") return Texture2D::normalTexture();
    if (defaultName == "particle") return Texture2D::particleTexture();
    return Texture2D::whiteTexture();
}

Shader* Shader::Find(std::string_view name) {
    Library& lib = TheLibrary();
    // Searching from the back makes the latest registration win. The earlier shader stays in the
    // library, so pointers to it remain valid.
    for (auto it = lib.shaders.rbegin(); it != lib.shaders.rend(); ++it)
        if ((*it)->name() == name) return it->get();
    return nullptr;
}

Shader* Shader::Register(std::unique_ptr<Shader> shader) {
    if (!shader) return nullptr;
    Library& lib = TheLibrary();
    lib.shaders.push_back(std::move(shader));
    return lib.shaders.back().get();
}

// Needs at least one pass, and writes log only on failure.
bool RenderDevice::IsSupported(const Shader& shader, std::string& log) {
    if (shader.passCount() > 0) return true;
    log = "shader '" + shader.name() + "' has no passes";
    return false;
}

bool Shader::isSupported() const {
    // Cleared first so that a reason from an earlier failed check does not outlive a later
    // success.
    m_supportLog.clear();
    return Graphics::device().IsSupported(*this, m_supportLog);
}

void Shader::WarmupAllShaders() {
    for (const auto& shader : TheLibrary().shaders) Graphics::device().Prepare(*shader);
}

// With 2 shaders and a cursor at 0, the calls return true, true, then false, with the cursor left
// at 2. A shader registered meanwhile is appended, so a later call still reaches it.
bool Shader::WarmupNextShader(std::size_t& cursor) {
    const auto& shaders = TheLibrary().shaders;
    if (cursor >= shaders.size()) return false;
    Graphics::device().Prepare(*shaders[cursor++]);
    return true;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // The next free index becomes the id. Since names starts with one placeholder, the first real
    // name gets 1.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    PropertyNames& n = Names();
    if (id <= 0 || static_cast<std::size_t>(id) >= n.names.size()) return n.names[0];
    return n.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
void Shader::SetGlobalVector(int id, Vector4 value) { Globals().SetVector(id, value); }
void Shader::SetGlobalTexture(int id, Texture* value) { Globals().SetTexture(id, value); }
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) { Globals().SetMatrix(id, value); }

// The stored type is not checked: reading a global set as a vector gives its x, and an unset one
// gives 0.
float Shader::GetGlobalFloat(int id) {
    const ShaderValue* v = Globals().Find(id);
    return v ? v->vector.x : 0.0f;
}
Vector4 Shader::GetGlobalVector(int id) {
    const ShaderValue* v = Globals().Find(id);
    return v ? v->vector : Vector4();
}
Texture* Shader::GetGlobalTexture(int id) {
    const ShaderValue* v = Globals().Find(id);
    return v ? v->texture.Get() : nullptr;
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    // Looking up a name that has not been seen before gives it an id, even though no value is
    // stored.
    const ShaderValue* v = Globals().Find(PropertyToID(name));
    return v ? v->matrix : Matrix4x4::identity;
}
const ShaderValues& Shader::globals() { return Globals(); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace engine
