// The shell's frame step in the headless loop: counted runs end after their last frame and call the
// last-frame callback once; a quit or a stop request ends the run before the next frame.
#include "app/shell_frame.h"

#include "engine/platform/frame_loop.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Outcome {
    long framesRun = 0;
    int lastCalls = 0;
    long lastAt = -1;
};

// quitAt / stopAt: the frame after which the scene asks to quit or a stop is requested (-1: never).
Outcome RunHeadless(long frames, long quitAt = -1, long stopAt = -1) {
    engine::Scene scene;
    auto& camera = scene.create_object("Camera").add_component<engine::Camera>();
    Outcome run;
    volatile std::sig_atomic_t stop = 0;
    scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] {
        ++run.framesRun;
        if (run.framesRun == quitAt) scene.quit();
        if (run.framesRun == stopAt) stop = 1;
    });
    ShellFrame frame(scene, camera, nullptr, frames, [&] {
        ++run.lastCalls;
        run.lastAt = run.framesRun;
    });
    engine::FrameLoop::run_headless(scene, &stop, [&](float dt) { return frame.step(dt); });
    EXPECT_EQ(frame.frame(), run.framesRun);
    EXPECT_EQ(frame.finished(), run.lastCalls == 1);
    if (frame.finished()) {
        const long before = run.framesRun;
        EXPECT_FALSE(frame.step(engine::FrameLoop::fixed_dt)) << "a finished count runs no more";
        EXPECT_EQ(run.framesRun, before);
    }
    return run;
}

} // namespace

TEST(ShellFrame, CountedRunsEndAfterTheirLastFrameOrOnQuitOrStop) {
    struct Case {
        long frames, quitAt, stopAt;
        long framesRun;
        int lastCalls;
    } cases[] = {
        {0, -1, -1, 0, 0},  {1, -1, -1, 1, 1}, {5, -1, -1, 5, 1},
        {5, 2, -1, 2, 0},   {5, -1, 3, 3, 0},  {5, 5, -1, 5, 1}, // a quit on the last frame still finishes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << " quit " << c.quitAt << " stop " << c.stopAt);
        const Outcome run = RunHeadless(c.frames, c.quitAt, c.stopAt);
        EXPECT_EQ(run.framesRun, c.framesRun);
        EXPECT_EQ(run.lastCalls, c.lastCalls);
        if (c.lastCalls) {
            EXPECT_EQ(run.lastAt, c.frames);
        }
    }
}
