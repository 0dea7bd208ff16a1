#pragma once
// Fixed-capacity single-producer single-consumer queue of voice numbers, without locks or
// allocation: the audio thread pushes the voices that ended, the main thread pops them.
// Producers must be serialised among themselves (the mixer holds its audio lock around them).
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <std::size_t Capacity> class FinishedVoiceQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // False when full (the news is lost; callers size the queue so that it never is).
    bool push(int voice) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= Capacity)
            return false;
        slots_[tail & (Capacity - 1)] = voice;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool pop(int& voice) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return false;
        voice = slots_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    void clear() {
        int v;
        while (pop(v)) {
        }
    }

private:
    std::array<int, Capacity> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

} // namespace engine
