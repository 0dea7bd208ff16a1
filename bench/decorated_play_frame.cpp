// A warm frame of the play scene with its decorated slime: the decorations drawn one draw per slot
// part (decorations 1) against one instanced draw per batch (decorations 2), and the slime bare
// (decorations 0) for the rest of the frame. On the OpenGL backend on an offscreen EGL context
// (llvmpipe where there is no GPU), and on the recording device (the engine's own share of the
// frame). Counters: the frame's draws, the decoration draws and parts, and on the recording device
// the triangles the frame submits.
#include "app/slime_scene.h"
#include "sim/slime.h"
#include "sim/slime_decorations.h"

#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void PlayFrames(benchmark::State& state, engine::RenderDevice& device, engine::NullRenderDevice* recording) {
    const int mode = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("plumbix_bench_play_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    engine::Graphics::set_device(&device);
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        Slime* slime = nullptr;
        Slime_Decorations* decorations = nullptr;
        for (Slime* s : scene.find_components<Slime>(true))
            if (auto* d = dynamic_cast<Slime_Decorations*>(s->slimeDecorations)) slime = s, decorations = d;
        if (!shell.ready() || !decorations) {
            state.SkipWithError("the play scene has no decorated slime");
        } else {
            decorations->useInstancing = mode == 2;
            if (mode == 0) slime->slimeDecorations = nullptr;
            for (int f = 0; f < 30; ++f) scene.run_frame(1.0f / 60.0f);
            for (auto _ : state) scene.run_frame(1.0f / 60.0f);
            std::vector<std::uint8_t> pixels; // the last frame is finished before the figures are taken
            engine::Graphics::read_screen(pixels);
            state.counters["draws"] = engine::Graphics::last_frame_stats().draws;
            state.counters["decoration_draws"] = mode == 0 ? 0 : decorations->LastDrawCount();
            state.counters["decoration_parts"] = mode == 0 ? 0 : decorations->LastPartCount();
            if (recording) {
                double triangles = 0;
                for (const auto& d : recording->draws())
                    triangles += static_cast<double>(d.item.mesh->triangles(d.item.submesh).size() / 3) *
                                 (d.item.instanced() ? d.instances() : 1);
                state.counters["triangles"] = triangles;
            }
        }
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}

void BM_DecoratedPlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    std::string error;
    auto off = engine::EglOffscreen::create(width, height, engine::EglOffscreen::Api::DesktopGl, error);
    if (!off) {
        state.SkipWithError(("offscreen rendering unavailable: " + error).c_str());
        return;
    }
    PlayFrames(state, off->device(), nullptr);
}
BENCHMARK(BM_DecoratedPlayFrame)
    ->ArgNames({"decorations", "width"})
    ->ArgsProduct({{0, 1, 2}, {270, 540}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_DecoratedPlayFrameRecorded(benchmark::State& state) {
    engine::NullRenderDevice device(540, 960);
    PlayFrames(state, device, &device);
}
BENCHMARK(BM_DecoratedPlayFrameRecorded)
    ->ArgName("decorations")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
