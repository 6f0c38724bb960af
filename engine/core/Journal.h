#pragma once
// The call lists that stand-ins and test hooks keep for tests to read. They live in the game
// as it ships and a session can run for hours: a list that only grew would take the heap with
// it, level after level. A journal keeps the latest entries; once it holds kJournalLimit, the
// oldest half goes, so its memory stays the same however long the game runs.
#include <cstddef>
#include <iterator>
#include <utility>

namespace engine {

inline constexpr std::size_t kJournalLimit = 256;

// Appends `entry` to `list` (a std::vector or std::deque), making room first when it is full.
template <class List> void Journal(List& list, typename List::value_type entry) {
    if (list.size() >= kJournalLimit)
        list.erase(list.begin(), std::next(list.begin(), static_cast<std::ptrdiff_t>(kJournalLimit / 2)));
    list.push_back(std::move(entry));
}

}  // namespace engine
