#pragma once
// Field reflection: a type lists its serialized fields once, as name/field pairs handed to a
// visitor. The same list loads content, clones objects, writes and reads XML and JSON records
// and prints objects for debugging.
//
//   struct Spinner : engine::Component {
//       float m_Speed = 90.0f;
//       engine::Handle<engine::Transform> m_Target;
//       std::vector<int> m_Steps;
//       void VisitFields(engine::FieldVisitor& v) {
//           v("m_Speed", m_Speed);
//           v("m_Target", m_Target);
//           v("m_Steps", m_Steps);
//       }
//   };
//
// A derived type calls its base's VisitFields first, so base fields come first everywhere.
//
// Supported fields: bool, integers up to 64 bits (unsigned up to 32), float, double,
// std::string, enums (by name when the enum has EnumNames, see EnumNames.h, by value always),
// Vector2/3/4, Vector2Int/3Int, Quaternion, Color, Color32, Rect, RectInt, Bounds,
// AnimationCurve, Gradient, std::vector<T> and std::array<T, N> of any supported T, nested plain
// records (any type with a VisitFields member or a free VisitFields(FieldVisitor&, T&)),
// Handle<T> to objects, components and assets, PersistentEvent<...> and Json trees.
// Anything else fails to compile with a message naming the field type.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/detail/FunctionRef.h"

namespace engine {

class Object;
class FieldVisitor;
class PersistentEventBase;
class ISerializationCallbackReceiver;
struct EnumName;

enum class FieldKind : std::uint8_t {
    Bool,
    Integer,  // any width; read and written through the integer helpers below
    Float,
    Double,
    String,
    Enum,       // integer storage plus an optional name table
    Tuple,      // fixed number of named float or int components (vectors, colours, rects)
    Record,     // nested fields, visited in turn
    List,       // std::vector or std::array
    Reference,  // Handle<T>
    Event,      // PersistentEvent
    Json,       // a free JSON tree
};

struct FieldRef;

// What a FieldRef can do, one constant table per C++ field type.
struct FieldOps {
    FieldKind kind = FieldKind::Bool;
    // The element name records use for this type inside lists ("boolean", "int", "Vector3").
    std::string_view (*typeName)() = nullptr;
    // dst = src, both of this type.
    void (*assign)(void* dst, const void* src) = nullptr;

    // Integer and Enum storage.
    std::uint8_t bytes = 0;
    bool isSigned = true;
    std::span<const EnumName> (*enumNames)() = nullptr;

    // Tuple: components are floats unless intComponents.
    std::uint8_t count = 0;
    bool intComponents = false;
    const std::string_view* componentNames = nullptr;

    // Record.
    void (*visitRecord)(void* record, FieldVisitor& visitor) = nullptr;
    // The record's store / restore hooks, when its type has them.
    ISerializationCallbackReceiver* (*receiver)(void* record) = nullptr;

    // List.
    std::size_t (*size)(const void* list) = nullptr;
    bool (*resize)(void* list, std::size_t size) = nullptr;  // false for a fixed size that differs
    bool fixedSize = false;                                  // std::array
    const FieldOps* elementOps = nullptr;
    void (*element)(void* list, std::size_t index, detail::FunctionRef<void(const FieldRef&)> use) = nullptr;

    // Reference.
    Object* (*getTarget)(const void* handle) = nullptr;
    bool (*setTarget)(void* handle, Object* target) = nullptr;  // false when target is not a T
    bool (*accepts)(const Object* target) = nullptr;
    const std::type_info* targetType = nullptr;

    // Event.
    PersistentEventBase* (*event)(void* field) = nullptr;
};

// One field: where it lives and how to treat it.
struct FieldRef {
    void* field = nullptr;
    const FieldOps* ops = nullptr;

    FieldKind kind() const { return ops->kind; }
    std::string_view TypeName() const { return ops->typeName(); }

    // Integer and Enum. Get widens to 64 bits; Set refuses values outside the field's range.
    std::int64_t GetInteger() const;
    bool SetInteger(std::int64_t value) const;
    // Tuple components.
    double GetComponent(std::size_t index) const;
    void SetComponent(std::size_t index, double value) const;
    // The record hooks (no-ops for types without them).
    void BeforeStore() const;
    void AfterRestore() const;
    // Copies another field of the same C++ type.
    void AssignFrom(const FieldRef& source) const { ops->assign(field, source.field); }

    template <class T> T& As() const { return *static_cast<T*>(field); }
};

class FieldVisitor {
public:
    template <class T> void operator()(std::string_view name, T& field);

    virtual void Visit(std::string_view name, const FieldRef& field) = 0;

protected:
    FieldVisitor() = default;
    FieldVisitor(const FieldVisitor&) = default;
    FieldVisitor& operator=(const FieldVisitor&) = default;
    ~FieldVisitor() = default;
};

}  // namespace engine

#include "engine/assets/detail/FieldOpsFor.h"

namespace engine {

template <class T> FieldRef MakeFieldRef(T& field) { return FieldRef{&field, &detail::FieldOpsFor<T>::ops}; }

template <class T> void FieldVisitor::operator()(std::string_view name, T& field) { Visit(name, MakeFieldRef(field)); }

// Visits the fields of a record (anything with VisitFields), for the record helpers.
template <class T> void VisitRecordFields(T& record, FieldVisitor& visitor) {
    detail::FieldOpsFor<T>::ops.visitRecord(&record, visitor);
}

// Every record hook in field, nested records and list entries included: BeforeStore runs the
// outer record first, AfterRestore the inner ones first.
void BeforeStoreAll(const FieldRef& field);
void AfterRestoreAll(const FieldRef& field);
// The same for the fields of a whole object or record.
void BeforeStoreFields(detail::FunctionRef<void(FieldVisitor&)> visitFields);
void AfterRestoreFields(detail::FunctionRef<void(FieldVisitor&)> visitFields);

}  // namespace engine
