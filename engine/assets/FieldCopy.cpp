/*
 * Copies and remaps serialized fields through the FieldOps tables, by two routes. One visits the
 * field list on each call; the other learns the byte offsets once with LayoutOf and then works on
 * plain object pointers. Either way a clone takes two steps in this order: Copy, which leaves
 * references pointing at the source's targets, then RemapReferences, which redirects them. The
 * finder visitors answer beforehand whether a type needs the remap or hook passes at all.
 */
#include "engine/assets/FieldCopy.h"

#include <vector>

namespace engine {
namespace {

class Collector final : public FieldVisitor {
public:
    explicit Collector(std::vector<FieldRef>& out) : m_out(out) {}
    void Visit(std::string_view, const FieldRef& field) override { m_out.push_back(field); }

private:
    std::vector<FieldRef>& m_out;
};

class Remapper final : public FieldVisitor {
public:
    explicit Remapper(detail::FunctionRef<Object*(Object*)> remap) : m_remap(remap) {}
    void Visit(std::string_view, const FieldRef& field) override { Walk(field); }

    void Walk(const FieldRef& f) {
        switch (f.kind()) {
            case FieldKind::Reference:
                // Null references never reach the remap function, and a target mapped to itself is
                // not written back.
                if (Object* target = f.ops->getTarget(f.field)) {
                    Object* mapped = m_remap(target);
                    if (mapped != target) f.ops->setTarget(f.field, mapped);
                }
                break;
            case FieldKind::Record:
            // An event is visited like a record, so the references it lists come back through
            // Visit to this same walk.
            case FieldKind::Event: f.ops->visitRecord(f.field, *this); break;
            case FieldKind::List: {
                // The element type is the same for the whole list, so one test spares a list of
                // plain values, such as ints, from being walked entry by entry.
                const FieldKind ek = f.ops->elementOps->kind;
                if (ek != FieldKind::Reference && ek != FieldKind::Record && ek != FieldKind::List &&
                    ek != FieldKind::Event)
                    break;
                const std::size_t n = f.ops->size(f.field);
                for (std::size_t i = 0; i < n; ++i) f.ops->element(f.field, i, [&](const FieldRef& e) { Walk(e); });
                break;
            }
            default: break;
        }
    }

private:
    detail::FunctionRef<Object*(Object*)> m_remap;
};

// Judges by type alone, without an instance, so the answer may be a false yes but not a false no:
// a list of lists of int gives false, a list of records gives true even if the records hold only
// numbers.
bool KindMayHoldReferences(const FieldOps& ops) {
    switch (ops.kind) {
        case FieldKind::Reference:
        case FieldKind::Event:
        case FieldKind::Record: return true;  // a record's fields are only known per instance
        case FieldKind::List: return KindMayHoldReferences(*ops.elementOps);
        default: return false;
    }
}

class ReferenceFinder final : public FieldVisitor {
public:
    void Visit(std::string_view, const FieldRef& field) override {
        if (found) return;
        // A record is at hand here, so its real fields are visited instead of assuming yes: one
        // with only numbers leaves found false. Records inside lists still count as yes.
        if (field.kind() == FieldKind::Record)
            field.ops->visitRecord(field.field, *this);
        else
            found = KindMayHoldReferences(*field.ops);
    }
    bool found = false;
};

class HookFinder final : public FieldVisitor {
public:
    void Visit(std::string_view, const FieldRef& field) override {
        if (found) return;
        if (field.kind() == FieldKind::Record) {
            // Set before the descent: when this record has hooks, the nested Visit calls return at
            // once, and when it has none they go on looking further down.
            found = field.ops->receiver != nullptr;
            field.ops->visitRecord(field.field, *this);
        } else if (field.kind() == FieldKind::List) {
            // Entries are not known from here: any record entry may have hooks.
            const FieldOps* e = field.ops->elementOps;
            while (e->kind == FieldKind::List) e = e->elementOps;
            found = e->kind == FieldKind::Record;
        }
    }
    bool found = false;
};

}  // namespace

// Visits one live instance and stores each field's distance from the object's start. A field at or
// past objectSize, or before the object, clears usable, but the layout is still filled in, so
// check usable before passing it to Copy or RemapReferences.
FieldLayout FieldCopy::LayoutOf(VisitObjectFn visitFields, const void* object, std::size_t objectSize) {
    std::vector<FieldRef> refs;
    Collector c(refs);
    visitFields(c);
    FieldLayout layout;
    layout.usable = true;
    const char* base = static_cast<const char*>(object);
    for (const FieldRef& f : refs) {
        const std::ptrdiff_t offset = static_cast<const char*>(f.field) - base;
        if (offset < 0 || static_cast<std::size_t>(offset) >= objectSize) layout.usable = false;
        // Taken before the push below, so the size is the index this field is about to get.
        if (KindMayHoldReferences(*f.ops)) layout.referenceFields.push_back(layout.fields.size());
        layout.fields.push_back({offset, f.ops});
    }
    return layout;
}

// Both pointers must be objects of the type the layout was learned from, because offsets and
// assign functions are applied without a check.
void FieldCopy::Copy(const FieldLayout& layout, const void* source, void* destination) {
    const char* s = static_cast<const char*>(source);
    char* d = static_cast<char*>(destination);
    for (const FieldLayout::Field& f : layout.fields) f.ops->assign(d + f.offset, s + f.offset);
}

void FieldCopy::RemapReferences(const FieldLayout& layout, void* object, detail::FunctionRef<Object*(Object*)> remap) {
    Remapper r(remap);
    char* base = static_cast<char*>(object);
    for (std::size_t i : layout.referenceFields) {
        const FieldLayout::Field& f = layout.fields[i];
        // Calls Walk directly, since the stored offset replaces the visit that would otherwise
        // supply the FieldRef.
        r.Walk(FieldRef{base + f.offset, f.ops});
    }
}

bool FieldCopy::MayHaveRecordHooks(VisitObjectFn visitFields) {
    HookFinder finder;
    visitFields(finder);
    return finder.found;
}

void FieldCopy::Copy(VisitObjectFn visitSource, VisitObjectFn visitDestination) {
    // Reused between calls: cloning a big tree copies many small lists.
    thread_local std::vector<FieldRef> source, destination;
    // Drops the field pointers of the previous call while keeping the vectors' capacity.
    source.clear();
    destination.clear();
    Collector s(source), d(destination);
    visitSource(s);
    visitDestination(d);
    // Fields are paired by position, not by name. Each C++ field type has one ops table, so equal
    // ops pointers mean equal types; a pair that differs is left uncopied, as are fields beyond
    // the shorter list.
    const std::size_t n = std::min(source.size(), destination.size());
    for (std::size_t i = 0; i < n; ++i)
        if (source[i].ops == destination[i].ops) destination[i].AssignFrom(source[i]);
}

void FieldCopy::RemapReferences(VisitObjectFn visitFields, detail::FunctionRef<Object*(Object*)> remap) {
    Remapper r(remap);
    visitFields(r);
}

bool FieldCopy::MayHoldReferences(VisitObjectFn visitFields) {
    ReferenceFinder finder;
    visitFields(finder);
    return finder.found;
}

}  // namespace engine
