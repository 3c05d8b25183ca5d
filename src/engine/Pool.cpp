#include "engine/Pool.h"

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
// One list head per size class; zero-initialised, so usable before any constructor runs.
thread_local FreeBlock* t_free[kClasses];

std::size_t ClassOf(std::size_t bytes) { return bytes ? (bytes - 1) / kGrain : 0; }
}  // namespace

void* Allocate(std::size_t bytes) {
#ifndef TD_POOL_PASS_THROUGH
    if (bytes <= kLargest) {
        const std::size_t k = ClassOf(bytes);
        if (FreeBlock* b = t_free[k]) {
            t_free[k] = b->next;
            return b;
        }
        return ::operator new((k + 1) * kGrain);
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
