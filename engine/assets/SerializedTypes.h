#pragma once
// The field lists of object types (components, data assets), found by an object's dynamic type.
// One registration per type, in a fixed order at start-up:
//
//   SerializedTypes::Register<Spinner>("Game.Spinner", CORVANE_MODULE);      // a component
//   SerializedTypes::Register<LevelTable>("Game.LevelTable", CORVANE_MODULE); // a data asset
//
// registers the type with TypeRegistry (by-name creation; a component's kExecutionOrder becomes
// its execution order) and, for a component, with the scene layer, whose Instantiate then copies
// it through its field list: a fresh instance gets every serialized field of the original (its
// other members start as constructed), OnBeforeSerialize runs on the original first, references
// into the copied tree are turned to the copies, and OnAfterDeserialize runs on the copy before
// any Awake. A type without a VisitFields member registers with an empty field list. A type's
// field list is the same for all its instances (no fields visited only sometimes).
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/FieldCopy.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ComponentTypes.h"

namespace engine {

struct SerializedType {
    std::type_index type;
    const TypeInfo* info = nullptr;
    void (*visitFields)(Object& object, FieldVisitor& visitor) = nullptr;
};

class SerializedTypes {
public:
    template <class T> static TypeInfo& Register(std::string fullName, std::string module) {
        static_assert(std::is_base_of_v<Object, T>, "serialized object types derive from engine::Object");
        TypeInfo* info;
        if constexpr (std::is_base_of_v<Component, T>) {
            info = &ComponentTypes::Register<T>(std::move(fullName), std::move(module));
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                ComponentTypes::SetCloner(std::type_index(typeid(T)), &CloneByFields<T>);
        } else {
            info = &TypeRegistry::Register<T>(std::move(fullName), std::move(module));
        }
        Add(SerializedType{std::type_index(typeid(T)), info, &VisitOf<T>});
        return *info;
    }

    static const SerializedType* Find(std::type_index type);
    static const SerializedType* Find(const Object& object) { return Find(std::type_index(typeid(object))); }

    // Visits the fields of object's dynamic type; false when that type is not registered.
    static bool VisitFields(Object& object, FieldVisitor& visitor);

    // The store / restore hooks of an object: its own (when it implements
    // ISerializationCallbackReceiver) and those of its nested records.
    static void BeforeStore(Object& object);
    static void AfterRestore(Object& object);

    // "<full type name> {fields as JSON}" for logs and debugging (references as {"$id": n}).
    static std::string Describe(Object& object);

    // Turns the references of object that remap changes (Instantiate's remapping).
    static void RemapReferences(Object& object, detail::FunctionRef<Object*(Object*)> remap);

private:
    template <class T> static void VisitOf(Object& object, FieldVisitor& visitor) {
        if constexpr (requires(T & t) { t.VisitFields(visitor); })
            static_cast<T&>(object).VisitFields(visitor);
        else
            (void)object, (void)visitor;
    }

    template <class T> static std::unique_ptr<Component> CloneByFields(const Component& source, CloneContext& context) {
        auto& original = const_cast<T&>(static_cast<const T&>(source));  // the store hook may refresh it
        auto copy = std::make_unique<T>();
        const auto visitOriginal = [&](FieldVisitor& v) { VisitOf<T>(original, v); };
        const auto visitCopy = [&](FieldVisitor& v) { VisitOf<T>(*copy, v); };
        // Known per type from its first copy: which of the hook and remap passes have work.
        static const bool hooks =
            std::is_base_of_v<ISerializationCallbackReceiver, T> || FieldCopy::MayHaveRecordHooks(visitOriginal);
        static const bool references = FieldCopy::MayHoldReferences(visitOriginal);
        static const FieldLayout layout = FieldCopy::LayoutOf(visitOriginal, &original, sizeof(T));
        if (hooks) BeforeStore(original);
        if (layout.usable)
            FieldCopy::Copy(layout, &original, copy.get());
        else
            FieldCopy::Copy(visitOriginal, visitCopy);
        if (hooks || references) {
            context.Defer([c = copy.get()](const CloneContext& ctx) {
                if (references) {
                    const auto remap = [&ctx](Object* o) { return ctx.Remap(o); };
                    if (layout.usable)
                        FieldCopy::RemapReferences(layout, c, remap);
                    else
                        FieldCopy::RemapReferences([c](FieldVisitor& v) { VisitOf<T>(*c, v); }, remap);
                }
                if (hooks) AfterRestore(*c);
            });
        }
        return copy;
    }

    static void Add(SerializedType type);
};

}  // namespace engine
