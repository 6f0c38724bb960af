#pragma once
// Copying objects through their field lists, the way Instantiate clones components: every
// serialized field is copied, nothing else (caches and runtime state start fresh), then
// references that point into the copied tree are turned to the copies.
#include <cstddef>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

using VisitObjectFn = detail::FunctionRef<void(FieldVisitor&)>;

// Where the fields of a type sit in its objects, learned from one instance, so that copies of
// later instances need no visit. Usable only when every field lies inside the object (a list
// that hands out temporaries or outside values is copied through visits instead); a type's
// field list is the same for all its instances.
struct FieldLayout {
    struct Field {
        std::ptrdiff_t offset;
        const FieldOps* ops;
    };
    std::vector<Field> fields;
    std::vector<std::size_t> referenceFields;  // the ones a remap has to look at
    bool usable = false;
};

class FieldCopy {
public:
    static FieldLayout LayoutOf(VisitObjectFn visitFields, const void* object, std::size_t objectSize);
    static void Copy(const FieldLayout& layout, const void* source, void* destination);
    static void RemapReferences(const FieldLayout& layout, void* object, detail::FunctionRef<Object*(Object*)> remap);

    // dst's fields = src's fields; both lists must come from the same type.
    static void Copy(VisitObjectFn visitSource, VisitObjectFn visitDestination);
    // Every reference (nested records, lists and persistent calls included) whose target
    // remap gives another object now points to that object.
    static void RemapReferences(VisitObjectFn visitFields, detail::FunctionRef<Object*(Object*)> remap);
    // Whether any field of the list can hold a reference (so a remap pass is needed).
    static bool MayHoldReferences(VisitObjectFn visitFields);
    // Whether any nested record of the list can have store / restore hooks.
    static bool MayHaveRecordHooks(VisitObjectFn visitFields);
};

}  // namespace engine
