#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double frames_per_second, double max_step_seconds)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(frames_per_second, 1.0)))),
      max_step_(max_step_seconds) {
    reset();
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
    double step = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return static_cast<float>(std::min(step, max_step_));
}

} // namespace engine
