/*
 * Implements the type-erased side of field reflection: a FieldRef's raw pointer is read and
 * written according to the width, sign and kind in its FieldOps table. Enum tables are searched
 * here, and the element names for lists are built here. The second half runs the serialization
 * hooks, with one walker that descends through records and lists and fires either before or after
 * its descent.
 */
#include "engine/assets/FieldVisitor.h"

#include <cctype>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Copying the bytes lets an enum's storage be read as a plain integer of the same width without
// breaking the aliasing rules.
template <class T> T Load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T> bool StoreChecked(void* p, std::int64_t value) {
    // The upper bound is compared as unsigned, which turns a negative value into a huge one, hence
    // the value >= 0 guard. For int8, -5 passes and 200 is refused; for uint8, -1 fails the lower
    // bound and 300 the upper. A refused value leaves the field untouched.
    if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) && value >= 0))
        return false;
    const T v = static_cast<T>(value);
    std::memcpy(p, &v, sizeof(T));
    return true;
}

}  // namespace

std::int64_t FieldRef::GetInteger() const {
    if (ops->kind == FieldKind::Bool) return *static_cast<const bool*>(field) ? 1 : 0;
    switch (ops->bytes) {
        case 1:
            // The sign flag decides how the value widens: a byte of 0xFF reads as -1 when signed
            // and 255 when unsigned.
            return ops->isSigned ? static_cast<std::int64_t>(Load<std::int8_t>(field))
                                 : static_cast<std::int64_t>(Load<std::uint8_t>(field));
        case 2:
            return ops->isSigned ? static_cast<std::int64_t>(Load<std::int16_t>(field))
                                 : static_cast<std::int64_t>(Load<std::uint16_t>(field));
        case 4:
            return ops->isSigned ? static_cast<std::int64_t>(Load<std::int32_t>(field))
                                 : static_cast<std::int64_t>(Load<std::uint32_t>(field));
        default: return Load<std::int64_t>(field);
    }
}

bool FieldRef::SetInteger(std::int64_t value) const {
    switch (ops->bytes) {
        case 1:
            return ops->isSigned ? StoreChecked<std::int8_t>(field, value) : StoreChecked<std::uint8_t>(field, value);
        case 2:
            return ops->isSigned ? StoreChecked<std::int16_t>(field, value) : StoreChecked<std::uint16_t>(field, value);
        case 4:
            return ops->isSigned ? StoreChecked<std::int32_t>(field, value) : StoreChecked<std::uint32_t>(field, value);
        default: return StoreChecked<std::int64_t>(field, value);
    }
}

double FieldRef::GetComponent(std::size_t index) const {
    // Components lie side by side, four bytes each, so index 2 starts at byte 8. The index must be
    // below ops->count.
    const char* p = static_cast<const char*>(field) + index * 4;
    return ops->intComponents ? static_cast<double>(Load<std::int32_t>(p)) : static_cast<double>(Load<float>(p));
}

void FieldRef::SetComponent(std::size_t index, double value) const {
    char* p = static_cast<char*>(field) + index * 4;
    if (ops->intComponents) {
        // The conversion drops the fraction, toward zero: 2.9 stores 2 and -2.9 stores -2.
        const auto v = static_cast<std::int32_t>(value);
        std::memcpy(p, &v, 4);
    } else {
        const auto v = static_cast<float>(value);
        std::memcpy(p, &v, 4);
    }
}

// The first match in table order wins, so when two names share a value the earlier one is written,
// while EnumValueOf still reads both.
std::optional<std::string_view> EnumNameOf(std::span<const EnumName> names, std::int64_t value) {
    for (const EnumName& n : names)
        if (n.value == value) return n.name;
    return std::nullopt;
}

std::optional<std::int64_t> EnumValueOf(std::span<const EnumName> names, std::string_view name) {
    for (const EnumName& n : names)
        if (n.name == name) return n.value;
    return std::nullopt;
}

namespace detail {

// "A.B.Lane" gives "Lane", and a name without a dot comes back whole. The result is a view into
// fullName, which must outlive it.
std::string_view ShortTypeName(const std::string& fullName) {
    std::string_view s = fullName;
    const auto dot = s.rfind('.');
    return dot == std::string_view::npos ? s : s.substr(dot + 1);
}

std::string ArrayTypeName(std::string_view elementName) {
    std::string name = "ArrayOf";
    name += elementName;
    // The prefix is seven characters long, so index 7 is the element's first letter: "int" gives
    // "ArrayOfInt". The size test covers an empty element name, and the unsigned char cast keeps
    // toupper's argument in its valid range.
    if (name.size() > 7) name[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[7])));
    return name;
}

}  // namespace detail
}  // namespace engine

namespace engine {
namespace {

// Walks nested records and list entries, the only places hooks can hide.
class HookWalker final : public FieldVisitor {
public:
    explicit HookWalker(bool before) : m_before(before) {}
    void Visit(std::string_view, const FieldRef& field) override { Walk(field); }
    void Walk(const FieldRef& f) {
        switch (f.kind()) {
            case FieldKind::Record:
                // The store hook runs before the descent, so whatever it changes in the record's
                // fields, list sizes included, is what the walk then sees. After a restore the
                // order is reversed, and an outer hook finds its inner records already finished.
                if (m_before) f.BeforeStore();
                f.ops->visitRecord(f.field, *this);
                if (!m_before) f.AfterRestore();
                break;
            case FieldKind::List: {
                const FieldKind ek = f.ops->elementOps->kind;
                if (ek != FieldKind::Record && ek != FieldKind::List) break;
                const std::size_t n = f.ops->size(f.field);
                for (std::size_t i = 0; i < n; ++i) f.ops->element(f.field, i, [&](const FieldRef& e) { Walk(e); });
                break;
            }
            default: break;
        }
    }

private:
    bool m_before;
};

}  // namespace

void FieldRef::BeforeStore() const {
    if (ops->receiver) ops->receiver(field)->OnBeforeSerialize();
}

void FieldRef::AfterRestore() const {
    if (ops->receiver) ops->receiver(field)->OnAfterDeserialize();
}

// Starting at Walk means the given field's own hooks run too, if it is a record.
void BeforeStoreAll(const FieldRef& field) { HookWalker(true).Walk(field); }
void AfterRestoreAll(const FieldRef& field) { HookWalker(false).Walk(field); }

// Only the listed fields reach the walker, so a hook of the enclosing object itself is not called
// here.
void BeforeStoreFields(detail::FunctionRef<void(FieldVisitor&)> visitFields) {
    HookWalker walker(true);
    visitFields(walker);
}

void AfterRestoreFields(detail::FunctionRef<void(FieldVisitor&)> visitFields) {
    HookWalker walker(false);
    visitFields(walker);
}

}  // namespace engine
