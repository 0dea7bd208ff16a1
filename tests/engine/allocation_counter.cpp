#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> g_open{0};
std::atomic<long> g_allocations{0};
} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining. Every plain form
// is replaced, so that what one form allocates another may free (a stable sort's buffer comes
// from the nothrow form).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
void* counted_malloc(std::size_t n) noexcept {
    if (g_open.load(std::memory_order_relaxed) > 0)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace
void* operator new(std::size_t n) {
    if (void* p = counted_malloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted_malloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted_malloc(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine_test {

AllocationCounter::AllocationCounter() {
    g_allocations = 0;
    g_open.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    g_open.fetch_sub(1);
}
long AllocationCounter::count() const {
    return g_allocations.load();
}

} // namespace engine_test
