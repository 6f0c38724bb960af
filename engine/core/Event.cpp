/*
 * Numbers anonymous handlers from 1 upward across all events, leaving 0 for keys without a token.
 */
#include "engine/core/Event.h"

namespace engine::detail {

std::uint64_t NextHandlerToken() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine::detail
