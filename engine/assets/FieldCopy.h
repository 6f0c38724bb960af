#pragma once
// Copying objects through their field lists, the way Instantiate clones components: every
// serialized field is copied, nothing else (caches and runtime state start fresh), then
// references that point into the copied tree are turned to the copies.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

using VisitObjectFn = detail::FunctionRef<void(FieldVisitor&)>;

class FieldCopy {
public:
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
