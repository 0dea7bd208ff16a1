#pragma once
// Counts the live instances of a type: a member of this type follows its owner's constructions,
// copies and destructions. Read with LiveCount<Tag>::value().
#include <atomic>
#include <cstddef>

namespace engine {

template <typename Tag> class LiveCount {
public:
    LiveCount() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { count_.fetch_sub(1, std::memory_order_relaxed); }

    static std::size_t value() { return count_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::size_t> count_{0};
};

} // namespace engine
