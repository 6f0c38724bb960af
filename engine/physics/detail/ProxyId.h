#pragma once
// The name of a placed shape in a collision world, apart from the world itself so that the
// colliders that keep one need not see the collision core.
#include <cstdint>

namespace engine::detail {

using ProxyId = std::uint32_t;
inline constexpr ProxyId kNoProxy = 0xFFFFFFFFu;

}  // namespace engine::detail
