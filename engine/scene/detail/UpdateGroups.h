#pragma once
// The world's started components that have a FixedUpdate, Update or LateUpdate, grouped by type.
//
// A frame's pass over a long list of components of mixed types made a virtual call to another
// function at every step, which the processor could not run ahead of, so each component paid the
// full wait for its own memory and its transform's. Here each group holds the components of one
// type (and execution order) in creation order, and a pass walks the groups by execution order,
// then by which type came first in the world (the creation order of its first component), calling
// the type's own pass (UpdatePass.h). Main thread only.
//
// Only the components of types that override a callback are in that callback's lists. Lists and
// groups change only at the start points (a component joins when it starts) and by removal, which
// leaves a null until the next pass compacts it; a pass over a group runs the members it had at
// its start, so components destroyed during a pass (even one of the same type) are skipped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/detail/UpdatePass.h"

namespace engine {
class Component;
struct ComponentTraits;
}  // namespace engine

namespace engine::detail {

class UpdateGroups {
public:
    static constexpr int kLists = 3;  // UpdatePass::Kind

    // Picks the group of a component just registered with the world (its type's bucket must be
    // set). Nothing for a component without any update callback.
    void Assign(Component& c, const ComponentTraits* traits);
    // A component that has started joins the lists of the callbacks its type has.
    void Add(Component& c);
    void Remove(Component& c);
    void Run(int list);
    void Clear();

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Group {
        std::uint32_t bucket = 0;
        int order = 0;
        std::uint64_t rank = 0;              // creation order of its first member
        std::uint32_t nextOfBucket = kNone;  // the bucket's group of another execution order
        UpdatePassFn passes[kLists] = {nullptr, nullptr, nullptr};
        std::vector<Component*> items[kLists];     // creation order once prepared; null once removed
        std::uint32_t sorted[kLists] = {0, 0, 0};  // items before this index are in order
        std::uint32_t holes[kLists] = {0, 0, 0};
        std::uint64_t last[kLists] = {0, 0, 0};              // the latest creation order in the sorted part
        std::uint32_t live[kLists] = {0, 0, 0};              // members that are not holes
        std::uint32_t slot[kLists] = {kNone, kNone, kNone};  // its place in m_runs once placed
        bool queued[kLists] = {false, false, false};         // in m_changed
    };
    // What a pass over the groups reads of each, side by side: a pass skips the many groups with
    // no member left without reaching into them.
    struct RunSlot {
        UpdatePassFn pass;
        std::vector<Component*>* items;
        std::uint32_t live;
        std::uint32_t group;
    };

    void Prepare(Group& g, int list);
    void PlaceNewGroups();
    void SetLive(Group& g, int list, std::uint32_t live);

    std::vector<std::unique_ptr<Group>> m_groups;  // by id; a group lives as long as the world
    std::vector<std::uint32_t> m_byBucket;         // first group of each type bucket
    std::vector<RunSlot> m_runs[kLists];           // groups with the callback, in running order
    std::vector<std::uint32_t> m_newGroups;        // not yet placed in m_runs
    std::vector<std::uint32_t> m_changed[kLists];  // groups to prepare before the next pass
};

}  // namespace engine::detail
