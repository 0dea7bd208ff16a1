// The vertex step on the play rig's sheet (SlimeRig at 1080 × 1920: 5,568 vertices) and on a MaxGridSize 400
// sheet, with 0, 1 and 10 fingers pressing and dragging: the plain reference kernel (the
// baseline) against the vectorised kernel on one core, and the whole frame step of Slime_Vertex.
// Instruction counts of one frame, repeatable under load: run one benchmark with
// --benchmark_min_time=0 (a single iteration) under valgrind --tool=callgrind
// --zero-before='benchmark::State::StartKeepRunning()' --dump-before='benchmark::State::FinishKeepRunning()'.
#include "engine/assets/asset_database.h"
#include "engine/jobs/jobs.h"
#include "engine/scene/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/platform/screen.h"
#include "sim/shared.h"
#include "sim/slime_deformer.h"
#include "sim/slime_globals.h"
#include "sim/slime_rig.h"
#include "sim/slime_stage.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_vertex.h"
#include "sim/slime_vertex_kernel.h"
#include "sim/slime_vertex_reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Sheet {
    engine::AssetDatabase db;
    Slime_Globals globals;
    engine::Scene scene;
    Slime_Vertex* vertex = nullptr;
    std::vector<Slime_Deformer::StretchVector> strokes;

    // The play rig without a Slime, on a 5.625 × 10 game area (1080 × 1920 at orthographic size 5).
    Sheet(int maxGridSize, int fingers) {
        engine::Jobs::configure(engine::Jobs::Mode::Inline);
        engine::Screen::set_size(1080, 1920);
        engine::Screen::set_safe_area({});
        db.load_folder(std::string(PLUMBIX_SOURCE_DIR) + "/assets/sim");
        const SlimeStage stage = SlimeStage::Build(scene, {});
        stage.shared->UseAuthoredParameters(db);
        stage.shared->InnerLoopBatchCount = 64;
        SlimeRig rig = SlimeRig::Build(scene, stage, {.addSlime = false, .maxGridSize = maxGridSize, .globals = &globals});
        rig.CreateSheet();
        vertex = rig.vertex;
        vertex->ChangeSlimeMaterial(Slime_Shape::Mixer, nullptr, false);
        for (int k = 0; k < fingers; ++k) {
            float a = static_cast<float>(k) * 2.4f;
            glm::vec3 c(2.2f * std::cos(a) * (k + 1) / 10.0f, 4.0f * std::sin(a) * (k + 1) / 10.0f, 0);
            strokes.emplace_back(c, c + glm::vec3(0.03f, 0.02f, 0));
        }
        // A few frames so that holes and stretches exist, then the frame that is measured.
        scene.run_frame(1.0f / 60.0f);
        for (int k = 0; k < 10; ++k) vertex->CreateSlimeVertexJob(strokes, {0, 0, 1}, Slime_Shape::MiniSlime);
    }
    int Count() const { return vertex->Count(); }
};

// The reference kernel over the frame's job.
void Reference(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SlimeVertexState_Reference ref;
    ref.Resize(sheet.Count(), sheet.vertex->MaxFingers());
    for (int i = 0; i < sheet.Count(); ++i) ref.Depth[i] = sheet.vertex->DepthAt(i);
    const JobSlime job = sheet.vertex->LastJob();
    for (auto _ : state) {
        Slime_Vertex_Reference::Run(job, ref);
        benchmark::DoNotOptimize(ref.CurrentVertices.data());
    }
    state.counters["vertices"] = sheet.Count();
}

// The vectorised kernel over the same job, one batch after another on this thread.
void Fast(benchmark::State& state, SlimeVertexKernel::Path path) {
    if (SlimeVertexKernel::SetPath(path) != path) {
        state.SkipWithError("instruction set not available");
        return;
    }
    Sheet sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int n = sheet.Count();
    const std::size_t stride = (static_cast<std::size_t>(n) + 15) / 16 * 16;
    engine::NativeBuffer<float> lanes(stride * SlimeVertexLanes::ArrayCount);
    engine::NativeBuffer<float> rest(stride * SlimeVertexLanes::RestCount);
    SlimeVertexLanes l;
    for (int a = 0; a < SlimeVertexLanes::ArrayCount; ++a) l.a[a] = lanes.data() + stride * a;
    for (int a = 0; a < SlimeVertexLanes::RestCount; ++a) l.rest[a] = rest.data() + stride * a;
    const NativeMeshData& o = sheet.vertex->GetMeshData()->Original;
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) {
            rest[stride * (SlimeVertexLanes::RestX + c) + i] = o.Vertices[i][c];
            rest[stride * (SlimeVertexLanes::NormalX + c) + i] = o.Normals[i][c];
        }
        rest[stride * SlimeVertexLanes::U + i] = o.UV[i].x;
        rest[stride * SlimeVertexLanes::V + i] = o.UV[i].y;
    }
    for (int i = 0; i < n; ++i) {
        glm::vec3 d = sheet.vertex->DepthAt(i);
        l.a[SlimeVertexLanes::DepthX][i] = d.x, l.a[SlimeVertexLanes::DepthY][i] = d.y;
        l.a[SlimeVertexLanes::DepthZ][i] = d.z;
    }
    engine::NativeBuffer<glm::vec3> current(n);
    engine::NativeBuffer<bool> touched(SlimeVertexKernel::MaxFingers);
    const JobSlime job = sheet.vertex->LastJob();
    for (auto _ : state) {
        for (int b = 0; b < n; b += 64) SlimeVertexKernel::Run(job, l, current.data(), touched.data(), b, std::min(n, b + 64));
        benchmark::DoNotOptimize(current.data());
    }
    state.counters["vertices"] = n;
    SlimeVertexKernel::SetPath(SlimeVertexKernel::DefaultPath());
}

// The whole step of a frame: preparation, the job, the upload to the mesh.
void FrameStep(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) sheet.vertex->CreateSlimeVertexJob(sheet.strokes, {0, 0, 1}, Slime_Shape::MiniSlime);
    state.counters["vertices"] = sheet.Count();
}

void Args(benchmark::internal::Benchmark* b) {
    for (int fingers : {0, 1, 10}) b->Args({100, fingers});
    for (int fingers : {0, 1, 10}) b->Args({400, fingers});
    b->ArgNames({"MaxGridSize", "fingers"})->Unit(benchmark::kMicrosecond);
    // On a shared machine the fastest repetition is the least disturbed one.
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(Reference)->Apply(Args);
BENCHMARK_CAPTURE(Fast, scalar, SlimeVertexKernel::Path::Scalar)->Apply(Args);
BENCHMARK_CAPTURE(Fast, sse2, SlimeVertexKernel::Path::Sse2)->Apply(Args);
BENCHMARK_CAPTURE(Fast, avx2, SlimeVertexKernel::Path::Avx2)->Apply(Args);
BENCHMARK_CAPTURE(Fast, neon, SlimeVertexKernel::Path::Neon)->Apply(Args);
BENCHMARK_CAPTURE(Fast, simd128, SlimeVertexKernel::Path::Simd128)->Apply(Args);
BENCHMARK(FrameStep)->Apply(Args);

} // namespace

BENCHMARK_MAIN();
