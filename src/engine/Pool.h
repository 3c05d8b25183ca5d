// Recycled memory for what the game makes and frees all the time: objects, components, their
// liveness tokens, and small lists that come and go with them (a shell's components, a burst's
// particles). A freed block goes on a free list of its size and the next request of that size
// takes it back, so a board in a steady state (shells fired and spent, effects played out) asks
// the heap for nothing once it has seen its busiest moment. A list that runs dry is refilled
// with a batch of blocks in one request, half as many as its size holds already (as many, for a
// size that holds little), so a load that only wavers just above its old peak is met from the
// batch too. Nothing is given back before
// exit.
//
// The lists are per thread, so a block may be freed on any thread. Blocks above kLargest bytes
// (and every block in a sanitizer build, so that use after free is still caught) come from the
// heap as ever.
//
//   std::vector<Particle, PoolAllocator<Particle>> particles;
//   class Object { static void* operator new(size_t n) { return pool::Allocate(n); } ... };
#pragma once

#include <cstddef>
#include <vector>

namespace td {

namespace pool {
constexpr std::size_t kGrain = 16;      // sizes are rounded up to this
constexpr std::size_t kLargest = 4096;  // larger blocks are not kept
void* Allocate(std::size_t bytes);
// `bytes` as asked of Allocate.
void Free(void* block, std::size_t bytes) noexcept;
}  // namespace pool

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

}  // namespace td
