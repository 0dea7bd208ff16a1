#pragma once
// Counts the heap allocations made on any thread while an AllocationCounter lives (the engine test
// binary replaces the global allocation functions in allocation_counter.cpp).
namespace test_support {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const;
};

} // namespace test_support
