/*
 * Builds, at compile time, one table of function pointers and facts per field type, so code
 * holding a void* and a FieldOps can read, copy or fill a value without knowing its C++ type.
 * MakeFieldOps walks an if-constexpr chain and the first matching category fills the table, so the
 * order of the branches decides how a type is treated. FieldOpsFor holds the result, and a list's
 * table points to its element type's table, which lets nested lists describe themselves. Every
 * function taking a void* relies on the caller to pair it with an object of the table's own type.
 */
#pragma once
// The per-type tables behind FieldRef. Included by FieldVisitor.h; not for direct use.
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/MathFields.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

// Extension point for field types that a module above defines (the JSON tree and persistent
// events use it): specialise with a static constexpr FieldOps ops.
template <class T> struct CustomFieldOps;

namespace detail {

template <class T>
concept HasVisitMember = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};
template <class T>
concept HasVisitFree = requires(T& t, FieldVisitor& v) {
    VisitFields(v, t);
};
// The primary CustomFieldOps is only declared, so this is false until a specialisation exists.
// That specialisation must be visible before the type's table is first used.
template <class T>
concept HasCustomOps = requires {
    CustomFieldOps<T>::ops;
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type {};

// The last part of a dotted type name ("Game.Data" gives "Data").
std::string_view ShortTypeName(const std::string& fullName);
// "ArrayOf" + the element's type name with its first letter upper-cased.
std::string ArrayTypeName(std::string_view elementName);

template <class T> std::string_view ShortNameOf() { return ShortTypeName(TypeNameOf<T>()); }

// The last branch has no unsigned form because MakeFieldOps rejects unsigned integers wider than
// 32 bits before asking for a name.
template <class T> constexpr std::string_view IntegerTypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (sizeof(T) == 1)
        return std::is_signed_v<T> ? "byte" : "unsignedByte";
    else if constexpr (sizeof(T) == 2)
        return std::is_signed_v<T> ? "short" : "unsignedShort";
    else if constexpr (sizeof(T) == 4)
        return std::is_signed_v<T> ? "int" : "unsignedInt";
    else
        return "long";
}

// Declared ahead because FieldOpsFor calls it while its body, further down, refers back to
// FieldOpsFor for list elements.
template <class T> constexpr FieldOps MakeFieldOps();

// A static member gives each type's table a fixed address, which elementOps and FieldRef keep as a
// plain pointer.
template <class T> struct FieldOpsFor { static constexpr FieldOps ops = MakeFieldOps<T>(); };

template <class T> void AssignField(void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); }

// The member form wins when a type offers both. The free form takes the visitor first and is found
// through the argument types' namespaces.
template <class T> void VisitRecord(void* p, FieldVisitor& v) {
    if constexpr (HasVisitMember<T>)
        static_cast<T*>(p)->VisitFields(v);
    else
        VisitFields(v, *static_cast<T*>(p));
}

template <class T> constexpr FieldOps MakeFieldOps() {
    FieldOps o;
    o.assign = &AssignField<T>;
    // Tested first, so a specialisation also overrides the built-in treatment of a vector, enum or
    // record. Its table is returned whole: the assign set above is dropped, and the specialisation
    // has to bring its own.
    if constexpr (HasCustomOps<T>) {
        return CustomFieldOps<T>::ops;
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool must be caught before the integral branch, since std::is_integral_v<bool> is true
        // and it would become a one-byte integer.
        o.kind = FieldKind::Bool;
        o.typeName = [] { return std::string_view("boolean"); };
    } else if constexpr (std::is_same_v<T, float>) {
        o.kind = FieldKind::Float;
        o.typeName = [] { return std::string_view("float"); };
    } else if constexpr (std::is_same_v<T, double>) {
        o.kind = FieldKind::Double;
        o.typeName = [] { return std::string_view("double"); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        o.kind = FieldKind::String;
        o.typeName = [] { return std::string_view("string"); };
    } else if constexpr (std::is_integral_v<T>) {
        // Whether plain char is signed depends on the platform, so its type name and range would
        // too.
        static_assert(!std::is_same_v<T, char>, "a char field is ambiguous: use std::int8_t or std::uint8_t");
        static_assert(std::is_signed_v<T> || sizeof(T) <= 4, "unsigned fields are supported up to 32 bits");
        o.kind = FieldKind::Integer;
        o.typeName = [] { return IntegerTypeName<T>(); };
        // For example, std::int16_t gives bytes 2, isSigned true and the name "short".
        o.bytes = sizeof(T);
        o.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        static_assert(std::is_signed_v<U> || sizeof(U) <= 4, "unsigned enums are supported up to 32 bits");
        o.kind = FieldKind::Enum;
        o.typeName = &ShortNameOf<T>;
        o.bytes = sizeof(U);
        o.isSigned = std::is_signed_v<U>;
        // The T{} argument only selects the EnumNames overload by type. An enum without one leaves
        // enumNames at its default.
        if constexpr (NamedEnum<T>) o.enumNames = [] { return std::span<const EnumName>(EnumNames(T{})); };
    } else if constexpr (requires { TupleTraits<T>::count; }) {
        // Three components must make exactly 12 bytes; padding or an extra member would break
        // stepping through them 4 bytes at a time.
        static_assert(sizeof(T) == TupleTraits<T>::count * 4 && std::is_standard_layout_v<T>,
                      "a tuple is a packed run of 4-byte components");
        o.kind = FieldKind::Tuple;
        o.typeName = [] { return std::string_view(TupleTraits<T>::name); };
        o.count = TupleTraits<T>::count;
        o.intComponents = TupleTraits<T>::isInt;
        o.componentNames = TupleTraits<T>::names.data();
    } else if constexpr (HasVisitMember<T> || HasVisitFree<T>) {
        static_assert(!std::is_base_of_v<Object, T>,
                      "objects are not nested records: reference them with a Handle<T> field");
        o.kind = FieldKind::Record;
        o.typeName = &ShortNameOf<T>;
        o.visitRecord = &VisitRecord<T>;
        // The cast goes through T* first because the interface may sit at an offset inside T;
        // casting the void* straight to it would give a wrong address.
        if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>)
            o.receiver = [](void* p) { return static_cast<ISerializationCallbackReceiver*>(static_cast<T*>(p)); };
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        using E = typename T::value_type;
        o.kind = FieldKind::List;
        o.typeName = [] {
            // Built once per list type and kept for the program's life, so the returned view stays
            // valid. A vector of std::int32_t gives "ArrayOfInt", a vector of those
            // "ArrayOfArrayOfInt".
            static const std::string name = ArrayTypeName(FieldOpsFor<E>::ops.typeName());
            return std::string_view(name);
        };
        o.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        o.elementOps = &FieldOpsFor<E>::ops;
        o.fixedSize = IsArray<T>::value;
        if constexpr (IsVector<T>::value) {
            // Growing adds value-initialised elements and shrinking drops the tail. References to
            // elements may dangle afterwards.
            o.resize = [](void* p, std::size_t n) {
                static_cast<T*>(p)->resize(n);
                return true;
            };
        } else {
            // An array can't change length, so this only reports whether n fits: for three
            // elements, 3 gives true and 4 gives false, with nothing changed.
            o.resize = [](void* p, std::size_t n) { return static_cast<T*>(p)->size() == n; };
        }
        // The index is not checked, so i must be below size(). The FieldRef is meant for the
        // duration of the callback, which must not resize this list.
        o.element = [](void* p, std::size_t i, FunctionRef<void(const FieldRef&)> use) {
            T& list = *static_cast<T*>(p);
            if constexpr (std::is_same_v<E, bool> && IsVector<T>::value) {
                // The callback works on a local copy that is written back afterwards, so its
                // change reaches the list only once it returns normally.
                bool value = list[i];  // std::vector<bool> hands out no references
                use(FieldRef{&value, &FieldOpsFor<E>::ops});
                list[i] = value;
            } else {
                use(FieldRef{&list[i], &FieldOpsFor<E>::ops});
            }
        };
    } else if constexpr (IsHandle<T>::value) {
        using Target = std::remove_cv_t<std::remove_pointer_t<decltype(T().Get())>>;
        o.kind = FieldKind::Reference;
        o.typeName = &ShortNameOf<Target>;
        o.getTarget = [](const void* p) -> Object* { return static_cast<const T*>(p)->Get(); };
        // Null clears the handle and succeeds. An object of an unrelated type gives false and
        // leaves the old target in place; types derived from Target are taken.
        o.setTarget = [](void* p, Object* target) {
            if (!target) {
                static_cast<T*>(p)->Reset();
                return true;
            }
            auto* typed = dynamic_cast<Target*>(target);
            if (!typed) return false;
            *static_cast<T*>(p) = T(typed);
            return true;
        };
        // Unlike setTarget, this answers false for null, because a dynamic_cast of null yields
        // null.
        o.accepts = [](const Object* target) { return dynamic_cast<const Target*>(target) != nullptr; };
        // typeid and the dynamic_casts need Target's full definition, so a forward declaration is
        // not enough where a handle's table is built.
        o.targetType = &typeid(Target);
    } else {
        // The condition depends on T so that it fires only when a type actually reaches this
        // branch.
        static_assert(sizeof(T) == 0, "this field type has no serialized form (see FieldVisitor.h)");
    }
    return o;
}

}  // namespace detail
}  // namespace engine
