// The decoration placement pass on the default sheet (63 × 115 cells, 7,424 slots): every slot
// filled, 30 % filled, and every slot filled with the left half culled (the flat slime's screen
// cull); the per-slot placement as written (the baseline) against the vectorised pass, one core.
// Also the layout rebuild that runs every frame while decorations are poured.
#include "sim/decoration_job_kernel.h"
#include "appearance/slime_decoration_variation.h"
#include "sim/slime_decorations.h"
#include "appearance/definition_decoration.h"
#include "appearance/definition_slime.h"
#include "engine/core/random.h"
#include "engine/jobs/jobs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"
#include "sim/slime_procedural_mesh.h"

#include <benchmark/benchmark.h>

namespace {

// The values travel as benchmark arguments and are cast back from state.range(0), so their order
// must agree with the case numbers listed above the registrations.
enum Case { Full, Partial, Culled };

// A complete decorated slime in a small scene, together with a copy of the placement job that the
// component last ran. The benchmarks drive either that job directly or the component as a whole.
struct Sheet {
    engine::Scene scene;
    Slime_Decoration_Variation variation;
    Definition_Decoration type;
    Definition_Slime recipe;
    Slime_Decorations* decorations = nullptr;
    engine::SceneObject* object = nullptr;
    engine::Camera* camera = nullptr;
    DecorationJob job;

    explicit Sheet(Case c) {
        // Inline mode keeps job work on the calling thread, which the one-core figures rely on.
        engine::Jobs::configure(engine::Jobs::Mode::Inline);
        Shared& shared = scene.create_object("Shared").add_component<Shared>();
        shared.DecorationsNormalAdjustment = 0.02f;
        Slime_ProceduralMesh::Sheet geometry;
        Slime_ProceduralMesh::BuildSheet({{5.625f, 10.0f}, -5.0f}, 100, Slime_ProceduralMesh::Type::Iso, geometry);
        std::vector<glm::vec3> normals(geometry.Positions.size(), glm::vec3(0, 0, -1));
        // Tilts each normal a little by its index so that the slots don't all share one
        // orientation. For i = 0 the vector is (0, 0.1, -1), which normalizes to about (0, 0.0995,
        // -0.995).
        for (std::size_t i = 0; i < normals.size(); ++i)
            normals[i] = glm::normalize(glm::vec3(0.1f * std::sin(0.3f * i), 0.1f * std::cos(0.7f * i), -1.0f));
        variation.coverage = c == Partial ? 0.3f : 1.0f;
        variation.Rotation = glm::vec3(1.0f);
        variation.SubMeshes.resize(1);
        type.Name = "Beads";
        type.SlimeDecorationVariations = {&variation};
        recipe.Slime_Decoration_Groups = {{&type, nullptr, nullptr, 77, 1.0f}};
        auto& cam = scene.create_object("Camera");
        cam.transform().local_position = glm::vec3(0, 0, -10);
        camera = &cam.add_component<engine::Camera>();
        object = &scene.create_object("Slime");
        object->transform().set_euler_angles(glm::vec3(-45, 0, 0));
        decorations = &object->add_component<Slime_Decorations>();
        decorations->shared = &shared;
        decorations->CreateArrays(geometry.Positions, normals);
        // The generator is seeded right before the layout is made, so every run starts from the
        // same random sequence.
        engine::Random::init_state(recipe.RandomSeed());
        decorations->ChangeType_Slime(recipe, recipe.Slime_Decoration_Groups, Slime_Shape::Ball);
        // One real update has to run before LastJob() is read, so that the copied job carries the
        // inputs of an actual frame.
        decorations->UpdateDecorations(object, camera, true, 1.0f, false, nullptr);
        job = decorations->LastJob();
        if (c == Culled) {
            // Changes only the copied job; the fill of the slots stays that of the Full case.
            job.Bounds = {100.0f, -100.0f, 0.0f, 100.0f};
            job.DontCalculateIfNotInBounds = true;
        }
    }
    int Slots() const { return decorations->maxCount; }
};

// One iteration is a full pass over the sheet, one Execute call per slot. The two benchmark
// barriers keep the matrix writes from being optimized away.
void Baseline(benchmark::State& state) {
    Sheet sheet(static_cast<Case>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < sheet.Slots(); ++i) sheet.job.Execute(i);
        benchmark::DoNotOptimize(sheet.job.Matrices);
        benchmark::ClobberMemory();
    }
    // Inverting slots per second gives seconds per slot: 100 passes over 7,424 slots in 7.424 ms
    // come out as 1e-8 s, which is 10 ns.
    state.counters["ns/slot"] = benchmark::Counter(static_cast<double>(sheet.Slots()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void Fast(benchmark::State& state) {
    Sheet sheet(static_cast<Case>(state.range(0)));
    // The path is set through a static call and outlasts this benchmark, so the earlier one is
    // remembered here and put back after the loop.
    const auto restore = DecorationJobKernel::ActivePath();
    DecorationJobKernel::SetPath(static_cast<DecorationJobKernel::Path>(state.range(1)));
    for (auto _ : state) {
        // Ranges are half open and the last is cut at the slot count: 100 slots would run as 0 to
        // 64 and 64 to 100, while 7,424 slots make exactly 116 full ranges.
        for (int b = 0; b < sheet.Slots(); b += 64) sheet.job.ExecuteRange(b, std::min(sheet.Slots(), b + 64));
        benchmark::DoNotOptimize(sheet.job.Matrices);
        benchmark::ClobberMemory();
    }
    DecorationJobKernel::SetPath(restore);
    state.counters["ns/slot"] = benchmark::Counter(static_cast<double>(sheet.Slots()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// The whole per-frame pass of the component (job, copy, walk of the drawing order; no meshes, so
// nothing is queued).
void Pass(benchmark::State& state) {
    // The constructor has already run one update, so the loop doesn't time the component's first.
    Sheet sheet(Full);
    for (auto _ : state) sheet.decorations->UpdateDecorations(sheet.object, sheet.camera, true, 1.0f, false, nullptr);
}

void LayoutRebuild(benchmark::State& state) {
    Sheet sheet(static_cast<Case>(state.range(0)));
    for (auto _ : state) {
        // Reseeding inside the loop makes each rebuild draw the same sequence; otherwise every
        // iteration would lay out the slots differently and the timings would not be comparable.
        engine::Random::init_state(sheet.recipe.RandomSeed());
        sheet.decorations->ChangeType_Slime(sheet.recipe, sheet.recipe.Slime_Decoration_Groups, Slime_Shape::Ball);
    }
}

} // namespace

// Case: 0 every slot filled, 1 30 % filled, 2 every slot filled and half culled.
BENCHMARK(Baseline)->ArgName("case")->Arg(Full)->Arg(Partial)->Arg(Culled)->Unit(benchmark::kMicrosecond);
// Path: 0 scalar, 1 SSE2, 2 AVX2.
BENCHMARK(Fast)->ArgNames({"case", "path"})->ArgsProduct({{Full, Partial, Culled}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(Pass)->Unit(benchmark::kMicrosecond);
// Culled is left out because it only alters the copied job, which a layout rebuild doesn't use; it
// would repeat Full.
BENCHMARK(LayoutRebuild)->ArgName("case")->Arg(Full)->Arg(Partial)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
