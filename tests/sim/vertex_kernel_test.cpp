#include "engine/jobs/jobs.h"
#include "sim/slime_vertex_kernel.h"
#include "sim/slime_vertex_reference.h"
#include "kernel_play.h"
#include "slime_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

using SV = Slime_Deformer::StretchVector;

std::vector<SlimeVertexKernel::Path> Paths() { return SlimeVertexKernel::SupportedPaths(); }

struct PathGuard {
    SlimeVertexKernel::Path saved = SlimeVertexKernel::ActivePath();
    ~PathGuard() { SlimeVertexKernel::SetPath(saved); }
};

TEST(VertexKernel, VectorExp2IsWithinTwoTenMillionthsOfExp2) {
    PathGuard guard;
    std::vector<float> x;
    for (float v = -140.0f; v < 127.5f; v += 0.00037f) x.push_back(v);
    // Integers and halves (the ends of the polynomial's interval), the clamp, signed zeros.
    for (int k = -130; k < 127; ++k) x.insert(x.end(), {float(k), k + 0.5f, k - 0.5f, std::nextafter(k + 0.5f, 0.0f)});
    for (float v : {-126.0f, std::nextafter(-126.0f, 0.0f), -0.0f, 0.0f, 1e-30f, -1e-30f}) x.push_back(v);
    std::vector<float> y(x.size());
    for (auto path : Paths()) {
        SlimeVertexKernel::SetPath(path);
        SlimeVertexKernel::Exp2(x, y);
        double worst = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] < -126.0f) {
                // Never subnormal: the smallest normal float instead.
                ASSERT_EQ(y[i], std::numeric_limits<float>::min()) << x[i];
                continue;
            }
            double e = std::exp2(static_cast<double>(x[i]));
            worst = std::max(worst, std::abs(y[i] - e) / e);
        }
        EXPECT_LT(worst, 2e-7) << static_cast<int>(path);
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        std::vector<float> special = {nan, -inf, 0.0f, 127.49f}, out(4);
        SlimeVertexKernel::Exp2(special, out);
        EXPECT_TRUE(std::isnan(out[0]));
        EXPECT_EQ(out[1], std::numeric_limits<float>::min());
        EXPECT_EQ(out[2], 1.0f);
        EXPECT_NEAR(out[3] / std::exp2(static_cast<double>(127.49f)), 1.0, 2e-7);
    }
}

// Fingers 1 … 10 circling over the sheet, some of them still.
std::vector<SV> ScriptedStrokes(int frame) {
    std::vector<SV> s;
    if (frame < 10 || frame >= 80) return s;
    int count = 1 + frame % 10;
    for (int k = 0; k < count; ++k) {
        float a = 0.21f * static_cast<float>(frame) + static_cast<float>(k);
        glm::vec3 c(-1.8f + 0.45f * static_cast<float>(k), -2.5f + 0.6f * static_cast<float>(k), 0);
        glm::vec3 from = c + 0.4f * glm::vec3(std::cos(a), std::sin(a), 0);
        glm::vec3 to = k % 3 == 0 ? from : c + 0.4f * glm::vec3(std::cos(a + 0.21f), std::sin(a + 0.21f), 0);
        s.emplace_back(from, to);
    }
    return s;
}

Slime_Bump_Data TestBump() {
    Slime_Bump_Data bump;
    bump.Size = {8, 4, 32};
    for (int k = 0; k < 32; ++k)
        bump.HeightMap.push_back(engine::Color((k * 5 % 32) / 31.0f, (k * 11 % 32) / 31.0f, (k % 7) / 6.0f, 1));
    bump.Oozy_Directions = {{0.8f, 0.3f}, {-0.5f, 1.1f}};
    bump.Oozy = 0.04f;
    return bump;
}

// Parameter sets that move the skip limits: the fixture's own; gaussians wider than the sheet
// (nothing is skipped); narrow ones (most blocks skip most terms); a negative stretch FallOff (the
// falloff shrinks, so no stretch can be screened on d² alone).
struct ParameterCase {
    const char* name;
    void (*apply)(SlimeFixture&);
};
const ParameterCase kParameterCases[] = {
    {"fixture", [](SlimeFixture&) {}},
    {"wide", [](SlimeFixture& f) { f.hole.Values.Width = 1.2f, f.stretch.Values.Width = 1.5f; }},
    {"narrow",
     [](SlimeFixture& f) {
         f.hole.Values.Width = 0.12f, f.hole.Values.Depth = 3.0f, f.hole.Values.FallOff = 1.1f;
         f.stretch.Values.Width = 0.15f;
     }},
    {"negative stretch falloff", [](SlimeFixture& f) { f.stretch.Values.FallOff = -0.5f; }},
};

TEST(VertexKernel, EqualsTheReferenceWithinTolerance) {
    PathGuard guard;
    // The stated tolerance: absolute, in world units, on every buffer after every frame.
    const float tolerance = 2e-5f;
    const glm::vec3 forward = glm::normalize(glm::vec3(0.0f, 0.3f, 1.0f));
    for (const ParameterCase& pc : kParameterCases)
    for (auto path : Paths()) {
        SCOPED_TRACE(std::string(pc.name) + " " + SlimeVertexKernel::Name(path));
        SlimeVertexKernel::SetPath(path);
        SlimeFixture f(40);
        pc.apply(f);
        Slime_Bump_Data bump = TestBump();
        f.vertex->ChangeSlimeMaterial(Slime_Shape::Ball, &bump, true);
        const int n = f.vertex->Count();
        SlimeVertexState_Reference ref;
        ref.Resize(n, f.vertex->MaxFingers());
        for (int i = 0; i < n; ++i) ref.Depth[i] = f.vertex->DepthAt(i);
        float worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            f.Step(ScriptedStrokes(frame), Slime_Shape::Ball, forward);
            Slime_Vertex_Reference::Run(f.vertex->LastJob(), ref);
            const glm::vec3* cur = f.vertex->GetMeshData()->Current.Vertices.data();
            float diff = 0;
            for (int i = 0; i < n; ++i) {
                Hole h = f.vertex->HoleAt(i);
                Stretch s = f.vertex->StretchAt(i);
                for (int c = 0; c < 3; ++c) {
                    diff = std::max({diff, std::abs(cur[i][c] - ref.CurrentVertices[i][c]),
                                     std::abs(h.Value[c] - ref.Holes[i].Value[c]),
                                     std::abs(h.Target[c] - ref.Holes[i].Target[c]),
                                     std::abs(s.Value[c] - ref.Stretches[i].Value[c]),
                                     std::abs(s.Target[c] - ref.Stretches[i].Target[c]),
                                     std::abs(f.vertex->DepthAt(i)[c] - ref.Depth[i][c]),
                                     std::abs(f.vertex->BumpAt(i)[c] - ref.Bump[i][c])});
                }
                diff = std::max({diff, std::abs(h.Falloff - ref.Holes[i].Falloff),
                                 std::abs(s.Falloff - ref.Stretches[i].Falloff)});
            }
            if (frame < 10) {
                // Without fingers the two compute the same operations in the same order.
                ASSERT_EQ(std::memcmp(cur, ref.CurrentVertices.data(), sizeof(glm::vec3) * n), 0) << frame;
            }
            for (int j = 0; j < f.vertex->MaxFingers(); ++j)
                ASSERT_EQ(f.vertex->FingerWasTouched(j), ref.FingerWasTouched[j] != 0) << frame << " " << j;
            worst = std::max(worst, diff);
            ASSERT_LE(diff, tolerance) << "frame " << frame << " path " << static_cast<int>(path);
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", worst);
        RecordProperty(std::string(pc.name) + " " + SlimeVertexKernel::Name(path) + " worst",
                       text);
        // The deformation was real: far beyond the tolerance.
        float moved = 0;
        for (int i = 0; i < n; ++i)
            moved = std::max(moved, glm::distance(ref.CurrentVertices[i], f.vertex->GetMeshData()->Managed.Vertices[i]));
        EXPECT_GT(moved, 0.05f);
    }
}

std::uint64_t Hash(const Slime_Vertex& v) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(v.GetMeshData()->Current.Vertices.data(), sizeof(glm::vec3) * v.Count());
    for (int i = 0; i < v.Count(); ++i) {
        Hole hole = v.HoleAt(i);
        Stretch s = v.StretchAt(i);
        glm::vec3 d = v.DepthAt(i), b = v.BumpAt(i);
        mix(&hole, sizeof hole), mix(&s, sizeof s), mix(&d, sizeof d), mix(&b, sizeof b);
    }
    for (int j = 0; j < v.MaxFingers(); ++j) {
        bool t = v.FingerWasTouched(j);
        mix(&t, 1);
    }
    return h;
}

std::uint64_t ScriptedRun(engine::Jobs::Mode mode, int workers) {
    SlimeFixture f(40);
    engine::Jobs::configure(mode, workers);
    f.shared->InnerLoopBatchCount = 37; // batches that do not fall on vector blocks
    Slime_Bump_Data bump = TestBump();
    f.vertex->ChangeSlimeMaterial(Slime_Shape::Ball, &bump, true);
    for (int frame = 0; frame < 40; ++frame) f.Step(ScriptedStrokes(frame + 10), Slime_Shape::Ball);
    std::uint64_t h = Hash(*f.vertex);
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    return h;
}

TEST(VertexKernel, BitIdenticalOnEveryWorkerCount) {
    const std::uint64_t inline_hash = ScriptedRun(engine::Jobs::Mode::Inline, 1);
    for (int workers : {1, 2, 3, 8}) EXPECT_EQ(ScriptedRun(engine::Jobs::Mode::Parallel, workers), inline_hash) << workers;
}

} // namespace

// The scripted kernel play gives the pinned buffers on every path, batch size and runner:
// inline and a thread pool of several sizes.
TEST(VertexKernel, ScriptedPlayGivesThePinnedHashOnEveryPathBatchAndWorkerCount) {
    PathGuard guard;
    struct JobsGuard {
        ~JobsGuard() { engine::Jobs::configure(engine::Jobs::Mode::Inline); }
    } jobs_guard;
    const kernel_play::Runner pool = [](int count, int batch, const std::function<void(int, int)>& body) {
        auto f = [&](int b, int e) { body(b, e); };
        engine::JobLambda<decltype(f)> job(f);
        engine::Jobs::run_parallel_for(job, count, batch);
    };
    for (auto path : Paths()) {
        SlimeVertexKernel::SetPath(path);
        SCOPED_TRACE(SlimeVertexKernel::Name(path));
        EXPECT_EQ(kernel_play::Run(kernel_play::Inline, 2209), kernel_play::PinnedHash);
        for (int workers : {2, 8}) {
            engine::Jobs::configure(engine::Jobs::Mode::Parallel, workers);
            for (int batch : {64, 100}) {
                SCOPED_TRACE("workers " + std::to_string(workers) + " batch " + std::to_string(batch));
                EXPECT_EQ(kernel_play::Run(pool, batch), kernel_play::PinnedHash);
            }
        }
    }
}
