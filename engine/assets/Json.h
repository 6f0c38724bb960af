#pragma once
// The JSON tree used by content, data assets and JSON records. Members keep their insertion
// order, so written records list fields in declaration order.
#include <nlohmann/json.hpp>

#include "engine/assets/FieldVisitor.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A Json member is a free-form field: copied as it is.
template <> struct CustomFieldOps<Json> {
    static constexpr FieldOps ops = [] {
        FieldOps o;
        o.kind = FieldKind::Json;
        o.typeName = [] { return std::string_view("json"); };
        o.assign = &detail::AssignField<Json>;
        return o;
    }();
};

}  // namespace engine
