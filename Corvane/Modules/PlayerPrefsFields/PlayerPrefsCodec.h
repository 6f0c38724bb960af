/*
 * Converts each preference field type to one alternative of engine::NrbfValue and back. Encode
 * wraps the value, and Decode accepts only the alternative that belongs to T, through
 * detail::Expect. An enumeration travels as its type name, its module and a 32-bit number, and
 * both names must match on the way back. The names live in PlayerPrefsEnumName, which Encode and
 * Decode share, so they must be settled before the first field of that type loads.
 */
#pragma once
// How each preference field type goes to and from the binary object format: the closed set of
// values the stored texts may hold. A stored value of another type is engine::SerializationError.
#include <string>
#include <type_traits>
#include <variant>

#include "engine/compat/Decimal.h"
#include "engine/compat/Errors.h"
#include "engine/compat/Nrbf.h"
#include "engine/core/TypeName.h"

namespace Corvane {

// The name and module an enumeration is stored under. Without a registration: its dotted C++
// name ("Corvane.AdsConsent") in module "Corvane".
template <class E> struct PlayerPrefsEnumName {
    static std::string& TypeName() {
        static std::string name = engine::TypeNameOf<E>();
        return name;
    }
    static std::string& Module() {
        static std::string module = "Corvane";
        return module;
    }
    // Call this before a field of E is constructed, since its constructor already decodes. Texts
    // stored under other names are refused by Decode from then on.
    static void Register(std::string typeName, std::string module) {
        TypeName() = std::move(typeName);
        Module() = std::move(module);
    }
};

namespace detail {

inline const char* NrbfKind(const engine::NrbfValue& v) {
    // Indexed by the variant's alternative, so the order here must follow the order of the types
    // in NrbfValue.
    static constexpr const char* names[] = {"string", "Boolean", "Int32",   "Int64",
                                            "Single", "Double",  "Decimal", "enumeration"};
    return names[v.index()];
}

// Nothing is converted: a stored Int32 is not accepted for a double field, which is why
// DoublePlayerPrefsField has MigrateFromInt.
template <class T> T Expect(const engine::NrbfValue& v, const char* wanted) {
    if (const T* value = std::get_if<T>(&v)) return *value;
    throw engine::SerializationError(std::string("The stored value is a ") + NrbfKind(v) + ", not a " + wanted);
}

}  // namespace detail

template <class T> struct PlayerPrefsCodec {
    static engine::NrbfValue Encode(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return engine::NrbfEnum{PlayerPrefsEnumName<T>::TypeName(), PlayerPrefsEnumName<T>::Module(),
                                    static_cast<std::int32_t>(value)};
        } else {
            return engine::NrbfValue(value);
        }
    }
    static T Decode(const engine::NrbfValue& v) {
        if constexpr (std::is_enum_v<T>) {
            const auto stored = detail::Expect<engine::NrbfEnum>(v, PlayerPrefsEnumName<T>::TypeName().c_str());
            if (stored.typeName != PlayerPrefsEnumName<T>::TypeName() ||
                stored.libraryName != PlayerPrefsEnumName<T>::Module())
                throw engine::SerializationError("The stored value is a " + stored.typeName + " of " +
                                                 stored.libraryName + ", not a " + PlayerPrefsEnumName<T>::TypeName());
            // The number is not compared with the enumerators of T, so a value stored for one
            // since removed still comes through.
            return static_cast<T>(stored.value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return detail::Expect<bool>(v, "Boolean");
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return detail::Expect<std::int32_t>(v, "Int32");
        } else if constexpr (std::is_same_v<T, float>) {
            return detail::Expect<float>(v, "Single");
        } else if constexpr (std::is_same_v<T, double>) {
            return detail::Expect<double>(v, "Double");
        } else if constexpr (std::is_same_v<T, engine::Decimal>) {
            return detail::Expect<engine::Decimal>(v, "Decimal");
        } else {
            // The condition depends on T, so it fails only when Decode is instantiated for an
            // unsupported type.
            static_assert(std::is_same_v<T, std::string>,
                          "preference fields hold bool, int, float, double, decimal, string or an enumeration");
            return detail::Expect<std::string>(v, "string");
        }
    }
};

}  // namespace Corvane
