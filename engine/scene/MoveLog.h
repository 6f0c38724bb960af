#pragma once
// The objects whose watched transforms (Transform::Watch) may have moved, in the order they did:
// an entry means the world stamp of the object's transform changed. An object can appear many
// times, and an entry may name an object that is gone since (readers match entries against the
// objects they know and never follow them). Each reader keeps its own place in the log; the log
// forgets its entries when it grows past a limit, and a reader whose place was forgotten checks
// everything it watches instead (Read says so).
#include <cstdint>
#include <span>

namespace engine {

class GameObject;

class MoveLog {
public:
    // Called by the transforms.
    static void Add(const GameObject* object);
    // The place after the last entry: where a new reader starts.
    static std::uint64_t End();
    // The entries from place on (valid until the next Add); false, with none, when some of them
    // were forgotten. Either way place moves to End().
    static bool Read(std::uint64_t& place, std::span<const GameObject* const>& entries);
};

}  // namespace engine
