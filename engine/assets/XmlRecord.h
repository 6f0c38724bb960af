#pragma once
// Plain records as XML, in the shape of the saved game record:
//
//   <?xml version="1.0" encoding="utf-16"?>
//   <Data xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <version>0.0.0</version>
//     <coins>0</coins>
//     <CharacterSkinsUnlocked>
//       <boolean>true</boolean>
//     </CharacterSkinsUnlocked>
//     <CuttingObjectSkinsUnlocked />
//   </Data>
//
// The root is the record's short type name; one element per field in visit order (base fields
// first), two spaces per level, "\n" line breaks and no newline after the root. Booleans are
// true / false, numbers invariant (floats shortest round-trip, INF / -INF / NaN), enums by
// name, empty strings and empty lists as <X />, list entries named by their type (boolean,
// int, string, float, Vector3, a record's short name). References, events and JSON trees have
// no XML form and are left out.
//
// Reading is tolerant: unknown elements are skipped, missing ones keep the record's values,
// a bad value keeps its value with a warning, list entries are appended to the lists the
// record already holds. A DOCTYPE is never processed: no entity is expanded and nothing
// outside the text is fetched. A text that is not XML, whose root is not the record's name,
// or whose root is a nil record (xsi:nil="true", as a null value is written), reads as no
// record.
#include <string>
#include <string_view>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class XmlRecord {
public:
    template <class T> static std::string Write(const T& record) {
        T& r = const_cast<T&>(record);  // the store hooks may refresh the serialized form
        BeforeStoreAll(MakeFieldRef(r));
        return Write(RootName<T>(), [&](FieldVisitor& v) { VisitRecordFields(r, v); });
    }
    template <class T> static bool Read(std::string_view xml, T& record, std::string_view source = {}) {
        LoadContext context{std::string(source)};
        return Read(xml, record, context);
    }
    // The same, counting the problems in `context` (a field that kept its value is one).
    template <class T> static bool Read(std::string_view xml, T& record, LoadContext& context) {
        if (!Read(
                xml, RootName<T>(), [&](FieldVisitor& v) { VisitRecordFields(record, v); }, context))
            return false;
        AfterRestoreAll(MakeFieldRef(record));
        return true;
    }

    static std::string Write(std::string_view rootName, VisitFieldsFn visitFields);
    static bool Read(std::string_view xml, std::string_view rootName, VisitFieldsFn visitFields, LoadContext& context);

    // The registered short name of T, else the short form of its C++ name.
    template <class T> static std::string_view RootName() {
        if (const TypeInfo* info = TypeRegistry::Of<T>()) return info->name;
        return detail::ShortNameOf<T>();
    }
};

}  // namespace engine
