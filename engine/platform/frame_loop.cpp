/*
 * Drives the frame step either in a paced window loop or back to back without a window. In the
 * window loop each pass pumps events, runs the step, applies changed quality settings, presents,
 * and then waits, and that wait yields the next step's dt.
 */
#include "engine/platform/frame_loop.h"

#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"

namespace engine {

void FrameLoop::run_window(SdlWindow& window, Scene& scene, FramePacer& pacer, bool fixed_step,
                           const FrameStep& step) {
    // No frame has been timed yet, so the first step gets 1/60 s.
    float dt = fixed_dt;
    // Read before follow_quality can change the pacer, so the starting rate can be restored later.
    const double default_rate = pacer.frames_per_second();
    AppliedQuality applied;
    auto vsync = [&window](int count) { window.set_vsync_count(count); };
    while (!scene.quit_requested()) {
        window.pump(scene);
        if (window.paused()) {
            window.wait_event(100);
            // Keeps the paused time out of the next measured dt.
            pacer.reset();
            continue;
        }
        const bool more = step(dt);
        follow_quality(scene, pacer, default_rate, applied, vsync);
        window.present();
        if (!more)
            return;
        dt = pacer.wait();
        if (fixed_step)
            dt = fixed_dt;
    }
}

void FrameLoop::follow_quality(const Scene& scene, FramePacer& pacer, double default_rate,
                               AppliedQuality& applied, const std::function<void(int)>& set_vsync_count) {
    const QualitySettings* q = scene.find_service<QualitySettings>();
    if (!q)
        return;
    if (q->vsync_count != applied.vsync_count) {
        applied.vsync_count = q->vsync_count;
        if (set_vsync_count)
            set_vsync_count(q->vsync_count);
    }
    // Zero and negative targets fold into -1, so going from 0 to -1 leaves the pacer alone. The
    // initial 0 in applied matches no rate, so the first call sets the pacer.
    const int rate = q->target_frame_rate > 0 ? q->target_frame_rate : -1;
    if (rate != applied.target_frame_rate) {
        applied.target_frame_rate = rate;
        pacer.set_frames_per_second(rate > 0 ? rate : default_rate);
    }
}

void FrameLoop::run_headless(Scene& scene, const volatile std::sig_atomic_t* stop, const FrameStep& step) {
    while (!scene.quit_requested() && !(stop && *stop) && step(fixed_dt)) {
    }
}

} // namespace engine
