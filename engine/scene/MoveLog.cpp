#include "engine/scene/MoveLog.h"

#include <vector>

namespace engine {

namespace {

// Far more than a frame moves; a reader that falls this far behind walks everything once.
constexpr std::size_t kLimit = 1u << 15;

std::vector<const GameObject*> g_entries;
std::uint64_t g_first = 0;  // the place of g_entries[0]

}  // namespace

void MoveLog::Add(const GameObject* object) {
    if (g_entries.size() >= kLimit) {
        g_first += g_entries.size();
        g_entries.clear();
    }
    g_entries.push_back(object);
}

std::uint64_t MoveLog::End() { return g_first + g_entries.size(); }

bool MoveLog::Read(std::uint64_t& place, std::span<const GameObject* const>& entries) {
    const std::uint64_t end = End();
    const bool kept = place >= g_first && place <= end;
    entries = kept ? std::span<const GameObject* const>(g_entries.data() + (place - g_first), end - place)
                   : std::span<const GameObject* const>();
    place = end;
    return kept;
}

}  // namespace engine
