/*
 * Replaces the global new and delete with versions built on malloc and free, and tallies
 * allocation requests while at least one counter object lives. Constructing a counter zeroes the
 * shared tally and opens the gate; destroying it closes the gate again.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// A depth and not a flag, so with nested counters the counting goes on until the last one is
// destroyed.
std::atomic<int> g_counting{0};
std::atomic<long> g_allocations{0};

void* counted_malloc(std::size_t n) noexcept {
    if (g_counting.load(std::memory_order_relaxed) > 0)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for exhausted memory and throw.
    return std::malloc(n ? n : 1);
}
} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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

namespace test_support {

AllocationCounter::AllocationCounter() {
    g_allocations.store(0);
    g_counting.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    g_counting.fetch_sub(1);
}
long AllocationCounter::count() const {
    return g_allocations.load();
}

} // namespace test_support
