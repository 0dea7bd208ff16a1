#pragma once
// The loops that drive a frame step: the platform pumps events, waits while paused, presents and
// paces around it; the step itself runs one frame and is the same for every platform (a browser
// calls it from its animation-frame callback instead of looping).
#include <csignal>
#include <functional>

namespace engine {

class FramePacer;
class Scene;
class SdlWindow;

// Runs one frame of dt seconds; false once the run is over. Either loop also ends, before the next
// frame, when the scene asks to quit.
using FrameStep = std::function<bool(float dt)>;

class FrameLoop {
public:
    // Window: events are pumped into scene before each frame; while the window is paused no frame
    // runs. After each frame the picture is presented and the pacer sleeps until the next is due;
    // fixed_step steps 1/60 s whatever the pacing took. The scene's QualitySettings, when it has
    // them, set the pacer's rate and the window's vertical sync (follow_quality).
    static void run_window(SdlWindow& window, Scene& scene, FramePacer& pacer, bool fixed_step,
                           const FrameStep& step);
    // Headless: 1/60 s steps back to back, until the step ends the run or *stop becomes non-zero.
    static void run_headless(Scene& scene, const volatile std::sig_atomic_t* stop, const FrameStep& step);

    // What a loop has applied of the scene's quality settings.
    struct AppliedQuality {
        int vsync_count = -1;
        int target_frame_rate = 0; // 0: none applied yet
    };
    // Brings the pacer's rate (default_rate for a target of -1 or less) and the vertical sync (through
    // set_vsync_count) to the scene's QualitySettings where they differ from what `applied` holds.
    // A scene without quality settings changes nothing.
    static void follow_quality(const Scene& scene, FramePacer& pacer, double default_rate,
                               AppliedQuality& applied,
                               const std::function<void(int vsync_count)>& set_vsync_count);

    static constexpr float fixed_dt = 1.0f / 60.0f;
};

} // namespace engine
