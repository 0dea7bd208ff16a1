#pragma once
// Local date-time as 100-nanosecond ticks since 0001-01-01, and the 32-bit millisecond tick count.
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now_ticks() const = 0;          // local time
    virtual std::uint32_t tick_count_ms() const = 0;     // wraps around

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The clock the game reads; the system clock unless replaced.
    static const Clock& current();
    static void set_current(const Clock* clock); // nullptr restores the system clock
};

class SystemClock final : public Clock {
public:
    std::int64_t now_ticks() const override;
    std::uint32_t tick_count_ms() const override;
};

class FakeClock final : public Clock {
public:
    std::int64_t ticks = Clock::UnixEpochTicks;
    std::uint32_t milliseconds = 0;

    std::int64_t now_ticks() const override { return ticks; }
    std::uint32_t tick_count_ms() const override { return milliseconds; }
    // Also backwards (a clock set back); the millisecond count wraps like the system's.
    void advance_seconds(double s) {
        ticks += static_cast<std::int64_t>(s * TicksPerSecond);
        milliseconds += static_cast<std::uint32_t>(static_cast<std::int64_t>(s * 1000.0));
    }
};

} // namespace engine
