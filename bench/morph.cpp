// The morph on the default sheet (63 × 115 cells, 7,424 vertices), one core: the mesh morph job
// (Job_Morph), the live slime's per-frame morph (Slime_Vertex::Morph: reset, place, upload) and
// the preparation of its targets, once per sheet size (the sheet wrapped onto the ball).
#include "engine/jobs/jobs.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"
#include "sim/slime_ball_mesh.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_vertex.h"
#include "sim/slime_vertex_morph.h"
#include "sim/slime_morpher_targetpositions.h"

#include <benchmark/benchmark.h>

namespace {

// The one source of geometry for the three benchmarks, so their per-vertex figures refer to the
// same vertex count and order.
Slime_ProceduralMesh::Sheet DefaultSheet() {
    Slime_ProceduralMesh::Sheet geometry;
    Slime_ProceduralMesh::BuildSheet({{5.625f, 10.0f}, -5.0f}, 100, Slime_ProceduralMesh::Type::Iso, geometry);
    return geometry;
}

void MorphJob(benchmark::State& state) {
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    const Slime_ProceduralMesh::Sheet sheet = DefaultSheet();
    const std::vector<glm::vec3> ball = Slime_BallMesh::Targets(sheet.Positions, 2.5f);
    // The output has its own buffer, so the source positions stay unchanged from one iteration to
    // the next. It is as long as the sheet because the job is run over that many indices.
    std::vector<glm::vec3> current(sheet.Positions.size());
    Job_Morph job;
    // The job is given raw pointers into the three vectors, so none of them may be resized or
    // destroyed while it is in use.
    job.OriginalVertices = sheet.Positions.data();
    job.TargetVertices = ball.data();
    job.CurrentVertices = current.data();
    job.MorphAmount = 0.5f;
    const int n = static_cast<int>(current.size());
    for (auto _ : state) {
        // Inline mode, set above, runs the batches of 64 on this thread.
        engine::Jobs::run_parallel_for(job, n, 64);
        benchmark::DoNotOptimize(current.data());
        benchmark::ClobberMemory();
    }
    // Vertices per second inverted, hence seconds per vertex: 2 ns appears as 2e-9.
    state.counters["ns/vertex"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SheetMorph(benchmark::State& state) {
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    engine::Scene scene;
    Shared& shared = scene.create_object("Shared").add_component<Shared>();
    const Slime_ProceduralMesh::Sheet sheet = DefaultSheet();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_positions(sheet.Positions);
    mesh->set_triangles(sheet.Triangles);
    // The mesh is finished, normals included, before CreateSlimeVertex receives it below, and
    // shared is assigned before that call too.
    mesh->recalculate_normals();
    Slime_Vertex& vertex = scene.create_object("Slime").add_component<Slime_Vertex>();
    vertex.shared = &shared;
    vertex.CreateSlimeVertex(mesh);
    const std::vector<glm::vec3> targets = Slime_BallMesh::Targets(sheet.Positions, 2.5f);
    float amount = 0.0f;
    for (auto _ : state) {
        vertex.Morph(amount, targets);
        // Sweeps the amount from 0 in steps of 0.01, so the loop times the whole range of the
        // morph rather than one pose. The test comes before the step, so Morph also gets one value
        // just above 1 (about 1.01) before the sweep restarts at 0.
        amount = amount > 1.0f ? 0.0f : amount + 0.01f;
    }
    state.counters["ns/vertex"] = benchmark::Counter(static_cast<double>(targets.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void TargetPositions(benchmark::State& state) {
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    const Slime_ProceduralMesh::Sheet sheet = DefaultSheet();
    for (auto _ : state) {
        // A new object for each iteration, so that no targets prepared earlier are kept in it. Its
        // construction and destruction are therefore part of the time.
        Slime_Morpher_TargetPositions targets;
        targets.Create(sheet.Positions);
        benchmark::DoNotOptimize(targets.TargetPositions.data());
    }
    state.counters["ns/vertex"] = benchmark::Counter(static_cast<double>(sheet.Positions.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(MorphJob)->Unit(benchmark::kMicrosecond);
BENCHMARK(SheetMorph)->Unit(benchmark::kMicrosecond);
BENCHMARK(TargetPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
