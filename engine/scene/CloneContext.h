#pragma once
// What a component's copy hook sees while Instantiate copies a tree: the map from every original
// object and component of the tree to its copy, and a list of fix-ups that run once the whole
// copy exists (still before any Awake). A hook that copies references remaps them:
//
//   copy->m_target = context.Remap(source.m_target);   // inside the tree: the copy; else kept
//   context.Defer([copy](const CloneContext& c) { copy->m_peer = c.Remap(copy->m_peer); });
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CloneContext {
public:
    // The copy of original when it belongs to the copied tree, otherwise original itself.
    Object* Remap(const Object* original) const;
    template <class T> T* Remap(T* original) const {
        static_assert(std::is_base_of_v<Object, T>, "Remap works on engine::Object types");
        return static_cast<T*>(Remap(static_cast<const Object*>(original)));
    }
    template <class T> Handle<T> Remap(const Handle<T>& original) const { return Handle<T>(Remap(original.Get())); }
    bool Contains(const Object* original) const { return Find(original) != nullptr; }

    // Runs after the whole copy is built, in order of addition.
    void Defer(std::function<void(const CloneContext&)> fixup) { m_fixups.push_back(std::move(fixup)); }

    // Used by Instantiate.
    void Add(const Object* original, Object* copy);
    void Reserve(std::size_t entries);
    void RunFixups();
    // Forgets every entry and fix-up but keeps the table's memory for the next copy.
    void Clear();

private:
    struct Entry {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    // Open addressing with linear probing in a power-of-two table kept at most half full: a copy
    // adds every object and component of its tree once, and a node per entry would cost an
    // allocation each. The table is the first m_capacity slots of m_slots; the slots past it are
    // always empty, so a cleared context takes a small table out of a large one without touching
    // the rest (a level's copy and a coin's share one).
    const Entry* Find(const Object* original) const;
    std::size_t SlotOf(const Object* original) const;
    void Resize(std::size_t capacity);

    std::vector<Entry> m_slots;
    std::size_t m_capacity = 0;
    std::size_t m_count = 0;
    std::vector<std::function<void(const CloneContext&)>> m_fixups;
};

}  // namespace engine
