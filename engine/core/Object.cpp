#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ObjectFrees.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null id
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

// Never destroyed: objects with static storage (built-in meshes, caches) may be freed after
// every other static, and their destructors still release their slots.
Table& TheTable() {
    static Table* table = new Table();
    return *table;
}

}  // namespace

Object::Object() {
    Table& t = TheTable();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        detail::g_objectSlots = t.slots.data();
        detail::g_objectSlotCount = static_cast<std::uint32_t>(t.slots.size());
    }
    t.slots[index].object = this;
    m_id = ObjectId{index, t.slots[index].generation};
    m_instanceId = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    Table& t = TheTable();
    Slot& s = t.slots[m_id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(m_id.index);
    --t.live;
    ++detail::g_objectsFreed;
}

std::size_t Object::LiveCount() { return TheTable().live; }

namespace detail {

void DeadHandleDereferenced(const std::type_info& type, const char* how) {
    // Straight to stderr and abort: the log may itself be what is gone, and going on would
    // dereference null a moment later anyway.
    const std::string name = Demangle(type.name());
    std::fprintf(stderr,
                 "[Handle] %s on a dead Handle<%s>: its object was destroyed or never set; test the handle "
                 "(if (handle) ...) or use Get() where it may be gone\n",
                 how, name.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace detail

}  // namespace engine
