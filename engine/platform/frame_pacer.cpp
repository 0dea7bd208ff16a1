/*
 * Paces frames against a running deadline, next_, and measures each frame from the previous
 * wake-up, last_.
 */
#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {
// Rates below 1 count as 1, which also avoids dividing by zero.
std::chrono::steady_clock::duration period_of(double frames_per_second) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(frames_per_second, 1.0)));
}
} // namespace

FramePacer::FramePacer(double frames_per_second, double max_step_seconds)
    : period_(period_of(frames_per_second)), max_step_(max_step_seconds) {
    reset();
}

void FramePacer::set_frames_per_second(double frames_per_second) {
    const Clock::duration period = period_of(frames_per_second);
    // Moves the pending deadline by the change in period: going from 50 to 25 frames per second
    // puts it 20 ms later.
    next_ += period - period_;
    period_ = period;
}

double FramePacer::frames_per_second() const {
    return 1.0 / std::chrono::duration<double>(period_).count();
}

void FramePacer::reset() {
    last_ = Clock::now();
    next_ = last_ + period_;
}

float FramePacer::wait() {
    std::this_thread::sleep_until(next_);
    Clock::time_point now = Clock::now();
    // Late by more than a frame: start counting again from now instead of rushing to catch up.
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
    // Includes the time slept. With a cap of 0.1, a 0.3 s stall returns 0.1, while last_ still
    // moves to now, so the rest is dropped.
    double step = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return static_cast<float>(std::min(step, max_step_));
}

} // namespace engine
