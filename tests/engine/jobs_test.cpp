/*
 * Runs parallel-for jobs inline and on a worker pool and checks that both give the same results,
 * along with the alignment and move of the buffers they work on. The job mode and the pool are
 * process-wide state behind static calls, so each test that configures them ends by putting the
 * mode back to Inline. Job bodies are stack objects holding raw pointers to their buffers, so the
 * work has to be completed before either goes out of scope.
 */
#include "engine/jobs/jobs.h"
#include "engine/jobs/native_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// b[i] = f(a[i]); c[i] = b[i] + b[n-1-i]: the second job must see the whole first one.
struct Fill final : engine::JobBody {
    engine::NativeBuffer<float>* a;
    engine::NativeBuffer<float>* b;
    void execute(int begin, int end) override {
        // An index writes just its own slot, so batches may run in any order.
        for (int i = begin; i < end; ++i) (*b)[i] = std::sin((*a)[i]) * 3.0f + 1.0f;
    }
};
struct Mirror final : engine::JobBody {
    engine::NativeBuffer<float>* b;
    engine::NativeBuffer<float>* c;
    void execute(int begin, int end) override {
        int n = static_cast<int>(b->size());
        // Index 0 reads b[n - 1], which the last batch of the first job writes, so waiting for the
        // matching batch alone would not do.
        for (int i = begin; i < end; ++i) (*c)[i] = (*b)[i] + (*b)[n - 1 - i];
    }
};

struct Batches final : engine::JobBody {
    std::atomic<int> calls{0};
    std::atomic<int> max_size{0};
    void execute(int begin, int end) override {
        calls++;
        int s = end - begin;
        int m = max_size.load();
        // A failed exchange reloads m with the value now stored, so the loop ends once s is in or
        // another thread has stored something at least as large.
        while (s > m && !max_size.compare_exchange_weak(m, s)) {}
    }
};

std::vector<float> run(engine::Jobs::Mode mode, int workers) {
    engine::Jobs::configure(mode, workers);
    // Not a multiple of 64: 156 full batches and a last one of 23.
    const int n = 10007;
    engine::NativeBuffer<float> a(n), b(n), c(n);
    for (int i = 0; i < n; ++i) a[i] = static_cast<float>(i) * 0.01f;
    Fill fill;
    fill.a = &a;
    fill.b = &b;
    Mirror mirror;
    mirror.b = &b;
    mirror.c = &c;
    engine::JobHandle h1 = engine::Jobs::schedule_parallel_for(fill, n, 64);
    engine::JobHandle h2 = engine::Jobs::schedule_parallel_for(mirror, n, 64, h1);
    // Completing the second job has to bring in the first, which is checked through h1.
    h2.complete();
    EXPECT_TRUE(h1.is_completed());
    return std::vector<float>(c.begin(), c.end());
}

TEST(Jobs, DependencyRespectedAndInlineEqualsParallel) {
    std::vector<float> inline_result = run(engine::Jobs::Mode::Inline, 1);
    // The mirror saw the whole fill: had it run first, or alongside, it would have read zeros.
    const int n = static_cast<int>(inline_result.size());
    auto filled = [](int i) { return std::sin(static_cast<float>(i) * 0.01f) * 3.0f + 1.0f; };
    float worst = 0.0f;
    for (int i = 0; i < n; ++i)
        worst = std::max(worst, std::fabs(inline_result[i] - (filled(i) + filled(n - 1 - i))));
    EXPECT_LT(worst, 1e-5f);
    // Compared without tolerance, since an element comes from the same arithmetic whatever batch
    // or thread it falls in.
    for (int workers : {1, 2, 4, 8}) EXPECT_EQ(run(engine::Jobs::Mode::Parallel, workers), inline_result);
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
}

TEST(Jobs, ShutdownCompletesPendingWorkAndALaterRunStartsANewPool) {
    const std::vector<float> expected = run(engine::Jobs::Mode::Inline, 1);
    engine::Jobs::configure(engine::Jobs::Mode::Parallel, 2);
    Batches body;
    // Ten items in threes make batches of 3, 3, 3 and 1, hence four calls. Nothing completes the
    // handle here, so shutdown has to.
    engine::JobHandle h = engine::Jobs::schedule_parallel_for(body, 10, 3);
    engine::Jobs::shutdown();
    EXPECT_TRUE(h.is_completed());
    EXPECT_EQ(body.calls.load(), 4);
    engine::Jobs::shutdown(); // twice is harmless
    engine::Jobs::configure(engine::Jobs::Mode::Parallel, 2);
    EXPECT_EQ(run(engine::Jobs::Mode::Parallel, 3), expected);
    engine::Jobs::shutdown();
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
}

TEST(Jobs, BatchesNeverExceedTheBatchSize) {
    for (auto mode : {engine::Jobs::Mode::Inline, engine::Jobs::Mode::Parallel}) {
        engine::Jobs::configure(mode, 4);
        Batches body;
        engine::Jobs::schedule_parallel_for(body, 1000, 64).complete();
        EXPECT_EQ(body.calls.load(), 16); // 15 full batches and one of 40
        EXPECT_EQ(body.max_size.load(), 64);
    }
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
}

TEST(Jobs, PendingJobsCompleteAtEndOfFrame) {
    engine::Jobs::configure(engine::Jobs::Mode::Parallel, 2);
    Batches body;
    engine::JobHandle h = engine::Jobs::schedule_parallel_for(body, 10, 3);
    EXPECT_FALSE(h.is_completed());
    engine::Jobs::complete_all();
    EXPECT_TRUE(h.is_completed());
    EXPECT_EQ(body.calls.load(), 4);
    h.complete(); // idempotent
    EXPECT_EQ(body.calls.load(), 4);
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
}

TEST(NativeBuffer, ZeroFilledAlignedAndMovable) {
    engine::NativeBuffer<int> b(100);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % 64, 0u);
    for (int v : b) EXPECT_EQ(v, 0);
    b[3] = 7;
    engine::NativeBuffer<int> moved(std::move(b));
    EXPECT_FALSE(b.created());
    EXPECT_EQ(moved[3], 7);
}

} // namespace
