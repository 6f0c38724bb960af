#include "engine/assets/SerializedTypes.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::type_index, SerializedType>& Table() {
    static std::unordered_map<std::type_index, SerializedType> table;
    return table;
}

}  // namespace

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

}  // namespace engine
