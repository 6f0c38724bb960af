#include "engine/scene/detail/ComponentMemory.h"

#include "engine/scene/detail/SlabPool.h"

namespace engine::detail {

namespace {

// Small components in steps of 16 bytes: many hold a field or two past the base.
SlabPool<16>& ThePool() {
    thread_local SlabPool<16> pool;
    return pool;
}

}  // namespace

void* AllocateComponent(std::size_t size) { return ThePool().Allocate(size); }
void FreeComponent(void* block, std::size_t size) noexcept { ThePool().Free(block, size); }

}  // namespace engine::detail
