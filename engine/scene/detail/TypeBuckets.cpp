/*
 * Groups components by dynamic type, so that a type query tests one member per group instead of
 * each component. Add finds or creates the group, Remove leaves a null hole, and Compact squeezes
 * holes out later. Matching caches one answer per type and query slot in a table outside the
 * buckets, so answers survive Clear.
 */
#include "engine/scene/detail/TypeBuckets.h"

#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine::detail {

namespace {
// Marks a component that is in no group; as an index it fails the range check in Remove.
constexpr std::uint32_t kNoBucket = 0xFFFFFFFFu;
std::size_t g_querySlots = 0;

std::vector<std::int8_t>& AnswersFor(const std::type_info& type) {
    // An unordered_map keeps its elements in place when it grows, so a bucket can hold the address
    // of its vector.
    static std::unordered_map<std::type_index, std::vector<std::int8_t>> answers;
    return answers[std::type_index(type)];
}
}  // namespace

std::size_t NewTypeQuerySlot() { return g_querySlots++; }

void TypeBuckets::Add(Component& c) {
    const std::type_info& type = typeid(c);
    // The address of the name is a quick key. One type may have several such addresses, for
    // instance across shared libraries, so an unknown one is settled by type_index and then
    // remembered.
    const void* name = type.name();
    Recent& recent = m_recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % m_recent.size()];
    std::uint32_t index = 0;
    if (recent.name == name) {
        index = recent.bucket;
    } else if (auto known = m_byNameAddress.find(name); known != m_byNameAddress.end()) {
        index = known->second;
        recent = Recent{name, index};
    } else {
        const auto [it, added] =
            m_byType.try_emplace(std::type_index(type), static_cast<std::uint32_t>(m_buckets.size()));
        if (added) {
            m_buckets.emplace_back();
            m_buckets.back().answers = &AnswersFor(type);
        }
        index = it->second;
        m_byNameAddress.emplace(name, index);
        recent = Recent{name, index};
    }
    Bucket& b = m_buckets[index];
    c.m_bucket = index;
    c.m_bucketIndex = static_cast<std::uint32_t>(b.items.size());
    b.items.push_back(&c);
}

void TypeBuckets::Remove(Component& c) {
    if (c.m_bucket >= m_buckets.size()) return;
    Bucket& b = m_buckets[c.m_bucket];
    if (c.m_bucketIndex < b.items.size() && b.items[c.m_bucketIndex] == &c) {
        // A hole keeps the stored indices of the other members valid.
        b.items[c.m_bucketIndex] = nullptr;
        // Only the first hole lists the group, so it appears in m_holed once.
        if (b.holes++ == 0) m_holed.push_back(c.m_bucket);
    }
    c.m_bucket = kNoBucket;
}

void TypeBuckets::Compact() {
    std::size_t kept = 0;
    for (std::uint32_t index : m_holed) {
        Bucket& b = m_buckets[index];
        // Few holes are left for later: of 80 items, 9 holes give 72 and wait, 10 give 80 and are
        // squeezed out.
        if (b.holes * 8 < b.items.size() && !b.Empty()) {
            m_holed[kept++] = index;
            continue;
        }
        std::size_t w = 0;
        for (Component* c : b.items) {
            if (!c) continue;
            c->m_bucketIndex = static_cast<std::uint32_t>(w);
            b.items[w++] = c;
        }
        b.items.resize(w);
        b.holes = 0;
    }
    m_holed.resize(kept);
}

void TypeBuckets::Clear() {
    for (Bucket& b : m_buckets)
        for (Component* c : b.items)
            if (c) c->m_bucket = kNoBucket;
    m_buckets.clear();
    m_byType.clear();
    m_byNameAddress.clear();
    m_recent.fill(Recent{});
    m_queries.clear();
    m_holed.clear();
}

Component* TypeBuckets::AnyMember(const Bucket& b) {
    if (b.Empty()) return nullptr;
    for (Component* c : b.items)
        if (c) return c;
    return nullptr;
}

const std::vector<std::uint32_t>& TypeBuckets::Matching(std::size_t slot, bool (*is)(Component&)) {
    if (slot >= m_queries.size()) m_queries.resize(slot + 1);
    Query& q = m_queries[slot];
    // A group keeps its type for good, so one member's answer is the group's.
    auto classify = [&](std::uint32_t index) {
        std::vector<std::int8_t>& answers = *m_buckets[index].answers;
        // -1 means not asked yet, 0 no and 1 yes.
        if (answers.size() <= slot) answers.resize(slot + 1, -1);
        if (answers[slot] < 0) {
            Component* member = AnyMember(m_buckets[index]);
            // With no live member to ask, the group stays in q.unknown and is tried again on the
            // next call.
            if (!member) return false;
            answers[slot] = is(*member) ? 1 : 0;
        }
        if (answers[slot] == 1) q.matching.push_back(index);
        return true;
    };
    if (!q.unknown.empty()) {
        std::size_t kept = 0;
        for (std::uint32_t index : q.unknown)
            if (!classify(index)) q.unknown[kept++] = index;
        q.unknown.resize(kept);
    }
    // Only groups added since the last call are looked at: after 5 scanned and 2 added, just 5 and
    // 6.
    for (; q.scanned < m_buckets.size(); ++q.scanned) {
        const auto index = static_cast<std::uint32_t>(q.scanned);
        if (!classify(index)) q.unknown.push_back(index);
    }
    // The reference points into m_queries, so it does not survive Clear.
    return q.matching;
}

}  // namespace engine::detail
