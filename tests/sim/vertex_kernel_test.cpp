/*
 * Holds the slime vertex kernel to its results on the supported instruction paths. A SlimeFixture
 * is stepped with scripted strokes, and the job it just ran is replayed on a separate reference
 * state, so both see the same input and only the arithmetic can differ. Other tests compare the
 * vector exp2 and the texel index with wider arithmetic, or hash whole buffers to show that batch
 * size and worker count change no bit. The active path and the Jobs mode are global state, so
 * tests that change them put them back, and the dispatch test relies on that.
 */
#include "engine/jobs/jobs.h"
#include "sim/slime_vertex_kernel.h"
#include "sim/slime_vertex_reference.h"
#include "kernel_play.h"
#include "slime_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cpuid.h>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

using SV = Slime_Deformer::StretchVector;

std::vector<SlimeVertexKernel::Path> Paths() { return SlimeVertexKernel::SupportedPaths(); }

// Saves the active path when constructed and sets it again on scope exit, also when an ASSERT
// returns early. It has to be declared before the first SetPath of a test, or it would save the
// changed path.
struct PathGuard {
    SlimeVertexKernel::Path saved = SlimeVertexKernel::ActivePath();
    ~PathGuard() { SlimeVertexKernel::SetPath(saved); }
};

// AVX2 and FMA as the processor reports them through cpuid, with the operating system saving the
// 256-bit registers (OSXSAVE, and XCR0 holding the SSE and AVX state) — independent of the
// detection the kernel uses.
bool ProcessorReportsAvx2AndFma() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // Leaf 1 reports these in ECX: bit 12 is FMA, bit 27 OSXSAVE and bit 28 AVX.
    const bool fma = c & (1u << 12), osxsave = c & (1u << 27), avx = c & (1u << 28);
    if (!fma || !osxsave || !avx) return false;
    unsigned lo = 0, hi = 0;
    // Must come after the OSXSAVE check, because xgetbv raises an illegal instruction fault when
    // the system has not enabled it. ECX = 0 selects XCR0.
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    // Bits 1 and 2 are the SSE and AVX state. Both are needed: a value of 0x3, say, has only the
    // SSE bit of the two and is refused.
    if ((lo & 0x6u) != 0x6u) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    // AVX2 is bit 5 of EBX in leaf 7, subleaf 0. The call above fails when the processor has no
    // leaf 7, which counts as no AVX2.
    return b & (1u << 5);
}

TEST(VertexKernel, DispatchFollowsTheProcessorsOwnReport) {
    const bool avx2 = ProcessorReportsAvx2AndFma();
    RecordProperty("processor has avx2 and fma", avx2 ? "yes" : "no");
    EXPECT_EQ(SlimeVertexKernel::Avx2Supported(), avx2);
    // Every test restores the path it changes, so this is the one chosen at start.
    EXPECT_EQ(SlimeVertexKernel::ActivePath(), avx2 ? SlimeVertexKernel::Path::Avx2 : SlimeVertexKernel::Path::Sse2);
    PathGuard guard;
    // SetPath returns the path really in force, so asking for Avx2 on a processor without it has
    // to yield Sse2 rather than an error.
    EXPECT_EQ(SlimeVertexKernel::SetPath(SlimeVertexKernel::Path::Avx2),
              avx2 ? SlimeVertexKernel::Path::Avx2 : SlimeVertexKernel::Path::Sse2);
    EXPECT_EQ(SlimeVertexKernel::SetPath(SlimeVertexKernel::Path::Sse2), SlimeVertexKernel::Path::Sse2);
}

TEST(VertexKernel, VectorExp2IsWithinTwoTenMillionthsOfExp2) {
    PathGuard guard;
    std::vector<float> x;
    // Some 700,000 samples from below the clamp at -126 up to near the top of the float range. The
    // step is no power of two, so the samples fall on varied fractions.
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
            // Strictly below: -126 itself goes through the relative error check, and since 2^-126
            // is the smallest normal float, the clamp joins the curve there without a jump.
            if (x[i] < -126.0f) {
                // Never subnormal: the smallest normal float instead.
                ASSERT_EQ(y[i], std::numeric_limits<float>::min()) << x[i];
                continue;
            }
            // The reference is computed in double, so its own rounding is negligible beside the
            // float error measured. The error is relative because results run from 2^-126 to
            // almost 2^128; the bound of 2e-7 is about 1.7 times the float epsilon.
            double e = std::exp2(static_cast<double>(x[i]));
            worst = std::max(worst, std::abs(y[i] - e) / e);
        }
        EXPECT_LT(worst, 2e-7) << static_cast<int>(path);
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        // A NaN has to pass through the clamp instead of turning into the minimum, while -inf has
        // to be clamped like any other value below -126. 127.49 probes the top, just short of
        // where a float overflows at 2^128.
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
    // Returns no strokes before frame 10 and from frame 80 on, so a run has a quiet start, a busy
    // middle and a release. The count climbs from 1 at frame 10 to 10 at frame 19 and drops back
    // to 1 at frame 20, so fingers both appear and vanish.
    std::vector<SV> s;
    if (frame < 10 || frame >= 80) return s;
    int count = 1 + frame % 10;
    for (int k = 0; k < count; ++k) {
        float a = 0.21f * static_cast<float>(frame) + static_cast<float>(k);
        glm::vec3 c(-1.8f + 0.45f * static_cast<float>(k), -2.5f + 0.6f * static_cast<float>(k), 0);
        glm::vec3 from = c + 0.4f * glm::vec3(std::cos(a), std::sin(a), 0);
        // Fingers 0, 3, 6 and 9 have equal ends, so each of their strokes is still, though its
        // place differs from frame to frame. The others end at angle a + 0.21, which is where
        // their next frame starts, so their strokes join into a circle.
        glm::vec3 to = k % 3 == 0 ? from : c + 0.4f * glm::vec3(std::cos(a + 0.21f), std::sin(a + 0.21f), 0);
        s.emplace_back(from, to);
    }
    return s;
}

// Builds an 8 by 4 height map whose neighbouring texels differ clearly, so a wrong texel index
// shows up in the result. As 5 and 11 share no factor with 32, red and green each take all 32
// levels once.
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
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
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
        // The reference keeps its own state through all 90 frames and is never reset from the
        // kernel, so small differences may add up and still have to stay within the tolerance.
        SlimeVertexState_Reference ref;
        ref.Resize(n, f.vertex->MaxFingers());
        // Depth is the one buffer copied from the kernel, to give both the same starting point; it
        // is compared like the others from then on.
        for (int i = 0; i < n; ++i) ref.Depth[i] = f.vertex->DepthAt(i);
        float worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            f.Step(ScriptedStrokes(frame), Slime_Shape::Ball, forward);
            // LastJob describes the step just made, so the reference has to run after each Step
            // and before the next one.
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
                // Falloff is a single number for each hole and stretch, so it is compared once per
                // vertex, outside the component loop.
                diff = std::max({diff, std::abs(h.Falloff - ref.Holes[i].Falloff),
                                 std::abs(s.Falloff - ref.Stretches[i].Falloff)});
            }
            if (frame < 10) {
                // Without fingers the two compute the same operations in the same order.
                ASSERT_EQ(std::memcmp(cur, ref.CurrentVertices.data(), sizeof(glm::vec3) * n), 0) << frame;
            }
            for (int j = 0; j < f.vertex->MaxFingers(); ++j)
                ASSERT_EQ(f.vertex->FingerWasTouched(j), ref.FingerWasTouched[j] != 0) << frame << " " << j;
            // Kept over all frames only for the test report; the pass or fail decision is the
            // assertion on each frame's own diff.
            worst = std::max(worst, diff);
            ASSERT_LE(diff, tolerance) << "frame " << frame << " path " << static_cast<int>(path);
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", worst);
        RecordProperty(std::string(pc.name) + " " + SlimeVertexKernel::Name(path) + " worst",
                       text);
        // The deformation was real: far beyond the tolerance.
        float moved = 0;
        // Measured after frame 89, ten frames after the last stroke, so the sheet must still be
        // visibly deformed then. The 0.05 asked for is 2500 times the tolerance; without this
        // check two kernels that do nothing would agree perfectly.
        for (int i = 0; i < n; ++i)
            moved = std::max(moved, glm::distance(ref.CurrentVertices[i], f.vertex->GetMeshData()->Managed.Vertices[i]));
        EXPECT_GT(moved, 0.05f);
    }
}

// The bump's texel index is (floor(u w) + w floor(v h)) mod Count for any clock and size, as exact
// integer arithmetic gives it.
TEST(VertexKernel, TexelIndexIsExactForHugeClocksAndSizes) {
    struct Case {
        int width, height, count;
        float time;
        glm::vec2 uv, move;
    };
    // The first case by hand: 0.3 * 8 and 0.6 * 4 are both 2.4, so column 2 and row 2 give 2 + 8 *
    // 2 = 18. In the last one width times height, 46341 squared, is already more than an int
    // holds.
    const Case cases[] = {
        {8, 4, 32, 0.0f, {0.3f, 0.6f}, {0.8f, 0.3f}},
        {8, 4, 32, 1.5f, {0.9f, 0.1f}, {-0.5f, 1.1f}},
        {100000, 100000, 2147483647, 3.0e7f, {0.25f, 0.75f}, {0.8f, 0.3f}},
        {2147483647, 3, 2147483629, 1.0e9f, {0.5f, 0.5f}, {-1.0f, 2.0f}},
        {46341, 46341, 2147395600, 8.0e10f, {0.1f, 0.9f}, {-3.0f, -7.0f}},
    };
    for (const Case& c : cases) {
        JobSlime job;
        job.Size = {c.width, c.height, c.count};
        job.Time = c.time;
        // 128 bits are needed for the sum below: in the last case v h is about -2.6e16, and
        // multiplied by the width about -1.2e21, beyond the 64-bit range. FloorToTexel is the
        // kernel's own, so what is worked out separately here is the combination and the wrap.
        const __int128 cx = slime_kernel::FloorToTexel((c.uv.x + c.time * c.move.x) * static_cast<float>(c.width));
        const __int128 cy = slime_kernel::FloorToTexel((c.uv.y + c.time * c.move.y) * static_cast<float>(c.height));
        __int128 k = (cx + static_cast<__int128>(c.width) * cy) % c.count;
        // The remainder takes the sign of the dividend in C++, so a negative texel is moved up
        // into range: with a count of 32, -5 stays -5 and becomes 27.
        if (k < 0) k += c.count;
        EXPECT_EQ(slime_kernel::TexelIndex(job, c.uv, c.move), static_cast<int>(k)) << c.width << " " << c.time;
    }
}

// Degenerate gaussians under a finger exactly on a vertex (a zero distance makes 0/0 exponents):
// the sheet stays finite in both kernels, they agree, and the degenerate part has no effect.
TEST(VertexKernel, DegenerateGaussiansUnderAFingerOnAVertexStayFinite) {
    PathGuard guard;
    struct Case {
        const char* name;
        void (*apply)(SlimeFixture&);
        // These flags name the gaussian made degenerate. The other one has to keep working, which
        // the last expectation of the loop checks.
        bool holeStill, stretchStill; // whether holes / stretches must stay at rest
    };
    const Case cases[] = {
        {"hole width 0", [](SlimeFixture& f) { f.hole.Values.Width = 0.0f; }, true, false},
        {"hole width negative", [](SlimeFixture& f) { f.hole.Values.Width = -0.4f; }, true, false},
        {"hole falloff 0", [](SlimeFixture& f) { f.hole.Values.FallOff = 0.0f; }, true, false},
        {"stretch width 0", [](SlimeFixture& f) { f.stretch.Values.Width = 0.0f; }, false, true},
        {"stretch width negative", [](SlimeFixture& f) { f.stretch.Values.Width = -0.5f; }, false, true},
        {"all three", [](SlimeFixture& f) { f.hole.Values.Width = 0.0f, f.stretch.Values.Width = 0.0f; }, true, true},
    };
    const glm::vec3 forward = glm::normalize(glm::vec3(0.0f, 0.3f, 1.0f));
    for (const Case& c : cases)
        for (auto path : Paths()) {
            SCOPED_TRACE(std::string(c.name) + " " + SlimeVertexKernel::Name(path));
            SlimeVertexKernel::SetPath(path);
            SlimeFixture f(40);
            c.apply(f);
            const int n = f.vertex->Count();
            SlimeVertexState_Reference ref;
            ref.Resize(n, f.vertex->MaxFingers());
            for (int i = 0; i < n; ++i) ref.Depth[i] = f.vertex->DepthAt(i);
            // A still finger on vertex n / 2 and one dragged over vertex n / 3, then 120 frames without.
            const glm::vec3 on = f.vertex->DepthAt(n / 2), over = f.vertex->DepthAt(n / 3);
            for (int frame = 0; frame < 130; ++frame) {
                std::vector<SV> strokes;
                // The first stroke has no length and lies exactly on a vertex; the second ends
                // exactly on another one, so both the still and the dragged finger meet a zero
                // distance.
                if (frame < 10) strokes = {SlimeFixture::Press(on), SV(over - glm::vec3(0.1f, 0, 0), over)};
                f.Step(strokes, Slime_Shape::Ball, forward);
                Slime_Vertex_Reference::Run(f.vertex->LastJob(), ref);
            }
            // Everything below looks at the state after the last frame only, long after the
            // fingers left, so a deformation counts as moved only if some of it is still there.
            const glm::vec3* cur = f.vertex->GetMeshData()->Current.Vertices.data();
            bool finite = true, holeMoved = false, stretchMoved = false;
            float diff = 0;
            for (int i = 0; i < n; ++i) {
                const Hole h = f.vertex->HoleAt(i);
                const Stretch s = f.vertex->StretchAt(i);
                for (const glm::vec3& v : {cur[i], h.Value, h.Target, s.Value, s.Target, f.vertex->DepthAt(i),
                                           ref.CurrentVertices[i], ref.Holes[i].Value, ref.Stretches[i].Value})
                    finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
                finite = finite && std::isfinite(s.Falloff) && std::isfinite(ref.Stretches[i].Falloff);
                for (int k = 0; k < 3; ++k) diff = std::max(diff, std::abs(cur[i][k] - ref.CurrentVertices[i][k]));
                // Compared with exact zero, not a tolerance: a degenerate gaussian must contribute
                // nothing at all, in the kernel and in the reference alike.
                holeMoved = holeMoved || h.Value != glm::vec3(0.0f) || ref.Holes[i].Value != glm::vec3(0.0f);
                stretchMoved = stretchMoved || s.Value != glm::vec3(0.0f) || ref.Stretches[i].Value != glm::vec3(0.0f);
            }
            EXPECT_TRUE(finite);
            EXPECT_LE(diff, 2e-5f);
            if (c.holeStill) {
                EXPECT_FALSE(holeMoved);
            }
            if (c.stretchStill) {
                EXPECT_FALSE(stretchMoved);
            }
            // Guards against passing because nothing happened. It is waived only for the case in
            // which both gaussians are degenerate.
            EXPECT_TRUE(holeMoved || stretchMoved || (c.holeStill && c.stretchStill)) << "the healthy part acted";
        }
}

// Folds the bytes of the vertices, holes, stretches, depths, bumps and finger flags into one
// number. Each byte is XORed in before a multiplication that wraps modulo 2^64, so order counts,
// and a change of a single bit, even the sign of a zero, alters the input.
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

// Plays 40 frames under the given runner and returns the hash of the final state. It leaves Jobs
// in Inline mode for whatever runs next.
std::uint64_t ScriptedRun(engine::Jobs::Mode mode, int workers) {
    SlimeFixture f(40);
    engine::Jobs::configure(mode, workers);
    f.shared->InnerLoopBatchCount = 37; // batches that do not fall on vector blocks
    Slime_Bump_Data bump = TestBump();
    f.vertex->ChangeSlimeMaterial(Slime_Shape::Ball, &bump, true);
    // The offset of 10 skips the quiet start of the script, so frames 10 to 49 are played and each
    // step has at least one finger.
    for (int frame = 0; frame < 40; ++frame) f.Step(ScriptedStrokes(frame + 10), Slime_Shape::Ball);
    std::uint64_t h = Hash(*f.vertex);
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    return h;
}

TEST(VertexKernel, BitIdenticalOnEveryWorkerCount) {
    // The inline run is the yardstick. One worker in Parallel mode is compared as well, which
    // separates the effect of the job system from that of sharing the work.
    const std::uint64_t inline_hash = ScriptedRun(engine::Jobs::Mode::Inline, 1);
    for (int workers : {1, 2, 3, 8}) EXPECT_EQ(ScriptedRun(engine::Jobs::Mode::Parallel, workers), inline_hash) << workers;
}

} // namespace

// The scripted kernel play gives the pinned buffers on every path, batch size and runner:
// inline and a thread pool of several sizes.
TEST(VertexKernel, ScriptedPlayGivesThePinnedHashOnEveryPathBatchAndWorkerCount) {
    PathGuard guard;
    // Returns Jobs to Inline mode however the test is left, as the loops below end with a pool
    // configured.
    struct JobsGuard {
        ~JobsGuard() { engine::Jobs::configure(engine::Jobs::Mode::Inline); }
    } jobs_guard;
    // Adapts the play's runner signature to the job system. The job and the lambda are locals that
    // refer to body, so run_parallel_for has to finish all batches before it returns.
    const kernel_play::Runner pool = [](int count, int batch, const std::function<void(int, int)>& body) {
        auto f = [&](int b, int e) { body(b, e); };
        engine::JobLambda<decltype(f)> job(f);
        engine::Jobs::run_parallel_for(job, count, batch);
    };
    for (auto path : Paths()) {
        SlimeVertexKernel::SetPath(path);
        SCOPED_TRACE(SlimeVertexKernel::Name(path));
        // One constant serves all paths, so they must agree with each other to the last bit here,
        // which is stricter than the tolerance used against the reference.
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
