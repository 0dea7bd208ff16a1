// The showcase run long with its scripted player, on the null renderer: after warm-up the live
// engine objects and the resident memory stay flat, and a frame allocates nothing unless a label's
// text changed in it.
#include "app/coin_shower.h"
#include "app/showcase_counts.h"
#include "app/showcase_scene.h"
#include "app/showcase_script.h"
#include "engine/allocation_counter.h"

#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_text_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true; // freed blocks wait in quarantine: resident memory is not the heap's
#else
constexpr bool kSanitized = false;
#endif

// The labels are looked up once, after the showcase is built, and kept as raw pointers into the
// scene, so they are valid only while the scene lives, and a label created later would not be
// counted.
struct ShowcaseRun {
    engine::NullRenderDevice device{540, 960};
    std::optional<engine::Scene> scene;
    std::unique_ptr<ShowcaseScene> show;
    ShowcaseScript script;
    std::vector<engine::UILabel*> labels;
    std::int64_t frame = 0;

    // The device and the screen size are set before the scene exists; the scene sits in an
    // optional so that it can be built here, at that point, rather than during member
    // initialisation. The showcase comes next because it takes a reference to the scene, and the
    // labels last because the search needs a finished scene.
    ShowcaseRun() {
        engine::Graphics::set_device(&device);
        engine::Screen::set_size(540, 960);
        scene.emplace();
        engine::Graphics::install(*scene);
        show = std::make_unique<ShowcaseScene>(*scene, ShowcaseScene::default_data_folder(),
                                               ShowcaseScene::Audio::Recording);
        labels = scene->find_components<engine::UILabel>(true);
    }
    // Teardown runs in reverse: the showcase refers to the scene, so it goes first, and the device
    // is detached from Graphics before the member itself is destroyed.
    ~ShowcaseRun() {
        engine::Touches::clear();
        show.reset();
        scene.reset();
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    // Callers compare two sums taken around a step; a difference means that some label's version
    // moved.
    std::uint64_t text_versions() const {
        std::uint64_t v = 0;
        for (const engine::UILabel* l : labels)
            v += l->label().version();
        return v;
    }
    // The script gets the number of the frame about to run, and frame is already one higher when
    // the step returns, which is why messages about the step use frame - 1.
    void step() {
        script.apply(frame++, *show);
        scene->run_frame(1.0f / 60.0f);
    }
};

TEST(ShowcaseFrames, TenThousandScriptedFramesStayFlatAndAllocateOnlyForChangedText) {
    ShowcaseRun run;
    ASSERT_TRUE(run.show->ready()) << run.show->error();
    // Warm-up: two periods of the script, so every pool has seen its busiest moment.
    const std::int64_t warm = 2 * ShowcaseScript::period();
    while (run.frame < warm)
        run.step();
    const ShowcaseCounts at_warm = ShowcaseCounts::take(*run.scene, *run.show);
    const int hits_at_warm = run.show->coins().hits();

    long allocating_frames = 0, text_frames = 0, stray = 0;
    int max_playing = 0;
    std::size_t max_particles = 0;
    std::string first_stray;
    while (run.frame < 10'000) {
        // Both sums are read outside the counter's block, so that the counter covers the step and
        // nothing else; building the message strings below may allocate too.
        const std::uint64_t before = run.text_versions();
        long allocations = 0;
        {
            engine_test::AllocationCounter counter;
            run.step();
            allocations = counter.count();
        }
        const bool text_changed = run.text_versions() != before;
        text_frames += text_changed;
        if (allocations > 0) {
            ++allocating_frames;
            // The && keeps stray from counting frames whose text changed, and the old value of
            // stray is zero just once, so the message describes the first stray frame while later
            // ones are merely counted.
            if (!text_changed && stray++ == 0)
                first_stray = "frame " + std::to_string(run.frame - 1) + " (script frame " +
                              std::to_string((run.frame - 1) % ShowcaseScript::period()) +
                              "): " + std::to_string(allocations) + " allocations";
        }
        // Sounds and particles are sampled once in 500 frames, the last time at frame 10000; a
        // peak between two samples goes unseen.
        if (run.frame % 500 == 0) {
            const ShowcaseCounts c = ShowcaseCounts::take(*run.scene, *run.show);
            max_playing = std::max(max_playing, c.sounds_playing);
            max_particles = std::max(max_particles, c.particles);
        }
    }
    const ShowcaseCounts at_end = ShowcaseCounts::take(*run.scene, *run.show);
    std::printf("after warm-up (frame %lld): %s\nafter 10000 frames: %s\n"
                "frames with changed text %ld, frames that allocated %ld\n",
                static_cast<long long>(warm), at_warm.describe().c_str(), at_end.describe().c_str(),
                text_frames, allocating_frames);

    EXPECT_EQ(stray, 0) << "frames that allocated with no text change; first: " << first_stray;
    EXPECT_EQ(at_end.textures, at_warm.textures);
    EXPECT_EQ(at_end.meshes, at_warm.meshes);
    EXPECT_EQ(at_end.render_targets, at_warm.render_targets);
    EXPECT_EQ(at_end.materials, at_warm.materials);
    EXPECT_EQ(at_end.tween_slots, at_warm.tween_slots);
    EXPECT_EQ(at_end.bodies, at_warm.bodies);
    EXPECT_EQ(at_end.sounds, at_warm.sounds);
    EXPECT_LE(max_playing, 32) << "sounds pile up";
    EXPECT_LE(max_particles, 160u);
    if (!kSanitized) {
        EXPECT_LT(at_end.resident_bytes, at_warm.resident_bytes + 2u * 1024 * 1024) << "resident memory grew";
    }
    // The run did what the showcase shows: coins kept landing, the text changed and was typed.
    EXPECT_GT(run.show->coins().hits(), hits_at_warm + 100);
    EXPECT_GT(text_frames, 0);
}

} // namespace
