#pragma once
// Base of everything the engine hands out by handle: scene objects, components, assets.
//
// Each live Object owns a slot in one table. A slot's generation moves on when its object is
// freed, so a Handle taken earlier reads as null from then on instead of dangling.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
// Stops the program: a dead handle of the named type was dereferenced (debug builds).
[[noreturn]] void DeadHandleDereferenced(const std::type_info& type, const char* how);

// The slot table, published for the inline Resolve below. Both are constant-initialised, so
// an Object built during static initialisation still finds them zero and fills them in.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
inline const ObjectSlot* g_objectSlots = nullptr;
inline std::uint32_t g_objectSlotCount = 0;
}  // namespace detail

struct ObjectId {
    std::uint32_t index = 0;  // 0 is the null id
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique over the whole run, never reused.
    int GetInstanceID() const { return m_instanceId; }
    ObjectId Id() const { return m_id; }

    // Resolves an id to its object, or nullptr once that object is gone.
    // Inline because every handle read goes through it.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= detail::g_objectSlotCount) return nullptr;
        const detail::ObjectSlot& s = detail::g_objectSlots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

private:
    ObjectId m_id;
    int m_instanceId;
};

// A non-owning reference to an Object of type T that reads as null once the object is freed.
// It keeps the constness it was made with: a handle to const T hands back const T* only.
// Dereferencing a dead handle (-> or *) stops with the type's name in debug builds.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_id(object ? Base(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs T derived from engine::Object");
        Object* o = Object::Resolve(m_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Live("->"); }
    T& operator*() const { return *Live("*"); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    // Two handles are equal when they name the same object; two dead handles are both null.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static const Object* Base(const T* p) { return p; }
    T* Live([[maybe_unused]] const char* how) const {
        T* p = Get();
#ifndef NDEBUG
        if (!p) detail::DeadHandleDereferenced(typeid(T), how);
#endif
        return p;
    }
    ObjectId m_id;
};

// True when p is non-null and still alive (works for pointers into objects that may be gone).
inline bool IsAlive(ObjectId id) { return Object::Resolve(id) != nullptr; }

}  // namespace engine
