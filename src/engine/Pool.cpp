#include "engine/Pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TD_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_POOL_PASS_THROUGH 1
#endif
#endif

namespace td::pool {

namespace {
struct FreeBlock {
    FreeBlock* next;
};
static_assert(alignof(std::max_align_t) <= kGrain);
constexpr std::size_t kClasses = kLargest / kGrain;
// One list head per size class, and how many blocks each class has taken from the heap;
// zero-initialised, so usable before any constructor runs.
thread_local FreeBlock* t_free[kClasses];
thread_local std::size_t t_made[kClasses];

std::size_t ClassOf(std::size_t bytes) { return bytes ? (bytes - 1) / kGrain : 0; }

// An empty list is refilled with a batch of blocks carved from one heap block: half as many
// as the class holds already, or as many while it holds less than kSmallClassBytes (at least
// kFewestBlocks and kFewestBytes' worth, at most kMostBytes'). A class grows by half or more
// each time it runs dry, so a board whose load only wavers around its busiest moment so far
// (one shell more in flight, a walker with one effect more) takes them from the batch instead
// of the heap; a small class, whose load wavers the most for its size, doubles.
constexpr std::size_t kFewestBlocks = 4, kFewestBytes = 4096, kMostBytes = std::size_t{1} << 20;
constexpr std::size_t kSmallClassBytes = 64 * 1024;

void Refill(std::size_t k) {
    const std::size_t size = (k + 1) * kGrain;
    std::size_t n = t_made[k] * size < kSmallClassBytes ? t_made[k] : t_made[k] / 2;
    n = std::max({n, kFewestBlocks, kFewestBytes / size});
    n = std::min(n, std::max(kMostBytes / size, kFewestBlocks));
    char* batch = static_cast<char*>(::operator new(n * size));
    // Listed from the back, so the blocks are handed out in address order.
    for (std::size_t i = n; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(batch + i * size);
        b->next = t_free[k];
        t_free[k] = b;
    }
    t_made[k] += n;
}
}  // namespace

void* Allocate(std::size_t bytes) {
#ifndef TD_POOL_PASS_THROUGH
    if (bytes <= kLargest) {
        const std::size_t k = ClassOf(bytes);
        if (!t_free[k]) Refill(k);
        FreeBlock* b = t_free[k];
        t_free[k] = b->next;
        return b;
    }
#endif
    return ::operator new(bytes);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifndef TD_POOL_PASS_THROUGH
    if (bytes <= kLargest) {
        const std::size_t k = ClassOf(bytes);
        auto* b = static_cast<FreeBlock*>(block);
        b->next = t_free[k];
        t_free[k] = b;
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace td::pool
