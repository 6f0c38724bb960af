#pragma once
// Moves on whenever an object is freed, for caches that hold ids of objects they do not own (a
// canvas's materials and textures): while it stands, every id they found alive is still alive,
// without resolving each one again. It starts at 1, so that a cache can keep 0 for "never
// looked". Kept apart from Object.h so that only those caches see it.
#include <cstdint>

namespace engine::detail {

inline std::uint64_t g_objectsFreed = 1;

}  // namespace engine::detail
