#pragma once
// Types known by name, filled explicitly at start-up in a fixed order (never by static
// initialisers). Content loading, platform lists and the other by-name lookups use it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct TypeInfo {
    std::string fullName;  // namespace included, dotted: "GameTemplate.BaseGameManager"
    std::string name;      // the part after the last dot
    std::string module;    // the library that registered it
    std::type_index type;
    int executionOrder = 0;
    // Makes a fresh instance (scene components and data assets); empty for abstract types.
    std::function<std::unique_ptr<Object>()> factory;
    // Tests whether an object is of this type or derived from it.
    std::function<bool(const Object*)> isInstance;
};

class TypeRegistry {
public:
    // Registers T once; a second call for the same type returns the first record unchanged.
    template <class T> static TypeInfo& Register(std::string fullName, std::string module) {
        TypeInfo info{std::move(fullName), {}, std::move(module), std::type_index(typeid(T)), 0, {}, {}};
        if constexpr (std::is_base_of_v<Object, T>) {
            info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info.factory = [] { return std::unique_ptr<Object>(new T()); };
        }
        return Add(std::move(info));
    }

    // By full name, or by short name when exactly one registered type has it.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T> static const TypeInfo* Of() { return Find(std::type_index(typeid(T))); }
    // In registration order.
    static const std::vector<const TypeInfo*>& All();

private:
    static TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
