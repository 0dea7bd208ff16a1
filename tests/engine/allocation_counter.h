#pragma once
// Counts the heap allocations this test program makes while a counter is open.
namespace engine_test {

class AllocationCounter {
public:
    AllocationCounter();  // starts counting from zero
    ~AllocationCounter(); // stops counting
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const;
};

} // namespace engine_test
