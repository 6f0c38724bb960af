/*
 * Gets a slab from aligned operator new, which throws when memory runs out.
 */
#include "engine/scene/detail/SlabPool.h"

namespace engine::detail {

char* NewSlab(std::size_t bytes) {
    return static_cast<char*>(::operator new(bytes, std::align_val_t(SlabPool<64>::kLine)));
}

}  // namespace engine::detail
