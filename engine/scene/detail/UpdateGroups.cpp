/*
 * Runs the FixedUpdate, Update and LateUpdate passes over started components, held in one group
 * per type bucket and execution order. Assign gives a component its group, Add appends it to the
 * group's lists, and Remove leaves a null in its place. Neither of these two sorts or compacts:
 * they queue the group when its list needs it, and Run repairs the queued groups, after slotting
 * in new ones, before it calls the passes. A group's live count is held both in the group and in
 * its run slot, so changes to it go through SetLive.
 */
#include "engine/scene/detail/UpdateGroups.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"

namespace engine::detail {

namespace {

// Indexed by UpdatePass::Kind, and list l is also bit 1 << l of m_inLists, so these entries must
// stay in the enum's order.
constexpr std::uint32_t kListBits[UpdateGroups::kLists] = {callbacks::kFixedUpdate, callbacks::kUpdate,
                                                           callbacks::kLateUpdate};
constexpr UpdatePassFn kVirtualPasses[UpdateGroups::kLists] = {&UpdatePass::RunVirtual<UpdatePass::kFixed>,
                                                               &UpdatePass::RunVirtual<UpdatePass::kUpdate>,
                                                               &UpdatePass::RunVirtual<UpdatePass::kLate>};

bool ByCreation(const Component* a, const Component* b) { return a->creationOrder() < b->creationOrder(); }

}  // namespace

// Step calls this from its catch block, which is what gives std::current_exception an exception to
// return. One thrown by the logging itself is dropped, so the pass goes on.
void UpdatePass::Failed(Component* c) noexcept {
    try {
        Log::Exception(std::current_exception(), c);
    } catch (...) {}
}

void UpdateGroups::Assign(Component& c, const ComponentTraits* traits) {
    const std::uint32_t callbacks = c.m_callbacks;
    if (!(callbacks & (callbacks::kFixedUpdate | callbacks::kUpdate | callbacks::kLateUpdate))) return;
    if (c.m_bucket >= m_byBucket.size()) m_byBucket.resize(c.m_bucket + 1, kNone);
    // link is where a new id would be written: the bucket's head, or nextOfBucket of the last
    // group walked. It survives m_groups.push_back because the groups themselves live on the heap.
    std::uint32_t* link = &m_byBucket[c.m_bucket];
    while (*link != kNone) {
        if (m_groups[*link]->order == c.m_executionOrder) {
            c.m_updateGroup = *link;
            return;
        }
        link = &m_groups[*link]->nextOfBucket;
    }
    const auto id = static_cast<std::uint32_t>(m_groups.size());
    auto g = std::make_unique<Group>();
    g->bucket = c.m_bucket;
    g->order = c.m_executionOrder;
    g->rank = c.m_creationOrder;
    // The type's own passes only when the record is the component's exact type.
    const bool exact = traits && traits->type == std::type_index(typeid(c));
    for (int l = 0; l < kLists; ++l) {
        if (!(callbacks & kListBits[l])) continue;
        // A pass made for T calls T's override without dispatch, so on a class derived from T it
        // would miss the derived override. The virtual pass works for either.
        g->passes[l] = exact && traits->passes[l] ? traits->passes[l] : kVirtualPasses[l];
    }
    m_groups.push_back(std::move(g));
    *link = id;
    m_newGroups.push_back(id);
    c.m_updateGroup = id;
}

void UpdateGroups::Add(Component& c) {
    if (c.m_updateGroup >= m_groups.size()) return;
    Group& g = *m_groups[c.m_updateGroup];
    for (int l = 0; l < kLists; ++l) {
        // The bit keeps a repeated Add from entering the component twice.
        if (!g.passes[l] || (c.m_inLists & (1u << l))) continue;
        auto& items = g.items[l];
        c.m_listIndex[l] = static_cast<std::uint32_t>(items.size());
        items.push_back(&c);
        c.m_inLists |= static_cast<std::uint8_t>(1u << l);
        SetLive(g, l, g.live[l] + 1);
        // Appended in creation order (the usual case) the list stays sorted.
        if (g.sorted[l] + 1 == items.size() && c.m_creationOrder > g.last[l]) {
            // With four sorted entries and last at 20, a newcomer created as 25 makes the sorted
            // part five long. One created as 12 stays outside it and queues the group for Prepare.
            ++g.sorted[l];
            g.last[l] = c.m_creationOrder;
        } else if (!g.queued[l]) {
            g.queued[l] = true;
            m_changed[l].push_back(c.m_updateGroup);
        }
    }
}

void UpdateGroups::Remove(Component& c) {
    if (!c.m_inLists) return;
    if (c.m_updateGroup < m_groups.size()) {
        Group& g = *m_groups[c.m_updateGroup];
        for (int l = 0; l < kLists; ++l) {
            if (!(c.m_inLists & (1u << l))) continue;
            auto& items = g.items[l];
            if (c.m_listIndex[l] < items.size() && items[c.m_listIndex[l]] == &c) {
                // Nulled rather than erased: a pass may be walking this list, and the other
                // members' m_listIndex must still point at them.
                items[c.m_listIndex[l]] = nullptr;
                SetLive(g, l, g.live[l] - 1);
                // A few holes cost a pass less than closing them would (every later member moves).
                if (++g.holes[l] * 8 >= items.size() && !g.queued[l]) {
                    g.queued[l] = true;
                    m_changed[l].push_back(c.m_updateGroup);
                }
            }
        }
    }
    c.m_inLists = 0;
}

// Closes holes, sorts the unsorted tail into the rest, then renumbers the members that may have
// moved.
void UpdateGroups::Prepare(Group& g, int l) {
    g.queued[l] = false;
    auto& items = g.items[l];
    std::size_t from = items.size();  // members from here on get their index again
    std::size_t sorted = g.sorted[l];
    const bool unsorted = sorted < items.size();
    // An unsorted tail forces the holes closed however few they are, because ByCreation
    // dereferences every entry it compares.
    if (g.holes[l] > 0 && (unsorted || g.holes[l] * 8 >= items.size())) {
        std::size_t w = 0;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) {
                from = std::min(from, i);
                continue;
            }
            // The sorted part shrinks by its own holes only: with six entries, four of them
            // sorted, and a hole at index 1, sorted becomes 3 and the size 5.
            if (i < sorted) ++kept;
            items[w++] = items[i];
        }
        items.resize(w);
        sorted = kept;
        g.holes[l] = 0;
    }
    // False when the tail held nothing but holes, so mid is a real entry below.
    if (sorted < items.size()) {
        const auto mid = items.begin() + static_cast<std::ptrdiff_t>(sorted);
        std::sort(mid, items.end(), ByCreation);
        // Only what comes after the first newcomer's place moves.
        const auto first = std::upper_bound(items.begin(), mid, *mid, ByCreation);
        // Creation orders 10, 20, 30 with a tail of 25, 40 merge from index 2 on, and only indices
        // from 2 are renumbered.
        std::inplace_merge(first, mid, items.end(), ByCreation);
        from = std::min(from, static_cast<std::size_t>(first - items.begin()));
    }
    g.sorted[l] = static_cast<std::uint32_t>(items.size());
    SetLive(g, l, static_cast<std::uint32_t>(items.size() - g.holes[l]));
    // The list may still end in holes, so the last real member is searched for from the back.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i]) {
            g.last[l] = std::max(g.last[l], items[i]->m_creationOrder);
            break;
        }
    }
    // Remove finds a member by this index, so a stale one would leave the member in the list.
    for (std::size_t i = from; i < items.size(); ++i)
        if (items[i]) items[i]->m_listIndex[l] = static_cast<std::uint32_t>(i);
}

// A group not yet placed has no slot to update; PlaceNewGroups copies its count when it makes one.
void UpdateGroups::SetLive(Group& g, int l, std::uint32_t live) {
    g.live[l] = live;
    if (g.slot[l] != kNone) m_runs[l][g.slot[l]].live = live;
}

void UpdateGroups::PlaceNewGroups() {
    for (std::uint32_t id : m_newGroups) {
        Group& g = *m_groups[id];
        for (int l = 0; l < kLists; ++l) {
            if (!g.passes[l]) continue;
            auto& runs = m_runs[l];
            const auto at = std::upper_bound(runs.begin(), runs.end(), g, [this](const Group& x, const RunSlot& b) {
                const Group& y = *m_groups[b.group];
                return x.order != y.order ? x.order < y.order : x.rank < y.rank;
            });
            const auto from = static_cast<std::size_t>(at - runs.begin());
            runs.insert(at, RunSlot{g.passes[l], &g.items[l], g.live[l], id});
            // The insertion pushed the later slots back by one, and SetLive writes through these
            // indices.
            for (std::size_t k = from; k < runs.size(); ++k)
                m_groups[runs[k].group]->slot[l] = static_cast<std::uint32_t>(k);
        }
    }
    m_newGroups.clear();
}

// New groups go in before the slot pointer is taken, since an insertion may reallocate m_runs. The
// change queue is emptied before the passes, so a removal during a pass can queue its group for
// the next Run.
void UpdateGroups::Run(int l) {
    // Groups made during a pass are placed before the next one; they have no started member yet.
    if (!m_newGroups.empty()) PlaceNewGroups();
    if (!m_changed[l].empty()) {
        for (std::uint32_t id : m_changed[l]) Prepare(*m_groups[id], l);
        m_changed[l].clear();
    }
    // Passes may remove members (a slot's count changes) but never place groups: the slots stay.
    const RunSlot* runs = m_runs[l].data();
    const std::size_t n = m_runs[l].size();
    // live is read when the group's turn comes, so a group emptied by an earlier one in the same
    // pass is skipped.
    for (std::size_t i = 0; i < n; ++i)
        if (runs[i].live > 0) runs[i].pass(*runs[i].items);
}

// Components still listed lose their m_inLists bits, so a later Remove returns before it looks for
// a group that is gone.
void UpdateGroups::Clear() {
    for (auto& g : m_groups)
        for (auto& items : g->items)
            for (Component* c : items)
                if (c) c->m_inLists = 0;
    m_groups.clear();
    m_byBucket.clear();
    m_newGroups.clear();
    for (int l = 0; l < kLists; ++l) {
        m_runs[l].clear();
        m_changed[l].clear();
    }
}

}  // namespace engine::detail
