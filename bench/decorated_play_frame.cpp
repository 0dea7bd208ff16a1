// A warm frame of the play scene with its decorated slime, drawn by the OpenGL backend on an
// offscreen EGL context (llvmpipe where there is no GPU): the decorations drawn one draw per slot
// part (instanced 0) against one instanced draw per batch (instanced 1). Counters: the frame's
// draws, and the decoration draws and parts.
#include "app/slime_scene.h"
#include "sim/slime.h"
#include "sim/slime_decorations.h"

#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_DecoratedPlayFrame(benchmark::State& state) {
    const bool instanced = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    std::string error;
    auto off = engine::EglOffscreen::create(width, height, engine::EglOffscreen::Api::DesktopGl, error);
    if (!off) {
        state.SkipWithError(("offscreen rendering unavailable: " + error).c_str());
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("plumbix_bench_play_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    engine::Graphics::set_device(&off->device());
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        Slime_Decorations* decorations = nullptr;
        for (Slime* s : scene.find_components<Slime>(true))
            if (auto* d = dynamic_cast<Slime_Decorations*>(s->slimeDecorations)) decorations = d;
        if (!shell.ready() || !decorations) {
            state.SkipWithError("the play scene has no decorated slime");
        } else {
            decorations->useInstancing = instanced;
            for (int f = 0; f < 30; ++f) scene.run_frame(1.0f / 60.0f);
            for (auto _ : state) scene.run_frame(1.0f / 60.0f);
            std::vector<std::uint8_t> pixels; // the last frame is finished before the figures are taken
            engine::Graphics::read_screen(pixels);
            state.counters["draws"] = engine::Graphics::last_frame_stats().draws;
            state.counters["decoration_draws"] = decorations->LastDrawCount();
            state.counters["decoration_parts"] = decorations->LastPartCount();
        }
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}
BENCHMARK(BM_DecoratedPlayFrame)
    ->ArgNames({"instanced", "width"})
    ->ArgsProduct({{0, 1}, {270, 540}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
