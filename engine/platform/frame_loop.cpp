#include "engine/platform/frame_loop.h"

#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/scene/scene.h"

namespace engine {

void FrameLoop::run_window(SdlWindow& window, Scene& scene, FramePacer& pacer, bool fixed_step,
                           const FrameStep& step) {
    float dt = fixed_dt;
    while (!scene.quit_requested()) {
        window.pump(scene);
        if (window.paused()) {
            window.wait_event(100);
            pacer.reset();
            continue;
        }
        const bool more = step(dt);
        window.present();
        if (!more)
            return;
        dt = pacer.wait();
        if (fixed_step)
            dt = fixed_dt;
    }
}

void FrameLoop::run_headless(Scene& scene, const volatile std::sig_atomic_t* stop, const FrameStep& step) {
    while (!scene.quit_requested() && !(stop && *stop) && step(fixed_dt)) {
    }
}

} // namespace engine
