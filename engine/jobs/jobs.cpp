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

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace engine {
namespace {

#if !PLUMBIX_JOBS_INLINE_ONLY
// oneTBB hands tasks from thread to thread inside a library that ThreadSanitizer does not see
// into. Batches marks only the orders TBB itself gives: each copy of the body (one per task) is
// released by the thread that made it and acquired by the thread that copies or runs it, and every
// batch is ordered before the caller's return. Batches running side by side stay unordered.
inline void order_release([[maybe_unused]] const void* tag) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(tag));
#endif
}
inline void order_acquire([[maybe_unused]] const void* tag) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(tag));
#endif
}

class Batches {
public:
    Batches(JobBody& body, int count, int batch) : body_(&body), count_(count), batch_(batch) {
        order_release(this);
    }
    Batches(const Batches& other)
        : body_((order_acquire(&other), other.body_)), count_(other.count_), batch_(other.batch_) {
        order_release(this);
    }
    Batches& operator=(const Batches&) = delete;

    void operator()(const oneapi::tbb::blocked_range<int>& r) const {
        order_acquire(this);
        for (int b = r.begin(); b != r.end(); ++b) {
            int begin = b * batch_;
            int end = begin + batch_ < count_ ? begin + batch_ : count_;
            body_->execute(begin, end);
        }
        order_release(&done_tag);
    }
    // Called by the caller once parallel_for returned.
    static void join() { order_acquire(&done_tag); }

private:
    static inline char done_tag = 0;
    JobBody* body_;
    int count_;
    int batch_;
};
#endif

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
    Batches batches_body(body, count, batch);
    s.arena->execute([&] {
        oneapi::tbb::parallel_for(oneapi::tbb::blocked_range<int>(0, batches, 1), batches_body,
                                  oneapi::tbb::simple_partitioner());
    });
    Batches::join();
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
