#pragma once
// The bookkeeping of touching pairs between two physics steps: what began, what goes on and
// what ended. Shared by the 3D and 2D worlds.
//
// A step hands in every pair touching now, sorted by key; the tracker compares with the last step
// and lists the events in key order (so dispatch order follows creation order). Dropping a proxy
// forgets its pairs without an exit event: a collider that is disabled, deactivated or
// destroyed while touching leaves silently and begins anew if it comes back.
#include <cstdint>
#include <vector>

namespace engine::detail {

enum class PairKind : std::uint8_t { Trigger, Collision };
enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// A touching pair; `lo` has the smaller creation order.
struct TouchingPair {
    std::uint64_t loOrder = 0;
    std::uint64_t hiOrder = 0;
    std::uint32_t lo = 0;  // proxy ids
    std::uint32_t hi = 0;
    PairKind kind = PairKind::Trigger;

    friend bool operator<(const TouchingPair& a, const TouchingPair& b) {
        if (a.loOrder != b.loOrder) return a.loOrder < b.loOrder;
        if (a.hiOrder != b.hiOrder) return a.hiOrder < b.hiOrder;
        return a.kind < b.kind;
    }
    bool SameKey(const TouchingPair& o) const { return loOrder == o.loOrder && hiOrder == o.hiOrder && kind == o.kind; }
};

struct PairEvent {
    TouchingPair pair;
    ContactPhase phase = ContactPhase::Enter;
};

class PairTracker {
public:
    // now must be sorted and free of duplicates. Appends this step's events to events; now
    // receives the pairs of the step before (its storage is reused, not freed).
    void Update(std::vector<TouchingPair>& now, std::vector<PairEvent>& events);
    // Forgets every pair with this proxy (no exit).
    void Drop(std::uint32_t proxy);
    void Clear() { m_pairs.clear(); }
    const std::vector<TouchingPair>& Pairs() const { return m_pairs; }

private:
    std::vector<TouchingPair> m_pairs;
};

}  // namespace engine::detail
