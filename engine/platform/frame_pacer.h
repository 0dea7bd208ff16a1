#pragma once
// Keeps a steady frame rate without vertical sync: wait() sleeps until the next frame is due and
// returns the duration of the frame just finished (capped, so a long stall is not one huge step).
#include <chrono>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double frames_per_second = 60.0, double max_step_seconds = 0.1);
    float wait();
    void reset(); // after a pause: the next frame starts now
    // From the next frame on (at least 1 per second).
    void set_frames_per_second(double frames_per_second);
    double frames_per_second() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    double max_step_;
    Clock::time_point next_;
    Clock::time_point last_;
};

} // namespace engine
