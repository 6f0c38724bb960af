#pragma once
// The field lists of object types (components, data assets), found by an object's dynamic type.
// One registration per type, in a fixed order at start-up:
//
//   SerializedTypes::Register<LevelTable>("Game.LevelTable", "game");
//
// registers the type with TypeRegistry too (its factory makes instances by name). A type
// without a VisitFields member registers with an empty field list.
#include <string>
#include <typeindex>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct SerializedType {
    std::type_index type;
    const TypeInfo* info = nullptr;
    void (*visitFields)(Object& object, FieldVisitor& visitor) = nullptr;
};

class SerializedTypes {
public:
    template <class T>
    static TypeInfo& Register(std::string fullName, std::string module) {
        static_assert(std::is_base_of_v<Object, T>, "serialized object types derive from engine::Object");
        TypeInfo& info = TypeRegistry::Register<T>(std::move(fullName), std::move(module));
        Add(SerializedType{std::type_index(typeid(T)), &info, &VisitOf<T>});
        return info;
    }

    static const SerializedType* Find(std::type_index type);
    static const SerializedType* Find(const Object& object) { return Find(std::type_index(typeid(object))); }

    // Visits the fields of object's dynamic type; false when that type is not registered.
    static bool VisitFields(Object& object, FieldVisitor& visitor);

private:
    template <class T>
    static void VisitOf(Object& object, FieldVisitor& visitor) {
        if constexpr (requires(T& t) { t.VisitFields(visitor); }) static_cast<T&>(object).VisitFields(visitor);
        else (void)object, (void)visitor;
    }
    static void Add(SerializedType type);
};

}  // namespace engine
