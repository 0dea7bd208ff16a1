#include "engine/jobs/jobs.h"

// PLUMBIX_JOBS_INLINE_ONLY (the browser build): no thread pool; Parallel runs inline too, since
// workers there would need a cross-origin isolated page and every library built for threads.
#if !PLUMBIX_JOBS_INLINE_ONLY
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#endif

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

struct Slot {
    JobBody* body = nullptr;
    int count = 0;
    int batch = 1;
    int dep_slot = -1;
    std::uint32_t dep_generation = 0;
    std::uint32_t generation = 0;
    bool pending = false;
};

constexpr int MaxJobs = 256;

struct State {
    std::mutex mutex;
    std::array<Slot, MaxJobs> slots{};
    Jobs::Mode mode = Jobs::Mode::Parallel;
    int workers = 0;
#if PLUMBIX_JOBS_INLINE_ONLY
    std::unique_ptr<int> arena; // never set
#else
    std::unique_ptr<oneapi::tbb::task_arena> arena;
    // Held while a pool exists, so that shutdown() can wait for its workers.
    oneapi::tbb::task_scheduler_handle scheduler;
#endif
};

State& state() {
    static State s;
    return s;
}

void run_batches(JobBody& body, int count, int batch) {
    if (count <= 0) return;
    if (batch < 1) batch = 1;
    State& s = state();
    if (s.mode == Jobs::Mode::Inline || !s.arena) {
        for (int b = 0; b < count; b += batch) body.execute(b, b + batch < count ? b + batch : count);
        return;
    }
#if !PLUMBIX_JOBS_INLINE_ONLY
    // Batches are the grain: simple_partitioner never splits a range below batch_size, and the
    // range is split on batch boundaries because its size is a multiple of the batch.
    int batches = (count + batch - 1) / batch;
    s.arena->execute([&] {
        oneapi::tbb::parallel_for(
            oneapi::tbb::blocked_range<int>(0, batches, 1),
            [&](const oneapi::tbb::blocked_range<int>& r) {
                for (int b = r.begin(); b != r.end(); ++b) {
                    int begin = b * batch;
                    int end = begin + batch < count ? begin + batch : count;
                    body.execute(begin, end);
                }
            },
            oneapi::tbb::simple_partitioner());
    });
#endif
}

void complete_slot(int slot, std::uint32_t generation) {
    State& s = state();
    Slot job;
    {
        std::lock_guard lock(s.mutex);
        Slot& sl = s.slots[slot];
        if (sl.generation != generation || !sl.pending) return;
        job = sl;
        sl.pending = false;
        sl.body = nullptr;
    }
    if (job.dep_slot >= 0) complete_slot(job.dep_slot, job.dep_generation);
    run_batches(*job.body, job.count, job.batch);
}

} // namespace

void JobHandle::complete() {
    if (slot_ >= 0) complete_slot(slot_, generation_);
}

bool JobHandle::is_completed() const {
    if (slot_ < 0) return true;
    State& s = state();
    std::lock_guard lock(s.mutex);
    const Slot& sl = s.slots[slot_];
    return sl.generation != generation_ || !sl.pending;
}

void Jobs::configure(Mode mode, int workers) {
    State& s = state();
    s.mode = mode;
    s.workers = workers;
    s.arena.reset();
#if PLUMBIX_JOBS_INLINE_ONLY
    if (mode == Mode::Parallel) s.mode = Mode::Inline;
#else
    if (mode == Mode::Parallel) {
        int n = workers > 0 ? workers : static_cast<int>(std::thread::hardware_concurrency());
        if (n < 1) n = 1;
        s.workers = n;
        if (!s.scheduler) s.scheduler = oneapi::tbb::task_scheduler_handle{oneapi::tbb::attach{}};
        s.arena = std::make_unique<oneapi::tbb::task_arena>(n);
    }
#endif
}

void Jobs::shutdown() {
    complete_all();
    State& s = state();
    s.arena.reset();
#if !PLUMBIX_JOBS_INLINE_ONLY
    if (s.scheduler) (void)oneapi::tbb::finalize(s.scheduler, std::nothrow);
#endif
}

Jobs::Mode Jobs::mode() { return state().mode; }

int Jobs::worker_count() {
    State& s = state();
    return s.mode == Mode::Inline ? 1 : s.workers;
}

JobHandle Jobs::schedule_parallel_for(JobBody& body, int count, int batch_size, JobHandle depends_on) {
    State& s = state();
    if (s.mode == Mode::Parallel && !s.arena) configure(Mode::Parallel, s.workers);
    std::lock_guard lock(s.mutex);
    for (int i = 0; i < MaxJobs; ++i) {
        Slot& sl = s.slots[i];
        if (sl.pending) continue;
        sl.generation += 1;
        sl.body = &body;
        sl.count = count;
        sl.batch = batch_size < 1 ? 1 : batch_size;
        sl.dep_slot = depends_on.slot_;
        sl.dep_generation = depends_on.generation_;
        sl.pending = true;
        return JobHandle(i, sl.generation);
    }
    throw std::runtime_error("too many jobs pending");
}

void Jobs::run_parallel_for(JobBody& body, int count, int batch_size) {
    State& s = state();
    if (s.mode == Mode::Parallel && !s.arena) configure(Mode::Parallel, s.workers);
    run_batches(body, count, batch_size);
}

void Jobs::complete_all() {
    State& s = state();
    for (int i = 0; i < MaxJobs; ++i) {
        std::uint32_t gen;
        {
            std::lock_guard lock(s.mutex);
            if (!s.slots[i].pending) continue;
            gen = s.slots[i].generation;
        }
        complete_slot(i, gen);
    }
}

} // namespace engine
