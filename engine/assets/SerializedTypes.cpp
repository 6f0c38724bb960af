/*
 * Holds one process-wide table from C++ type to field visitor, and looks an object up there by its
 * dynamic type to visit, store, restore, describe or remap its fields. An unregistered type is no
 * error: its field steps are skipped, while its own store and restore hooks still run.
 */
#include "engine/assets/SerializedTypes.h"

#include <unordered_map>

#include "engine/assets/JsonFields.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

// Built on first call, so a registration made during static initialisation finds it ready.
std::unordered_map<std::type_index, SerializedType>& Table() {
    static std::unordered_map<std::type_index, SerializedType> table;
    return table;
}

}  // namespace

// Registering a type again replaces its entry in place, so pointers from Find stay valid.
void SerializedTypes::Add(SerializedType type) { Table().insert_or_assign(type.type, type); }

const SerializedType* SerializedTypes::Find(std::type_index type) {
    const auto& table = Table();
    const auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

bool SerializedTypes::VisitFields(Object& object, FieldVisitor& visitor) {
    const SerializedType* t = Find(object);
    if (!t) return false;
    t->visitFields(object, visitor);
    return true;
}

// The object's own hook goes first because it may rebuild the nested records whose hooks follow.
void SerializedTypes::BeforeStore(Object& object) {
    if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(&object)) receiver->OnBeforeSerialize();
    if (const SerializedType* t = Find(object)) BeforeStoreFields([&](FieldVisitor& v) { t->visitFields(object, v); });
}

// Reverse order of BeforeStore: nested records are restored before the object's own hook reads
// them.
void SerializedTypes::AfterRestore(Object& object) {
    if (const SerializedType* t = Find(object)) AfterRestoreFields([&](FieldVisitor& v) { t->visitFields(object, v); });
    if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(&object)) receiver->OnAfterDeserialize();
}

std::string SerializedTypes::Describe(Object& object) {
    const SerializedType* t = Find(object);
    if (!t) return Demangle(typeid(object).name()) + " (no field list)";
    // Replaces invalid UTF-8 in strings, where the default handler would throw.
    const Json fields = WriteJsonFields([&](FieldVisitor& v) { t->visitFields(object, v); });
    return t->info->fullName + " " + fields.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void SerializedTypes::RemapReferences(Object& object, detail::FunctionRef<Object*(Object*)> remap) {
    if (const SerializedType* t = Find(object))
        FieldCopy::RemapReferences([&](FieldVisitor& v) { t->visitFields(object, v); }, remap);
}

}  // namespace engine
