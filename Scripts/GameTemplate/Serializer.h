#pragma once
// A record to and from its stored XML text: declaration with encoding "utf-16" (the stored
// bytes are UTF-8 and the reader ignores the declared encoding), root named after the record
// type with the xsi and xsd namespace declarations, one element per field, two-space indent,
// empty lists as <X />. Reading is tolerant: unknown elements are skipped, missing ones keep
// the constructor's values, list entries are appended, and a bad value keeps its default with
// a warning naming the source and the field.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/LoadContext.h"
#include "engine/assets/XmlRecord.h"

namespace Hollowmere::GameTemplate {

class Serializer {
public:
    template <class T> static std::string Serialize(const T& toSerialize) {
        return engine::XmlRecord::Write(toSerialize);
    }

    // Null when the text is not XML or its root is not a T record (an error names `source`).
    // With `problems`, it receives the number of fields that kept their defaults.
    template <class T>
    static std::unique_ptr<T> Deserialize(std::string_view toDeserialize, std::string_view source = {},
                                          std::size_t* problems = nullptr) {
        auto record = std::make_unique<T>();
        engine::LoadContext context{std::string(source)};
        const bool read = engine::XmlRecord::Read(toDeserialize, *record, context);
        if (problems) *problems = context.problems();
        if (!read) return nullptr;
        return record;
    }
};

}  // namespace Hollowmere::GameTemplate
