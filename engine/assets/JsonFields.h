#pragma once
// Fields to and from JSON, through a type's field list. The content loader, data assets and
// JSON records all read and write with these two functions.
//
// Reading: members are matched by field name in any order; a missing member keeps the field's
// value; a member of the wrong shape is reported (file, object, field) and the field keeps its
// value; unknown members are reported only when asked (content does, records do not).
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

namespace engine {

using VisitFieldsFn = detail::FunctionRef<void(FieldVisitor&)>;

// Turns {"$ref": ...} / {"$asset": ...} into objects for reference fields. field is the
// reference being filled (its ops tell the type it needs). Returns nullptr with a reason in
// error when nothing fits.
class ReferenceResolver {
public:
    virtual Object* Resolve(const Json& reference, const FieldRef& field, std::string& error) = 0;

protected:
    ~ReferenceResolver() = default;
};

// The inverse, for writers: the JSON that names target ({"$ref": ...}, {"$asset": ...}).
class ReferenceNamer {
public:
    virtual Json Name(const Object& target) const = 0;

protected:
    ~ReferenceNamer() = default;
};

struct JsonReadOptions {
    // Members that belong to the container, not to the fields ("type", "enabled").
    std::span<const std::string_view> ignoredMembers;
    bool reportUnknownMembers = false;
    ReferenceResolver* references = nullptr;
    // Prefix of the field names in messages ("Spinner." gives "Spinner.m_Speed").
    std::string_view fieldPrefix;
};

// Reads the members of object into the fields; returns the number of problems reported.
std::size_t ReadJsonFields(const Json& object, VisitFieldsFn visitFields, LoadContext& context,
                           const JsonReadOptions& options = {});

// The fields as a JSON object, in visit order. Without a namer, references are written as
// {"$id": <instance id>} (for debug output) and null when empty.
Json WriteJsonFields(VisitFieldsFn visitFields, const ReferenceNamer* namer = nullptr);

// One field's value alone (for overrides and debug printing).
Json WriteJsonValue(const FieldRef& field, const ReferenceNamer* namer = nullptr);
bool ReadJsonValue(const Json& value, const FieldRef& field, std::string_view fieldName, LoadContext& context,
                   const JsonReadOptions& options = {});

}  // namespace engine
