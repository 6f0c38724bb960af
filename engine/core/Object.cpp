#include "engine/core/Object.h"

#include <vector>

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
}

std::size_t Object::LiveCount() { return TheTable().live; }

}  // namespace engine
