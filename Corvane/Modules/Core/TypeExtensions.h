#pragma once
// Types found by what they derive from, without run-time reflection: each module's
// Register...Types() lists its types here in a fixed order, each with the bases (interfaces too)
// it can be assigned to and, when it has one, its static initialiser. The lists come back in
// registration order, so start-up runs the same way every time.
//
//   TypeExtensions::Register<AdjustPlatform, IAttributionPlatform>(&AdjustPlatform::StaticInit);
//   TypeExtensions::CallStaticConstructorOfInheritedTypes<IAttributionPlatform>();
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeName.h"

namespace Corvane {

class TypeExtensions {
public:
    struct TypeEntry {
        std::type_index type;
        std::string name;
        std::vector<std::type_index> bases;
        std::function<void()> staticConstructor;
        bool constructed = false;
    };

    // Registers T with the bases it is assignable to; a second registration of T is ignored.
    template <class T, class... Bases> static void Register(std::function<void()> staticConstructor = {}) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "a registered base must be a base of the type");
        Add(TypeEntry{std::type_index(typeid(T)),
                      engine::TypeNameOf<T>(),
                      {std::type_index(typeid(Bases))...},
                      std::move(staticConstructor)});
    }

    // Every registered type assignable to Base, Base itself included when registered, in
    // registration order.
    template <class Base> static std::vector<std::type_index> GetAllInheritedTypes() {
        return GetAllInheritedTypes(std::type_index(typeid(Base)));
    }
    static std::vector<std::type_index> GetAllInheritedTypes(std::type_index base);
    // Runs the type's static initialiser once (later calls do nothing).
    static void CallStaticConstructor(std::type_index type);
    template <class Base> static void CallStaticConstructorOfInheritedTypes() {
        for (std::type_index t : GetAllInheritedTypes<Base>()) CallStaticConstructor(t);
    }
    static std::string NameOf(std::type_index type);
    // Forgets every registration (tests).
    static void Clear();

private:
    static void Add(TypeEntry entry);
    static std::vector<TypeEntry>& Entries();
};

}  // namespace Corvane
