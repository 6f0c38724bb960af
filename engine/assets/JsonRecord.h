#pragma once
// Plain records as JSON, through their field lists: members in declaration order (base fields
// first); reading keeps the value of every field whose member is missing or bad (with a
// warning for a bad one) and ignores members it does not know.
//
//   std::string text = JsonRecord::ToText(settings);
//   Settings copy;
//   JsonRecord::FromText(text, copy);   // false when the text is not a JSON object
#include <string>
#include <string_view>

#include "engine/assets/JsonFields.h"
#include "engine/assets/JsonText.h"

namespace engine {

class JsonRecord {
public:
    template <class T> static Json ToJson(const T& record) {
        // The store hooks may refresh the serialized form of the record; that is their purpose.
        T& r = const_cast<T&>(record);
        BeforeStoreAll(MakeFieldRef(r));
        return WriteJsonFields([&](FieldVisitor& v) { VisitRecordFields(r, v); });
    }
    template <class T> static std::string ToText(const T& record, int indent = 2) {
        return ToJson(record).dump(indent, ' ', false, Json::error_handler_t::replace);
    }

    // False (record untouched) when json is not an object.
    template <class T> static bool FromJson(const Json& json, T& record, std::string_view source = {}) {
        LoadContext context{std::string(source)};
        if (!json.is_object()) {
            context.FileError("a record needs a JSON object");
            return false;
        }
        ReadJsonFields(
            json, [&](FieldVisitor& v) { VisitRecordFields(record, v); }, context);
        AfterRestoreAll(MakeFieldRef(record));
        return true;
    }
    template <class T> static bool FromText(std::string_view text, T& record, std::string_view source = {}) {
        LoadContext context{std::string(source)};
        const auto json = ParseJson(text, context);
        return json && FromJson(*json, record, source);
    }
};

}  // namespace engine
