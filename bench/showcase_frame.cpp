// A warm frame of the showcase, driven by its scripted player, on the null renderer (the draws
// are recorded, not executed): layout, batching, text, pointer events, scroll, tweens, animator,
// particles, physics and sound bookkeeping.
#include "app/showcase_counts.h"
#include "app/showcase_scene.h"
#include "app/showcase_script.h"

#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
    // Declared outside the inner block so that the device outlives the scene and the showcase that
    // draw through it.
    engine::NullRenderDevice device(540, 960);
    engine::Graphics::set_device(&device);
    engine::Screen::set_size(540, 960);
    {
        engine::Scene scene;
        engine::Graphics::install(scene);
        ShowcaseScene show(scene, ShowcaseScene::default_data_folder(), ShowcaseScene::Audio::Recording);
        // A showcase that failed to load reports its error and runs no frames, neither warm-up nor
        // timed ones.
        if (!show.ready()) {
            state.SkipWithError(show.error().c_str());
        } else {
            ShowcaseScript script;
            std::int64_t frame = 0;
            // Two full periods of the script run untimed, so everything the script triggers has
            // happened before measurement.
            for (; frame < 2 * ShowcaseScript::period(); ++frame) {
                script.apply(frame, show);
                scene.run_frame(1.0f / 60.0f);
            }
            const ShowcaseCounts warm = ShowcaseCounts::take(scene, show);
            for (auto _ : state) {
                // The frame number carries on from the warm-up, so the script continues without a
                // jump. Its input is applied before the frame runs, so that frame can react to it.
                script.apply(frame++, show);
                scene.run_frame(1.0f / 60.0f);
            }
            const ShowcaseCounts end = ShowcaseCounts::take(scene, show);
            // Dividing by 1 << 20 turns bytes into MiB; comparing the warm and end figures shows
            // whether memory grew during the timed frames.
            state.counters["resident_MiB_warm"] = static_cast<double>(warm.resident_bytes) / (1 << 20);
            state.counters["resident_MiB_end"] = static_cast<double>(end.resident_bytes) / (1 << 20);
            state.counters["draws"] = static_cast<double>(device.draws().size());
        }
        engine::Touches::clear();
    }
    // Reached only after the inner block has destroyed the scene, so nothing still alive there
    // draws without a device.
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}
// The fixed count makes the end memory figure comparable between runs: 10000 steps of 1/60 s are
// about 167 s of scene time.
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(10000);

} // namespace

BENCHMARK_MAIN();
