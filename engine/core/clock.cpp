/*
 * Provides the replaceable current clock and the system's readings: local time in ticks and a
 * steady millisecond count.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
// Not owned: a replacement must stay alive until another clock or nullptr is set.
const Clock* g_clock = nullptr;
}

const Clock& Clock::current() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void Clock::set_current(const Clock* clock) { g_clock = clock; }

std::int64_t SystemClock::now_ticks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::int64_t us = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    // Seconds east of UTC at that moment, daylight saving included: UTC+2 adds 7200.
    std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff);
    return UnixEpochTicks + (us + offset * 1'000'000) * 10;
}

std::uint32_t SystemClock::tick_count_ms() const {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace engine
