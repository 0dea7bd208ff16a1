// The shell's collection of 250 live small slimes, headless on the null renderer (1080 × 1920,
// three columns of 340): the scripted drag and fling from the top to the bottom and back, 600
// frames of the whole scene (input, grid, cells and their vertex steps, render submission). Reports
// the time per frame and the live meshes, materials and textures before the script, at the bottom
// and after coming back, which must come back to where they were.
// Run on one core: taskset -c 2 build/release/bench/bench_collection_scroll
#include "app/slime_scene.h"
#include "bench/superscrollview_scene.h"

#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/platform/screen.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"
#include "game/demo_slimes.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Three live counts copied out as plain numbers, so that snapshots taken at different points of
// the run can be compared and printed after the scene has moved on.
struct Live {
    long meshes = 0, materials = 0, textures = 0;
    std::string describe() const {
        return std::to_string(meshes) + " / " + std::to_string(materials) + " / " + std::to_string(textures);
    }
    // The braces fill the fields in declaration order (meshes, materials, textures), so reordering
    // the fields without reordering these calls would swap the counts unnoticed. Materials have
    // their own counter; the other two are kinds of GpuResource.
    static Live now() {
        return {engine::GpuResource::live(engine::GpuResourceKind::Mesh), engine::Material::live(),
                engine::GpuResource::live(engine::GpuResourceKind::Texture)};
    }
};

// Runs in three stages: a warm-up pass over the whole script, a counted pass that stops halfway
// for a snapshot, and the timed passes. The leak check at the end compares only snapshots taken at
// the top of the list after the warm-up.
void CollectionScroll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / "plumbix_bench_collection";
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    engine::Screen::set_size(scroll_scene::kWidth, scroll_scene::kHeight);
    // Declared outside the inner block so that it outlives the scene, the assets and the shell;
    // Graphics holds its address until the null device is set after the block.
    engine::NullRenderDevice device(scroll_scene::kWidth, scroll_scene::kHeight);
    engine::Graphics::set_device(&device);
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        auto shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        std::string error;
        if (!shell->ready() || !Demo_Slimes::Install(*shell->global(), count, error)) {
            state.SkipWithError(("the collection could not be made: " + error).c_str());
            return;
        }
        // A fixed step of 1/60 s makes the simulated time depend on the number of frames alone,
        // not on how fast the machine runs them.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                scene.run_frame(1.0f / 60.0f);
        };
        // One simulated second for the shell to start up before its viewer and grid are looked up.
        frames(60);
        VariableDefinition_Viewer* viewer = shell->global()->Viewers->Slimes_Play;
        SuperScrollView_GridLayout_List* grid = viewer ? viewer->SuperScrollViewGridLayoutList() : nullptr;
        if (!grid || !grid->SuperScrollView) {
            state.SkipWithError("the collection shows no grid");
            return;
        }
        SuperScrollView& view = *grid->SuperScrollView;
        // The furthest scroll offset, content height less visible height: content of 5000 in a
        // view of 1800 gives 3200.
        const float range = view.layout.ContentSize.y - view.MainRectSize().y;
        const std::vector<float> script = scroll_scene::Script(range);
        // Plays the entries from from up to but not including to, one frame each. The position is
        // set before the frame runs, so that frame already works with the new offset.
        auto run = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                view.SetScrollRectPosition({0.0f, script[i]});
                scene.run_frame(1.0f / 60.0f);
            }
        };
        // Puts the scene into the same resting state before a snapshot. Without the same position,
        // the idle frames and the flush of destroyed objects, a count could include cells or
        // objects that are merely on their way out.
        auto settle_at_top = [&] {
            view.ScrollToPosition({0.0f, 0.0f}, false);
            frames(30);
            scene.flush_destroyed();
        };
        settle_at_top();
        // The cold counts are reported for comparison only; they take no part in the check below,
        // since the warm-up pass may still raise them.
        const Live first = Live::now();
        // One pass first: buffers and pools that grow to what the whole list needs (the canvas's
        // batches, cell vertex buffers) reach their size; the counts are then taken on a warm scene.
        run(0, script.size());
        settle_at_top();
        const Live before = Live::now();
        // The first half of the script leads down and the second half back up: with 600 entries, 0
        // to 299 run here and 300 to 599 after the snapshot at the bottom.
        run(0, script.size() / 2);
        frames(10);
        const Live bottom = Live::now();
        run(script.size() / 2, script.size());
        settle_at_top();
        const Live after = Live::now();
        long cells = 0;
        for (auto _ : state) {
            run(0, script.size());
            // Adds up the active cells at the end of each pass, only to have a result that depends
            // on the scrolling to hand to DoNotOptimize.
            cells += static_cast<long>(view.activeCells.size());
        }
        settle_at_top();
        const Live end = Live::now();
        benchmark::DoNotOptimize(cells);
        // The rate is frames per pass times passes over the time, and kInvert turns it into
        // seconds per frame: 3 passes of 600 frames in 3.6 s are 500 frames a second, reported as
        // 0.002 s.
        state.counters["per_frame"] =
            benchmark::Counter(static_cast<double>(script.size()),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["slots"] = static_cast<double>(grid->items.size());
        state.counters["meshes_cold"] = static_cast<double>(first.meshes);
        state.counters["materials_cold"] = static_cast<double>(first.materials);
        state.counters["meshes_before"] = static_cast<double>(before.meshes);
        state.counters["meshes_bottom"] = static_cast<double>(bottom.meshes);
        state.counters["meshes_after"] = static_cast<double>(after.meshes);
        state.counters["meshes_end"] = static_cast<double>(end.meshes);
        state.counters["materials_before"] = static_cast<double>(before.materials);
        state.counters["materials_bottom"] = static_cast<double>(bottom.materials);
        state.counters["materials_after"] = static_cast<double>(after.materials);
        state.counters["materials_end"] = static_cast<double>(end.materials);
        state.counters["textures_before"] = static_cast<double>(before.textures);
        state.counters["textures_bottom"] = static_cast<double>(bottom.textures);
        state.counters["textures_after"] = static_cast<double>(after.textures);
        state.counters["textures_end"] = static_cast<double>(end.textures);
        // The counts must match exactly, over one pass (before to after) and over all timed passes
        // (after to end). The bottom snapshot is printed but not compared, as other cells may be
        // live there.
        if (before.meshes != after.meshes || before.materials != after.materials ||
            before.textures != after.textures || after.meshes != end.meshes ||
            after.materials != end.materials || after.textures != end.textures)
            state.SkipWithError(("live meshes, materials, textures did not come back: before " +
                                 before.describe() + ", bottom " + bottom.describe() + ", after " +
                                 after.describe() + ", end " + end.describe())
                                    .c_str());
        // The shell was built on the scene and the assets, so it goes first, while both still
        // exist.
        shell.reset();
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}

// The fixed iteration count makes the final check cover the same number of passes on every
// machine.
BENCHMARK(CollectionScroll)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
