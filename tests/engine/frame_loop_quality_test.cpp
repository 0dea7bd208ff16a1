// The window loop's pacing and vertical sync follow the scene's quality settings when they change.
#include "engine/platform/frame_loop.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameLoopQuality, PacerAndVerticalSyncFollowTheSettings) {
    engine::Scene scene;
    engine::FramePacer pacer(50.0);
    engine::FrameLoop::AppliedQuality applied;
    std::vector<int> vsync;
    auto follow = [&] {
        engine::FrameLoop::follow_quality(scene, pacer, 50.0, applied, [&](int n) { vsync.push_back(n); });
    };

    // No settings: nothing changes.
    follow();
    EXPECT_DOUBLE_EQ(pacer.frames_per_second(), 50.0);
    EXPECT_TRUE(vsync.empty());

    auto& q = scene.service<engine::QualitySettings>();
    struct Step {
        int vsync_count, target_frame_rate;
        double paced;
        std::vector<int> vsync; // every vertical sync change asked for so far
    };
    const Step steps[] = {
        {0, 60, 60.0, {0}},    // the game's start settings
        {0, 60, 60.0, {0}},    // unchanged: asked again for nothing
        {0, 30, 30.0, {0}},    // a new rate
        {1, -1, 50.0, {0, 1}}, // the platform's default rate, with vertical sync
        {1, 0, 50.0, {0, 1}},  // 0 is no rate either
        {0, 120, 120.0, {0, 1, 0}},
    };
    for (const Step& s : steps) {
        q.vsync_count = s.vsync_count;
        q.target_frame_rate = s.target_frame_rate;
        follow();
        EXPECT_NEAR(pacer.frames_per_second(), s.paced, 1e-3) << s.target_frame_rate;
        EXPECT_EQ(vsync, s.vsync) << s.vsync_count;
    }
}

} // namespace
