/*
 * Turns two successive sorted lists of touching pairs into contact events, keeping the newer list
 * as the baseline for the next update.
 */
#include "engine/physics/detail/PairTracker.h"

#include <algorithm>

namespace engine::detail {

void PairTracker::Update(std::vector<TouchingPair>& now, std::vector<PairEvent>& events) {
    // Both lists are sorted: one merge walk gives enters, stays and exits in key order.
    std::size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < now.size()) {
        // Kind is part of the key, so a pair that turns from Trigger to Collision gives an Exit
        // and an Enter, not a Stay.
        if (j == now.size() || (i < m_pairs.size() && m_pairs[i] < now[j])) {
            events.push_back({m_pairs[i++], ContactPhase::Exit});
        } else if (i == m_pairs.size() || now[j] < m_pairs[i]) {
            events.push_back({now[j++], ContactPhase::Enter});
        } else {
            events.push_back({now[j++], ContactPhase::Stay});
            ++i;
        }
    }
    m_pairs.swap(now);
}

void PairTracker::Drop(std::uint32_t proxy) {
    // remove_if keeps the order of the remaining pairs, which the merge in Update relies on.
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [proxy](const TouchingPair& p) { return p.lo == proxy || p.hi == proxy; }),
                  m_pairs.end());
}

}  // namespace engine::detail
